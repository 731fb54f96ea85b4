/*
 * Sets which client states a sweep of hostile messages visits and which messages each state
 * receives. A table describes the states, and a second list, built once, holds the cases. The two
 * meet in a yes-or-no test that compares a case's group number with the state's share, or with its
 * position in the table for log-in replies. The table's shares and positions therefore decide
 * coverage: a share held by no state would leave its groups unrun, apart from the first case of
 * each type.
 */
#include "tests/hostile/SweepState.h"

#include "net/GameMessageType.h"
#include "screens/colony/ColonyWnd.h"
#include "screens/community/BlitzSummaryWnd.h"
#include "screens/community/PlayerRankings.h"
#include "ui/ScreenKind.h"
#include "screens/guide/MissionDesk.h"
#include "screens/guide/NewUser.h"
#include "screens/guide/NewsWnd.h"
#include "screens/holdings/HoldingsWnd.h"
#include "screens/player/CharacterWnd.h"
#include "screens/player/ShipStatusWnd.h"
#include "shell/kvclient/KVClient.h"
#include "tests/hostile/HostileCases.h"
#include "tests/support/SampleScript.h"

namespace HostileTest {

namespace {

using Place = SweepState::Place;
using Extra = SweepState::Extra;

}  // namespace

// Builds a new vector on each call, so a caller may change its copy freely. The shares run 0 to 9
// and start again down the table, which spreads the 42 rows evenly: shares 0 and 1 have five
// states, the others four.
std::vector<SweepState> SweepStates()
{
    // A window of -1 opens no screen over the place. A window number alone does not identify a
    // row: 6 stands under both the star dock and open space.
    std::vector<SweepState> states = {
        // Docked at the station: the star dock and each of its screens, the trading
        // port and its merchant docks; one a share.
        {"StarDock", Place::StarDock, -1, 0, Extra::None, 0},
        {"Bank", Place::StarDock, 1, 0, Extra::None, 1},
        {"Police", Place::StarDock, 11, 0, Extra::None, 2},
        {"Shipyard", Place::StarDock, 12, 0, Extra::None, 3},
        {"StationInfo", Place::StarDock, 13, 0, Extra::None, 4},
        {"Bar", Place::StarDock, 18, 0, Extra::None, 5},
        {"Inn", Place::StarDock, 26, 0, Extra::None, 6},
        {"SellCargo", Place::StarDock, 6, 0, Extra::None, 7},
        {"TradingPort", Place::TradingPort, -1, 0, Extra::None, 8},
        {"MerchantDocks", Place::TradingPort, -1, 0, Extra::MerchantDocks, 9},
        // Landed at the colony: the surface and each building's screen.
        {"Colony", Place::Colony, -1, 0, Extra::None, 0},
        {"Biodome", Place::Colony, NumberOf(ScreenKind::Biodome), 0, Extra::None, 1},
        {"Refinery", Place::Colony, NumberOf(ScreenKind::Refinery), 0, Extra::None, 2},
        {"WeaponFactory", Place::Colony, NumberOf(ScreenKind::WeaponFactory), 0, Extra::None, 3},
        {"AtomSmasher", Place::Colony, NumberOf(ScreenKind::AtomSmasher), 0, Extra::None, 4},
        {"SolarCannon", Place::Colony, NumberOf(ScreenKind::SolarCannon), 0, Extra::None, 5},
        {"Radio", Place::Colony, NumberOf(ScreenKind::Radio), 0, Extra::None, 6},
        // In open space and on the surface, and each screen over the view.
        {"Space", Place::Space, -1, 0, Extra::None, 7},
        {"Surface", Place::Surface, -1, 0, Extra::None, 8},
        {"Trade", Place::Space, -1, 0, Extra::Trade, 9},
        {"GalaxyMap", Place::Space, 16, 0, Extra::None, 0},
        {"GalaxyInfo", Place::Space, 38, 0, Extra::None, 1},
        {"About", Place::Space, 17, 0, Extra::None, 2},
        {"WhoIsOnline", Place::Space, 15, 0, Extra::None, 3},
        {"Mail", Place::Space, 22, 0, Extra::None, 4},
        {"Rankings", Place::Space, PlayerRankings::kKind, 0, Extra::None, 5},
        {"CorporationRegister", Place::Space, NumberOf(ScreenKind::CorporationRegister), 0, Extra::None, 6},
        {"OwnCorporation", Place::Space, NumberOf(ScreenKind::MyCorporation), 0, Extra::None, 7},
        {"BlitzSummary", Place::Space, BlitzSummaryWnd::kKind, 0, Extra::None, 8},
        {"Encyclopedia", Place::Space, 9, 0, Extra::None, 9},
        {"MissionsAvailable", Place::Space, MissionDesk::kAvailableKind, 0, Extra::None, 0},
        {"MissionsActive", Place::Space, MissionDesk::kActiveKind, 0, Extra::None, 1},
        {"News", Place::Space, NewsWnd::kHistoryKind, 0, Extra::None, 2},
        {"NewPlayer", Place::Space, NewUser::kHistoryKind, 0, Extra::None, 3},
        {"Holdings", Place::Space, HoldingsWnd::kHistoryKind, 0, Extra::None, 4},
        {"PremiumStore", Place::Space, NumberOf(ScreenKind::PremiumStore), 0, Extra::None, 5},
        {"LogOut", Place::Space, 27, 0, Extra::None, 6},
        {"Options", Place::Space, 8, 0, Extra::None, 7},
        {"Profile", Place::Space, CharacterWnd::kHistoryKind, 0, Extra::None, 8},
        {"ShipStatus", Place::Space, ShipStatusWnd::kHistoryKind, 0, Extra::None, 9},
        {"Recreate", Place::Space, 34, 0, Extra::None, 0},
        {"Jettison", Place::Space, 6, 0, Extra::None, 1},
    };
    // Positions must run from 0 without gaps, because RunsIn compares them with a remainder; a
    // missing one would lose log-in changes.
    for (size_t i = 0; i < states.size(); ++i)
        states[i].index = i;
    return states;
}

// The reference stays valid until the program ends, and each call returns the same list.
const std::vector<HostileCase>& AllCases()
{
    static const std::vector<HostileCase> cases
        = AllHostileCases(KvTest::ReadSampleScript("galaxy.script"), KV_SOURCE_DIR "/fuzz/corpus/protocol_dispatch");
    return cases;
}

bool RunsIn(const HostileCase& hostile, const SweepState& state)
{
    // Tested before the log-in rule, so the first log-in reply still runs in every state.
    if (hostile.firstOfType)
        return true;
    if (hostile.type == TypeOf(GameMessage::LoginOK)) {
        // Kept after the first use, since counting the states means building the whole table.
        static const size_t stateCount = SweepStates().size();
        // With 42 states, group 45 leaves 3 and runs in Shipyard only.
        return hostile.group % stateCount == state.index;
    }
    // Group 23 leaves 3, so Shipyard, WeaponFactory, WhoIsOnline and NewPlayer all take it.
    return hostile.group % kShares == state.share;
}

}  // namespace HostileTest
