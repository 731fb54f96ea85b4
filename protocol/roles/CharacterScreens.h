#pragma once

#include <cstdint>
#include <string>

class ClientCharacter;
class PacketReader;

// What the character handlers tell the in-space session of the character screens: the
// profile a character record or the character list fills, and the cargo lists a status
// update redraws (the captains-in-system list is CaptainsInSystem). The session
// installs it for its life; with none installed there is no session, and the calls are
// logged as not handled.
class CharacterScreens {
public:
    // The id the open character screen shows, or -1 while it is closed.
    virtual int32_t ShownCharacterId() const = 0;
    // The record the open character screen shows, or null.
    virtual ClientCharacter* ShownCharacter() = 0;
    virtual bool IsShowingOtherPlayer() const = 0;
    virtual void MarkShowingOtherPlayer() = 0;
    virtual void RedrawCharacterScreen() = 0;
    // The open screen reads its profile view from the character record that follows.
    virtual void ReadProfile(PacketReader& record) = 0;
    virtual void OpenCharacterScreen(int32_t characterId) = 0;


    // The player's status was read whole: what shows it follows (the session's cargo
    // list, the jettison screen's list, the corporation register's own parts).
    virtual void PlayerStatusRead() = 0;

protected:
    ~CharacterScreens() = default;
};
