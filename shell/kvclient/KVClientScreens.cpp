// What the screen host's openers reach of the client, and the two openings the
// premium store asks for.
#include "screens/holdings/HoldingsWnd.h"
#include "screens/guide/NewsWnd.h"
#include "screens/player/CharacterWnd.h"
#include "screens/player/RecreateCharWnd.h"
#include "screens/player/ShipStatusWnd.h"
#include "shell/services/ClientGameServices.h"
#include "shell/services/ClientShipServices.h"
#include "shell/kvclient/KVClient.h"
#include "shell/startup/ClientStartup.h"
#include "shell/session/ClientGuide.h"
#include "shell/session/GalaxyConnection.h"
#include "shell/screens/ScreenContext.h"
#include "shell/screens/ScreenHost.h"

// Gathers the client's parts into one context for screen openers, and opens two screens through
// the screen host for the store. The context's callbacks capture this client, so they must not be
// called after it is gone. Login, startup, guide, connection and both service objects are
// dereferenced unchecked, so they must exist before a context is made; the two store openings do
// allow for a null host.
ScreenContext KVClient::MakeScreenContext()
{
    return ScreenContext {
        .client = *this,
        .timers = sessionTimers_,
        .galaxy = login_->Chosen(),
        .account = account_,
        .createValue = login_->CreateValue(),
        .newPlayer = startup_->NewPlayerFlag(),
        .missions = guide_->Missions(),
        .recreation = recreateWnd_,
        .session = sessionAccess_,
        .requests = connection_->Requests(),
        .chat = chatLine_,
        .world = gameServices_->Player(),
        .newsSetup = [this] { return NewsSetup(); },
        .makeProfile = [this](int32_t characterId) { return MakeProfile(characterId); },
        .makeShipStatus = [this](int32_t characterId) { return MakeShipStatus(characterId); },
        .ships = *shipServices_,
        .sprites = sprites_,
        .prices = prices_.get(),
        .settings = galaxySettings_.get(),
        .keyboard = keyboard_,
        .screenSession = screenSession_,
    };
}

HoldingsWnd* KVClient::OpenHoldingsForStore()
{
    // Returning here on a refused opening keeps LastOpened from being read for a screen this call
    // did not open.
    if (!screens_ || !screens_->Open(ScreenKind::Holdings))
        return nullptr;
    // The cast yields null if the last opened screen is of another type, so null does not prove
    // that nothing opened.
    return dynamic_cast<HoldingsWnd*>(screens_->LastOpened());
}

bool KVClient::OpenRecreationFromStore()
{
    return screens_ && screens_->Open(ScreenKind::RecreateCharacter);
}
