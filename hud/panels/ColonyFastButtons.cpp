/*
 * Turns the index of a clicked button into game-action requests and then a call that leaves the
 * colony. The row table supplies the texts and DoAction switches on the same index, so a row and
 * its case must move together, and GetCount in the header must agree with the table. Ship figures
 * are read through the setup's callbacks at the moment of the click, and an unset number callback
 * counts as 0.
 */
#include "hud/panels/ColonyFastButtons.h"

#include "protocol/requests/ColonyRequests.h"

namespace {

struct Row {
    const char* label;
    const char* tooltip;
};
constexpr Row kRows[] = {
    {"Drop Cargo, Exit", "[F1] drop everything in your cargo holds at the refinery and exit (F1 key)"},
    {"Grab Last Export, Exit",
     "[F2] pick up the last type of cargo that was taken from this refinery into your empty cargo holds (F2 key)"},
    {"Drop, Grab, Exit",
     "[F3] drop everything in your cargo holds and pick up the last type of resource that was taken from this refinery (F3 key)"},
    {"Grab Missiles, Exit", "[F4] pick up all the missiles and shields you can carry and exit. (F4 key)"},
    {"Grab Defenses, Exit", "[F5] pick up cannons or mines and exit to planet (F5 key)"},
    {"Drop All Hardware, Exit", "[F6] drop all hardware (missiles, cannons, etc.) into the weapons factory and exit (F6 key)"},
    {"Clean Pollution, Exit", "[F7] clean all pollution and exit (F7 key)"},
    {"Clean Pollution, Get Credits, Exit", "[F8] clean all pollution, take credits from treasury, and exit (F8 key)"},
};
constexpr int32_t kRowCount = static_cast<int32_t>(sizeof kRows / sizeof kRows[0]);

void Act(uint8_t action, uint32_t a, uint32_t b, bool c)
{
    ColonyRequests::SendGameAction(action, a, b, c, 0);
}

}  // namespace

ColonyFastButtons::ColonyFastButtons(const ColonyFastButtonsSetup& setup) : PortFastButtons(setup.common), colony_(setup)
{
    SetSkipFirstEnterKeyUp(true);
}

std::string ColonyFastButtons::GetLabel(int32_t index) const
{
    return index >= 0 && index < kRowCount ? kRows[index].label : "unknown";
}

std::string ColonyFastButtons::GetTooltip(int32_t index) const
{
    return index >= 0 && index < kRowCount ? kRows[index].tooltip : "unknown";
}

// The second request goes out even when no colonists are carried, with a count of 0. Its count is
// positive, while the grabs in DoAction pass theirs negated.
void ColonyFastButtons::DropAll() const
{
    Act(0, 255, 0, false);
    Act(0, 8, static_cast<uint32_t>(Value(colony_.colonistsCarried)), false);
}

void ColonyFastButtons::DoAction(int32_t index)
{
    if (index < 0 || index >= kRowCount)
        return;
    // Plain values rather than the optional itself: gcc's sanitizer builds warn that
    // its payload may be read uninitialised.
    bool exported = false;
    int32_t exportedKind = 0;
    if (colony_.lastExportKind) {
        const std::optional<int32_t> kind = colony_.lastExportKind();
        exported = kind.has_value();
        exportedKind = kind.value_or(0);
    }
    const bool payFromBank = colony_.payFromBank ? colony_.payFromBank() : true;
    bool toSurface = false;
    switch (index) {
    case 0: DropAll(); break;
    // The negated count travels in an unsigned parameter: 12 free holds go out as 4294967284, the
    // 32-bit pattern of -12. Without a recorded export nothing is sent, but the colony is still
    // left.
    case 1:
        if (exported)
            Act(0, static_cast<uint32_t>(exportedKind), static_cast<uint32_t>(-Value(colony_.freeHolds)), false);
        break;
    // The grab counts the total holds, because the free count does not include the space that the
    // drop requested just before is to make.
    case 2:
        DropAll();
        if (exported)
            Act(0, static_cast<uint32_t>(exportedKind), static_cast<uint32_t>(-Value(colony_.totalHolds)), false);
        break;
    case 3:
        Act(3, 10255, 0, false);
        Act(3, 10252, 0, false);
        break;
    case 4:
        Act(3, 10254, 0, false);
        // This is the one row that can leave to the surface, and it does so when the callback is
        // unset.
        toSurface = colony_.defensesExitToSurface ? colony_.defensesExitToSurface() : true;
        break;
    case 5: Act(3, 10253, 0, false); break;
    case 6: Act(9, 255, 0, payFromBank); break;
    case 7:
        Act(9, 255, 0, payFromBank);
        Act(1, 251, 0, false);
        break;
    default: break;
    }
    if (colony_.leaveColony)
        colony_.leaveColony(toSurface);
}
