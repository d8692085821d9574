// Stand-in until card flights exist: nothing flies, the card lands at once.
#include "rendering/FlyingCards.h"

void FlyOneCard(short, short, WEXRect *, WEXRect *, WEXPoint, short) {}

void FlyPile(short, short *, short *, WEXRect *, WEXRect *, WEXPoint, short, short) {}
