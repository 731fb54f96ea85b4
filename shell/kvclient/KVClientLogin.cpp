// What the player's log-in (shell/session/GalaxyLogin) reaches of the client object:
// the front-end windows it reports to, the game connection, the world it leaves and
// the client's state a new galaxy or the way back to the front end resets.
#include "client/frontend/ServerListWnd.h"
#include "client/sound/SoundManager.h"
#include "engine/core/Clock.h"
#include "shell/screens/CharacterScreensDesk.h"
#include "shell/services/ClientGameServices.h"
#include "shell/frontend/CharacterCreation.h"
#include "shell/kvclient/KVClient.h"
#include "shell/screens/ScreenHost.h"
#include "shell/session/GalaxyConnection.h"
#include "shell/session/WorldHost.h"
#include "space/arena/ArenaView.h"

GalaxyLogin::Hooks KVClient::LoginHooks()
{
    return {
        .galaxyList = [this] { return frontEnd_->GetServerListWnd(); },
        .charCreateWnd = [this] { return characterCreation_->GetCharCreateWnd(); },
        .openCharCreation = [this](int32_t value) { characterCreation_->OpenCharCreateWnd(value, false); },
        .openScreen = [this](const ScreenHistoryEntry& entry) { return screens_ && screens_->HandleWindowCommand(entry, true); },
        .openDatagrams =
            [this](uint16_t localPort, uint32_t playerId) {
                if (!connection_->OpenDatagramSocket(localPort, playerId))
                    LogLine("Could not open the datagram socket to " + connection_->GalaxyHost());
            },
        .leaveWorld = [this] { world_->LeaveWorld(); },
        .loginAccepted =
            [this](uint32_t playerId) {
                // A status kept from an earlier log-in is not this ship's.
                world_->ForgetKeptShipStatus();
                connection_->StartAssetDownloads();
                gameServices_->ResetForLogin();
                gameServices_->SetOwnCharacterId(int32_t(playerId));
            },
        .closeLoginWindow = [this] { frontEnd_->CloseLoginWnd(); },
        .galaxyEntered =
            [this] {
                unreadNews_ = false;
                // A new galaxy: its world is not drawn until the session's first draw
                // gate, and no course of the last galaxy is resumed.
                sessionTimers_.worldDrawEnabled = false;
                sessionTimers_.lastCourseSystem = -1;
                // The galaxy sends the captains of the player's system before the
                // placement that makes the session: their list is kept from the log-in on.
                if (!characterDesk_)
                    MakeCharacterDesk();
            },
        .reconnectGame = [this] { connection_->SetGalaxyAddress(connection_->GalaxyHost(), connection_->GetGalaxyPort()); },
        .recreateGameSocket =
            [this] {
                if (connection_->IsGameConnected())
                    connection_->RecreateGameSocket();
            },
        .resetSession = [this] { world_->ResetSessionState(); },
        .closeWorld = [this] { world_->DeferLeave(); },
        .stopSounds =
            [this] {
                if (sound_)
                    sound_->StopLoopingSounds();
            },
        .resetGameGlobals = [this] { world_->ResetGameGlobals(); },
        .showLoginWindow =
            [this] {
                // A creation screen left open would cover the galaxy list of the next log-in.
                characterCreation_->CloseCharCreateWnd();
                frontEnd_->CloseServerListWnd();
                frontEnd_->StopLoginResend();
                ShowFrontEnd(false, false);
            },
        .showGalaxyList =
            [this] {
                frontEnd_->ConnectLoginServerForLogin();
                frontEnd_->OpenServerListWnd();
            },
        .resetPlayerState = [this] { world_->ResetPlayerState(); },
        .requestScreenFade = [this] { effects_->RequestScreenFade(); },
    };
}
