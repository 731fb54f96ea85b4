#pragma once

#include <functional>

class ArenaView;
class ClientCharacter;

// The moderator's galaxy-edit switch (the galaxy map's "Edit"): while it is on, the
// session's clicks edit the galaxy instead of flying, and the world samples the
// controls for the edits. The server decides what an edit does; the switch only
// changes what this client sends, so it turns on only for a staff account or a
// character with the moderator badge, and reaches the session held at the time.
//
// A refused switch (not a moderator, no character record yet) stays off and tells the
// session nothing; with no session the switch is only kept, and the next session is
// not told. Every hook is called as it stands.
class GalaxyEditSwitch final {
public:
    struct Hooks {
        // Whether the game server logged in a staff account.
        std::function<bool()> staffAccount;
        // The player's character record; null before it came.
        std::function<const ClientCharacter*()> playerCharacter;
        // The in-space session held now; null outside the game world.
        std::function<ArenaView*()> session;
    };

    // The character badge that makes a moderator.
    static constexpr int kModeratorBadge = 8;

    explicit GalaxyEditSwitch(Hooks hooks);
    GalaxyEditSwitch(const GalaxyEditSwitch&) = delete;
    GalaxyEditSwitch& operator=(const GalaxyEditSwitch&) = delete;

    void SetGalaxyEditMode(bool on);
    bool IsGalaxyEditing() const { return editing_; }
    bool MayEditGalaxy() const;

private:
    Hooks hooks_;
    bool editing_ = false;
};
