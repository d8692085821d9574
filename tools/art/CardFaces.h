// Card face sheets: 13 columns (ace to king) by 4 rows (spades, clubs,
// diamonds, hearts), and the special face.
#pragma once

namespace art {

void MakeCardFaces();    // 13000-13006 and 13100-13106
void MakeSpecialFace();  // 30000

}  // namespace art
