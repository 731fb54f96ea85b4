#pragma once

#include "ui/InterfaceScreen.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/WndRef.h"

#include <cstdint>
#include <functional>
#include <memory>

class AccountInfo;
class ChatLine;
class RequestChannel;
class WorldClient;
class CharacterWnd;
class KVClient;
class MissionDesk;
class RecreateCharWnd;
struct SessionTimers;
class ShipStatusWnd;
class ShipClient;
class PriceTable;
class GalaxySettings;
class Wnd;
struct ChosenGalaxy;
struct NewsWndSetup;
struct ArenaSessionAccess;
class ClientKeyboard;
class CurrentScreenSession;

namespace Brisk {
class DrawList;
class SpriteRegistry;
}

// What the screen openers (PortOpeners.cpp, ColonyOpeners.cpp, ...) reach, made once by
// the client that owns all of it. The client is called directly for its session, HUD,
// root draw list, options, sound, desks and the doings a screen sets off; the other
// members are the parts of it that are not its public face. Everything named here lives
// as long as the client, so an opener may keep a reference; what comes and goes (the
// session, the HUD, the desks, the root list) is asked for again at each opening and
// may be absent then.
struct ScreenContext {
    KVClient& client;
    SessionTimers& timers;
    const ChosenGalaxy& galaxy;
    const AccountInfo& account;
    // The Tourney Points a character creation waiting for the premium store carries.
    const int32_t& createValue;
    // Cleared when the welcome page is read: the new player's tips and hints end.
    bool& newPlayer;
    const std::unique_ptr<MissionDesk>& missions;
    // The open re-creation screen, which the server's answer reaches.
    WndRef<RecreateCharWnd>& recreation;
    // The session as the HUD and the galaxy map see it: answers "no session" between sessions.
    ArenaSessionAccess& session;
    // What a screen is handed in its constructor, each living as long as the client: the
    // requests to the server (sent through whatever game connection is up, none without
    // one), the chat line (logged and dropped with no chat bar) and the player's records
    // (the own character, its id, the galaxy's kind).
    RequestChannel& requests;
    ChatLine& chat;
    WorldClient& world;
    std::function<NewsWndSetup()> newsSetup;
    // A new profile or ship status screen of a character; an open one closes first.
    std::function<std::unique_ptr<CharacterWnd>(int32_t characterId)> makeProfile;
    std::function<std::unique_ptr<ShipStatusWnd>(int32_t characterId)> makeShipStatus;
    // The player's ship record as the trading screens and their buy/sell panels reach
    // it, and the sprites their item icons come from (null: none shown).
    ShipClient& ships;
    const Brisk::SpriteRegistry* sprites;
    // The price table (the weapon factory's recipes) and the galaxy's settings.
    const PriceTable* prices;
    const GalaxySettings* settings;
    // The keyboard (the focus, the keys held) and the screen frame's session, each
    // answering "none" while the client holds no input router, no HUD.
    ClientKeyboard& keyboard;
    CurrentScreenSession& screenSession;

    // Adds a new screen to the root draw list over the view, attaches it and, with
    // `push`, records it as a new step of the screen history. Without a root draw list
    // the screen is dropped and nothing opens.
    template <typename Screen>
    Wnd* Show(std::unique_ptr<Screen> screen, const ScreenHistoryEntry& entry, bool push) const
    {
        if (!RootList())
            return nullptr;
        screen->SetLayer(InterfaceScreen::kLayer);
        return Attach(std::move(screen), entry, push);
    }
    Brisk::DrawList* RootList() const;

private:
    Wnd* Attach(std::unique_ptr<Wnd> screen, const ScreenHistoryEntry& entry, bool push) const;
};

class ScreenHost;

// The openers of each group of screens, one line a screen.
void AddPortOpeners(ScreenHost& host, const ScreenContext& context);
void AddColonyOpeners(ScreenHost& host, const ScreenContext& context);
void AddCommunityOpeners(ScreenHost& host, const ScreenContext& context);
void AddGuideOpeners(ScreenHost& host, const ScreenContext& context);
void AddPlayerOpeners(ScreenHost& host, const ScreenContext& context);
void AddMapOpeners(ScreenHost& host, const ScreenContext& context);
