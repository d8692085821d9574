/*
 * Returns the installed services' music when they derive from PlayerMusic; otherwise a static one
 * that does nothing.
 */
#include "shell/players/PlayerMusic.h"

#include "rendering/ZAVServices.h"

PlayerMusic::~PlayerMusic() {}

PlayerMusic &gPlayerMusic() {
    static PlayerMusic quiet;
    auto *music = dynamic_cast<PlayerMusic *>(&gServices());
    return music ? *music : quiet;
}
