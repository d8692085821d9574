// Table backgrounds: the six built-in ones, the dice thumbnails of the random
// choices, and the extra backgrounds of the Backgrounds folder.
#pragma once

namespace art {

void MakeBuiltInBackgrounds();  // writes under pixmaps/
void MakeExtraBackgrounds();    // writes the Backgrounds folder's pictures

}  // namespace art
