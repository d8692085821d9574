// Help screens (one per game and one per help topic) and game title pictures.
#pragma once

namespace art {

void MakeHelpScreens();  // 400 x 300 each
void MakeGameTitles();   // 300 x 40 each

}  // namespace art
