// Card backs: one per game, the dated backs and the special-name backs.
#pragma once

namespace art {

void MakeCardBacks();

}  // namespace art
