// What a player record asks of the music, which lies above the players: the
// installed services answer it when they are the shell's (rendering/ZAVServices.h).
#pragma once

struct CPlayer;

class PlayerMusic {
public:
    virtual ~PlayerMusic();
    virtual void FillSongList(CPlayer &) {}           // every known song into the player's list, in order
    virtual void UseMusicOptions(const CPlayer &) {}  // the player's external command, music switch and volume
};

// The installed services' music; a quiet one when they have none.
PlayerMusic &gPlayerMusic();
