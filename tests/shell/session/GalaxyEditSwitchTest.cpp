/*
 * Checks who may turn galaxy editing on and when the switch asks for the session. Each table row
 * feeds the switch through its three hooks, then asks for on, on again and off, comparing the
 * count of session calls after each step.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "game/records/ClientCharacter.h"
#include "shell/session/GalaxyEditSwitch.h"

namespace {

struct EditCase {
    const char* name;
    bool staff;
    // When false, the hook hands out a null character, so the switch never sees the row's badges.
    bool recordCame;
    int32_t badges;
    bool mayEdit;
};

// Who may turn the switch on: a staff account, or a character whose badges hold the
// moderator's; a character record not received yet makes no moderator.
const EditCase kCases[] = {
    {"player", false, true, 0, false},
    {"other badges", false, true, 1 | 2 | 4 | 16, false},
    {"moderator", false, true, GalaxyEditSwitch::kModeratorBadge, true},
    {"moderator among others", false, true, GalaxyEditSwitch::kModeratorBadge | 1 | 32, true},
    {"no record yet", false, false, 0, false},
    {"staff", true, false, 0, true},
    {"staff player", true, true, 0, true},
};

TEST(GalaxyEditSwitchTest, OnlyAModeratorOrStaffTurnsItOnAndEveryoneTurnsItOff)
{
    for (const EditCase& c : kCases) {
        SCOPED_TRACE(c.name);
        ClientCharacter character;
        character.SetBadges(c.badges);
        int sessionAsked = 0;
        // The hooks capture locals by reference, so those are declared first and outlive the
        // switch.
        GalaxyEditSwitch edit(GalaxyEditSwitch::Hooks {
            .staffAccount = [&c] { return c.staff; },
            .playerCharacter = [&]() -> const ClientCharacter* { return c.recordCame ? &character : nullptr; },
            .session =
                [&sessionAsked]() -> ArenaView* {
                    ++sessionAsked;
                    // The mode must still change when there is no session to tell.
                    return nullptr;
                },
        });
        EXPECT_EQ(edit.MayEditGalaxy(), c.mayEdit);
        edit.SetGalaxyEditMode(true);
        EXPECT_EQ(edit.IsGalaxyEditing(), c.mayEdit);
        EXPECT_EQ(sessionAsked, c.mayEdit ? 1 : 0) << "a refused switch tells the session nothing";
        edit.SetGalaxyEditMode(true);
        EXPECT_EQ(sessionAsked, c.mayEdit ? 1 : 0) << "the same mode again changes nothing";
        // In a refused row the mode was off already, so the count stays 0; in an allowed row this
        // is a second change, so 1 becomes 2.
        edit.SetGalaxyEditMode(false);
        EXPECT_FALSE(edit.IsGalaxyEditing());
        EXPECT_EQ(sessionAsked, c.mayEdit ? 2 : 0);
    }
}

}  // namespace
