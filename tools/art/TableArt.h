// Pictures drawn on the table: icon, buttons, marks, slots, score box, digits.
#pragma once

namespace art {

void MakeTableArt();

}  // namespace art
