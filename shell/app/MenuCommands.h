// The menu commands: what each item of the table window's menu bar does.
#pragma once

void DoMenuCommand(long command);  // by the item's number (menu_command in table/ZAVMenu.h)
