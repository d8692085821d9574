// How far a fanned pile may spread down.
#pragma once

// `rows`, or fewer so that a pile fanned down from `top` by the column
// spacing ends at `bottom` at the latest.
short RowsThatFit(short rows, short top, short bottom);
