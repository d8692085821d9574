// Pictures of the dialogs: headers, mascot, status pictures, splash.
#pragma once

namespace art {

void MakeDialogArt();

}  // namespace art
