#pragma once

#include "shell/session/GalaxyConnection.h"
#include "screens/player/CharCreateWnd.h"
#include "shell/kvclient/KVClient.h"
#include "space/arena/ArenaView.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"

#include <cstdint>
#include <functional>

namespace ShellTest {

// The newcomer's way into the run command's sample galaxy, for any fixture that
// drives the client's frames with its own `runUntil`: the front-end windows go, the
// galaxy on the local game server at `port` asks for a character, "Newcomer" is
// created, and the player is placed in Kestrel. False when a step never came.
inline bool EnterSampleGalaxyAsNewcomer(KVClient& client, int32_t port, const std::function<bool(const std::function<bool()>&)>& runUntil)
{
    client.Front().CloseNewUserWnd();
    client.Front().CloseLoginWnd();
    client.Login().SetCredentials("Newcomer", "any");
    client.Connection().SetGalaxyAddress("127.0.0.1", port);
    if (!runUntil([&] { return client.Creation().GetCharCreateWnd() != nullptr; }))
        return false;
    CharCreateWnd* creation = client.Creation().GetCharCreateWnd();
    creation->GetNameEdit()->SetEditText("Newcomer");
    creation->GetDoneButton()->SetSelected(true);
    creation->OnCommand(CharCreateWnd::kDoneId);
    return runUntil([&] { return client.World().Arena() && client.World().Arena()->World().PlayerShip() && client.Hud(); });
}

}  // namespace ShellTest
