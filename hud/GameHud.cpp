/*
 * Holds the in-game HUD together: it places the chat and status bars, keeps references to the
 * other panels, and decides what hides or reacts when a screen covers the view. Build creates the
 * parts once; after that SetScreenOpen, SetDockedScreen and SetFullScreenDocked bring in state
 * changes, and three flags (a screen over the view, a docked screen, a full-size docked screen)
 * together settle which side bars and radar parts show. Alt keys go through a table to the screen
 * toggle, while Escape is offered to one layer after another. The setup must supply hudList, which
 * is used without a null test.
 */
#include "hud/GameHud.h"

#include "client/settings/ClientOptions.h"
#include "engine/draw/DrawList.h"
#include "hud/chat/ChatBarTextEdit.h"
#include "hud/panels/EnergyBar.h"
#include "hud/panels/MenuWnd.h"
#include "hud/panels/Radar.h"
#include "hud/panels/ShipPanels.h"
#include "hud/panels/QuickButtonsInfoBar.h"
#include "hud/panels/RadarToggleInfoBar.h"
#include "hud/panels/TextInfoBar.h"
#include "space/SessionCommands.h"
#include "space/SessionView.h"
#include "ui/InterfaceScreen.h"
#include "ui/ScreenRegistry.h"
#include "ui/widgets/ButtonWnd.h"

#include <algorithm>

namespace {

// The view's size inside the screen.
constexpr int32_t kViewWidth = 840;
constexpr int32_t kViewHeight = 576;
// The Alt hot keys that open and close a screen, with the screen.
struct HotKeyScreenRow {
    char key;
    ScreenKind kind;
};
// The keys are capitals and are compared exactly, so the caller must pass the capital's code;
// OnHotKey does not take a letter missing here.
constexpr HotKeyScreenRow kHotKeyScreens[] = {
    {'A', ScreenKind::PremiumStore}, {'B', ScreenKind::BlitzSummary}, {'C', ScreenKind::CorporationRegister},
    {'E', ScreenKind::Encyclopedia}, {'G', ScreenKind::GalaxyMap},    {'H', ScreenKind::Holdings},
    {'J', ScreenKind::Jettison},     {'M', ScreenKind::Mail},         {'N', ScreenKind::News},
    {'O', ScreenKind::Options},      {'P', ScreenKind::Character},    {'Q', ScreenKind::LogOut},
    {'R', ScreenKind::Rankings},     {'S', ScreenKind::ShipStatus},   {'W', ScreenKind::WhoList},
};

}  // namespace

GameHud::GameHud(GameHudSetup setup)
    : setup_(std::move(setup)), installed_(*this)
{
    screenRect_ = {setup_.viewX, setup_.viewY, setup_.viewX + kViewWidth, setup_.viewY + kViewHeight};
    // The screens open where the HUD puts them: the view's strips round them start
    // there too.
    if (setup_.commands)
        setup_.commands->SetHudLayout(screenRect_.left, screenRect_.top);
}

GameHud::~GameHud()
{
    shipPanels_.reset();
    // The windows go with the HUD; the list deletes them once they are closed.
    if (ChatBar* bar = GetChatBar())
        bar->Close();
    if (StatusBar* status = GetStatusBar())
        status->Close();
}

void GameHud::SetShipPanels(std::unique_ptr<ShipPanels> panels)
{
    shipPanels_ = std::move(panels);
}

void GameHud::Unhandled(const char* call) const
{
    Brisk::LogNotHandled("GameHud", call);
}

// The element gets its depth before it joins the list, and a window hears OnAttached after it is
// in, so its handler can count on both.
void GameHud::AddElement(Brisk::DrawListElement& element, int32_t z)
{
    element.SetZ(z, false);
    setup_.hudList->Add(&element, false);
    if (Wnd* wnd = dynamic_cast<Wnd*>(&element))
        wnd->OnAttached();
}

void GameHud::SetRadar(Radar* radar)
{
    radar_ = radar;
}

void GameHud::SetRadarToggle(RadarToggleInfoBar* toggle)
{
    radarToggle_ = toggle;
}

void GameHud::SetLocationBar(TextInfoBar* bar)
{
    locationBar_ = bar;
}

void GameHud::SetCharacterBars(const CharacterBars& bars)
{
    characterBars_ = {bars.name, bars.expRep, bars.credits, bars.energy};
}

void GameHud::SetQuickButtons(QuickButtonsInfoBar* bar)
{
    quickButtons_ = bar;
}

void GameHud::SetMenu(MenuWnd* menu)
{
    menu_ = menu;
}

ChatBar* GameHud::GetChatBar() const
{
    return chatBar_.Get();
}

StatusBar* GameHud::GetStatusBar() const
{
    return statusBar_.Get();
}

TextInfoBar* GameHud::GetLocationBar() const
{
    return locationBar_.Get();
}

Radar* GameHud::GetRadar() const
{
    return radar_.Get();
}

void GameHud::ShowLocation(const std::string& text)
{
    if (TextInfoBar* bar = GetLocationBar())
        bar->SetText(text);
}

GameHud::CharacterBars GameHud::GetCharacterBars() const
{
    return {.name = characterBars_.name.Get(),
            .expRep = characterBars_.expRep.Get(),
            .credits = characterBars_.credits.Get(),
            .energy = characterBars_.energy.Get()};
}

QuickButtonsInfoBar* GameHud::GetQuickButtons() const
{
    return quickButtons_.Get();
}

// Works as a switch: one call starts the blinking and the next stops it, and each opens the
// quick-button bar so that the button can be seen. Without the button nothing changes and the
// answer is false.
bool GameHud::FlashMoveButton()
{
    QuickButtonsInfoBar* bar = GetQuickButtons();
    ButtonWnd* button = bar ? bar->GetButton(QuickButtonsInfoBar::kGoTo) : nullptr;
    if (!button)
        return false;
    bars_.SetOpen(HudBarStates::kQuickButtons, true);
    button->SetBlinking(!button->IsBlinking());
    return true;
}

void GameHud::Build()
{
    if (built_)
        return;
    // Set before the parts run, so a part that came back to Build would not start a second round.
    built_ = true;
    for (const Part& part : Parts())
        part.build(*this);
}

void GameHud::BuildStatusBar()
{
    if (GetStatusBar())
        return;
    // Above the chat bar: its saved height until the bar exists.
    const int32_t chatHeight = setup_.options ? setup_.options->chatBarHeight : ChatBar::kDefaultHeight;
    // An existing chat bar gives the real edge; otherwise it is worked out from the bottom: a
    // screen 768 high with a saved height of 150 puts the edge at 618, and the status bar ends
    // there.
    const int32_t top = GetChatBar() ? GetChatBar()->GetY() : setup_.screenHeight - chatHeight;
    statusBar_ = AddWindow(std::make_unique<StatusBar>(0, top - kStatusBarHeight, kStatusBarWidth, kStatusBarHeight,
                               setup_.statusSources),
        kStatusBarZ);
}

void GameHud::BuildChatBar()
{
    if (GetChatBar())
        return;
    ChatBarSetup chat;
    chat.height = setup_.options ? setup_.options->chatBarHeight : ChatBar::kDefaultHeight;
    chat.width = setup_.options ? setup_.options->chatBarWidth : ChatBar::kDefaultWidth;
    // The inner max keeps the upper bound from dropping below the lower, which std::clamp
    // requires. On a screen 768 high the bar may be up to 736, or the minimum height if that is
    // larger.
    chat.height = std::clamp(chat.height, ChatBar::kMinHeight, std::max(ChatBar::kMinHeight, setup_.screenHeight - 32));
    chat.width = std::clamp(chat.width, ChatBar::kMinWidth, std::max(ChatBar::kMinWidth, setup_.screenWidth));
    chat.x = 0;
    chat.y = setup_.screenHeight - chat.height;
    chat.screenWidth = setup_.screenWidth;
    chat.screenHeight = setup_.screenHeight;
    chat.options = setup_.options;
    chat.lineStore = setup_.lineStore;
    chat.characterName = setup_.characterName;
    chat.galaxyName = setup_.galaxyName;
    chat.currentNames = setup_.currentNames;
    chat.logFolder = setup_.chatLogFolder;
    chat.isGameKey = setup_.isGameKey;
    // The callbacks hold a bare this and read the HUD's state when they are called, so the chat
    // bar must not use them once the HUD is gone.
    chat.sessionCommands = [this](const ChatCommands::Command& command) { RunChatSessionCommand(command); };
    chat.isScreenOverView = [this] { return screenOverView_ || dockedScreenUp_; };
    chat.isDueling = [this] { return setup_.session && setup_.session->IsDueling(); };
    chat.collapseHardwareBar = [this] {
        if (bars_.HardwareCount() > 0)
            bars_.ShowHardware(0);
    };
    chat.wallClock = setup_.wallClock;
    chatBar_ = AddWindow(std::make_unique<ChatBar>(chat), ChatBar::kOwnZ);
    if (StatusBar* status = GetStatusBar()) {
        chatBar_->SetStatusBar(status);
        status->SetChatBarWidth(chatBar_->GetWidth());
    }
    chatBar_->UpdateFocus();
}

// ---------------------------------------------------------------- the chat

void GameHud::RunChatSessionCommand(const ChatCommands::Command& command)
{
    // Minimise and Maximise act on the side bars and end here; every other action goes to the
    // session's handler, or to the log when none was given.
    switch (command.action) {
    case ChatCommands::Action::Minimise:
        bars_.OpenBars(false, false);
        return;
    case ChatCommands::Action::Maximise:
        bars_.ApplyScreenRecord(HudBarStates::Record {1, 1, 1, 1, 1, 1, 1});
        return;
    default:
        break;
    }
    if (setup_.sessionCommands)
        setup_.sessionCommands(command);
    else
        Brisk::LogNotHandled("GameHud", ChatCommands::ActionName(command.action));
}

bool GameHud::AddChatLine(const std::string& text)
{
    ChatBar* bar = GetChatBar();
    if (!bar)
        return false;
    bar->AddSystemText(text);
    return true;
}

void GameHud::RebuildChatBar()
{
    ChatBar* old = GetChatBar();
    if (!old)
        return;
    // The tabs must be copied before the old bar closes, and the reference emptied before
    // BuildChatBar, which returns at once while GetChatBar still answers. The new bar takes its
    // size from the options again.
    const ChatTabsSnapshot saved = SaveChatTabs();
    old->Close();
    chatBar_ = nullptr;
    BuildChatBar();
    RestoreChatTabs(saved);
}

ChatTabsSnapshot GameHud::SaveChatTabs() const
{
    ChatTabsSnapshot saved;
    const ChatBar* bar = GetChatBar();
    if (!bar)
        return saved;
    for (const ChatBar::Tab& tab : bar->GetTabs())
        saved.tabs.push_back({tab.label, tab.filter, {tab.texts.begin(), tab.texts.end()}});
    saved.currentTab = bar->GetCurrentTab();
    return saved;
}

void GameHud::RestoreChatTabs(const ChatTabsSnapshot& saved)
{
    ChatBar* bar = GetChatBar();
    if (!bar || saved.IsEmpty() || bar->GetTabs().empty())
        return;
    // The tab counts may differ: with 5 saved and 3 in the new bar, the first 3 are restored by
    // position and the rest are dropped.
    const size_t count = std::min(saved.tabs.size(), bar->GetTabs().size());
    for (size_t i = 0; i < count; ++i)
        bar->RestoreTab(int32_t(i), saved.tabs[i].filter, saved.tabs[i].texts);
    bar->SelectTab(saved.currentTab);
    bar->RefreshTabs();
}

// ---------------------------------------------------------------- state

void GameHud::SetDockedScreen(bool on)
{
    // While a screen is open the bar layout is neither saved nor restored here; on leaving the
    // dock, the restoring then falls to OnScreenOpenChanged when that screen closes.
    const bool screenOpen = IsScreenOpen();
    if (on) {
        if (MenuWnd* menu = menu_.Get())
            menu->Dismiss();
        // Docking on the smallest screen opens the text bars and the cargo bar; the
        // quick buttons and the hardware bar stay as the player had them.
        if (!screenOpen && setup_.screenWidth == 1024 && setup_.screenHeight == 768)
            bars_.SaveAndOpen(true, true);
    } else if (!screenOpen) {
        bars_.RestoreSaved();
        if (ChatBar* bar = GetChatBar())
            bar->UpdateFocus();
    }
    dockedScreenUp_ = on;
    // The radar's tab goes with the radar while the docked screen replaces the view.
    if (RadarToggleInfoBar* toggle = radarToggle_.Get())
        toggle->SetHidden(on || radarToggleHidden_, true);
}

void GameHud::SetFullScreenDocked(bool on)
{
    if (on == fullScreenDocked_)
        return;
    fullScreenDocked_ = on;
    // The top gauge is no side bar, but its numbers would stand over the full-size
    // screen's picture all the same; it goes and comes back with it.
    if (EnergyBar* gauge = characterBars_.energy.Get())
        gauge->SetHidden(on, true);
    if (on) {
        bars_.HideUnder(Brisk::Rect{0, 0, setup_.screenWidth, setup_.screenHeight});
        RedrawHud();
    } else if (!screenOverView_) {
        // With a screen still over the view the bars stay hidden; OnScreenOpenChanged shows them
        // when it closes, as fullScreenDocked_ is already false by then.
        bars_.ShowHidden();
    }
}

void GameHud::OnScreenOpenChanged(int32_t open)
{
    // Only 1 means open. A repeat of the present state is dropped, so the layout is neither saved
    // nor restored twice in a row.
    const bool opening = open == 1;
    if (opening == screenOverView_)
        return;
    screenOverView_ = opening;
    // The view draws only the strips round a screen that covers it.
    if (setup_.commands)
        setup_.commands->SetInterfaceScreenOpen(opening);
    // What counts as covered: the whole screen while a full-size docked screen is up, otherwise
    // one interface screen's size from the view's top left corner.
    const Brisk::Rect covered = fullScreenDocked_ ? Brisk::Rect{0, 0, setup_.screenWidth, setup_.screenHeight}
                                                  : Brisk::Rect{screenRect_.left, screenRect_.top,
                                                                screenRect_.left + InterfaceScreen::kWidth,
                                                                screenRect_.top + InterfaceScreen::kHeight};
    if (opening) {
        if (MenuWnd* menu = menu_.Get())
            menu->Dismiss();
        // Up to 1280 wide the bar layout is also saved and changed. This comes before HideUnder,
        // and closing runs the other way round: first ShowHidden, then RestoreSaved.
        if (setup_.screenWidth <= 1280)
            bars_.SaveAndOpen(false, false);
        bars_.HideUnder(covered);
        CoverRadar(true, covered);
        RedrawHud();
    } else {
        // Under a full-size docked screen the bars stay hidden.
        if (!fullScreenDocked_)
            bars_.ShowHidden();
        bars_.RestoreSaved();
        CoverRadar(false, covered);
    }
}

void GameHud::CoverRadar(bool covered, const Brisk::Rect& screen)
{
    // The HUD's list draws over the screens: the panel's frame and buttons would stand
    // on the screen's picture and its dots smear there.
    if (Radar* radar = GetRadar())
        radar->SetCovered(covered);
    RadarToggleInfoBar* toggle = radarToggle_.Get();
    if (!toggle)
        return;
    const ButtonWnd* tab = toggle->GetTab();
    const bool hide = covered && tab
                      && Brisk::RectsOverlap(Brisk::Rect{tab->GetX(), tab->GetY(), tab->GetX() + tab->GetWidth(),
                                                         tab->GetY() + tab->GetHeight()},
                                             screen);
    // The tab has two reasons to be hidden, this one and a docked screen, and shows when neither
    // holds. This reason is kept apart in radarToggleHidden_ so that SetDockedScreen can combine
    // the two as well.
    if (hide != radarToggleHidden_)
        toggle->SetHidden(hide || dockedScreenUp_, true);
    radarToggleHidden_ = hide;
}

// ---------------------------------------------------------------- keys

std::optional<ScreenKind> GameHud::HotKeyScreen(int32_t key)
{
    for (const HotKeyScreenRow& row : kHotKeyScreens) {
        if (row.key == key)
            return row.kind;
    }
    return std::nullopt;
}

bool GameHud::OnHotKey(int32_t key, int32_t action, bool alt, int64_t nowMs)
{
    const std::optional<ScreenKind> kind = alt ? HotKeyScreen(key) : std::nullopt;
    if (!kind)
        return false;
    // A refused repeat is still answered with true: the key belongs to a screen and counts as
    // used.
    if (!repeatGuard_.Accept(key, action, nowMs))
        return true;
    if (setup_.toggleScreen)
        setup_.toggleScreen(*kind);
    else
        Unhandled("toggleScreen");
    return true;
}

// Escape undoes one thing per press, from the top down: the active chat entry, the current screen,
// the docked screen, then the menu bar. The answer says whether the key was used.
bool GameHud::OnEscape()
{
    ChatBar* bar = GetChatBar();
    // An entry line that always keeps the focus is passed over, or the press would be spent on the
    // chat instead of the screen.
    if (bar && IsChatEntryFocused() && !bar->IsAlwaysFocused() && bar->IsEntryActive()) {
        bar->SetEntryActive(false);
        return true;
    }
    const ScreenRegistry* screens = setup_.screens;
    if (Wnd* modal = screens ? screens->GetCurrentScreen() : nullptr) {
        if (auto* screen = dynamic_cast<InterfaceScreen*>(modal)) {
            // The close button is used only when CloseTopLayer answers false, so a layer on the
            // screen goes before the screen itself.
            if (!screen->CloseTopLayer())
                screen->OnCloseButton();
        } else {
            modal->Close();
        }
        return true;
    }
    if (dockedScreenUp_) {
        if (!setup_.leaveDockedScreen) {
            Unhandled("leaveDockedScreen");
            return false;
        }
        return setup_.leaveDockedScreen();
    }
    // Last, an Escape nothing else used goes to the menu bar: the first shows its strip,
    // the next asks for the log-out screen.
    if (MenuWnd* menu = menu_.Get())
        return menu->OnEscape();
    return false;
}

// ---------------------------------------------------------------- ScreenSession

bool GameHud::IsScreenOpen() const
{
    const ScreenRegistry* screens = setup_.screens;
    return screens && screens->GetScreenFlag();
}

void GameHud::GetScreenPosition(int32_t& x, int32_t& y) const
{
    x = screenRect_.left;
    y = screenRect_.top;
}

void GameHud::SetScreenOpen(int32_t open)
{
    // The registry's flag is written first, so IsScreenOpen already gives the new state when
    // OnScreenOpenChanged rearranges the bars.
    if (ScreenRegistry* screens = setup_.screens)
        screens->SetScreenFlag(open != 0);
    // A finished close cancels a deferred one, both here and in the session, so that none is left
    // pending for the next screen.
    if (open == 0) {
        screenCloseDeferred_ = false;
        if (setup_.commands)
            setup_.commands->DeferScreenClose(false);
    }
    // A screen a docked picture opens over itself comes this way too, not through the
    // window commands: its side bars must step aside as for any other screen.
    OnScreenOpenChanged(open != 0 ? 1 : 0);
}

void GameHud::SetHudLayout(int32_t x, int32_t y, int32_t width, int32_t height)
{
    // A negative size counts as 0, so the right and bottom edges never lie before the left and
    // top.
    screenRect_ = {x, y, x + std::max(0, width), y + std::max(0, height)};
    if (setup_.options) {
        setup_.options->screenX = x;
        setup_.options->screenY = y;
    }
    // The view keeps drawing round the screen where the screen is, not where the
    // options had the panel: what the side bars and the radar left there goes.
    if (setup_.commands)
        setup_.commands->SetHudLayout(x, y);
}

GameHud::HudRects GameHud::GetHudRects() const
{
    const Brisk::Rect screen{0, 0, setup_.screenWidth, setup_.screenHeight};
    const Brisk::Rect& view = screenRect_;
    // The strips left of, above, right of and below the view. The upper and lower ones run the
    // full width and take the corners, so none overlap. For a view from 100, 50 to 940, 626 on a
    // 1024 by 768 screen, the left strip is 0, 50 to 100, 626 and the lower one 0, 626 to 1024,
    // 768.
    const HudRects strips{{
        {screen.left, view.top, view.left, view.bottom},
        {screen.left, screen.top, screen.right, view.top},
        {view.right, view.top, screen.right, view.bottom},
        {screen.left, view.bottom, screen.right, screen.bottom},
    }};
    HudRects clipped{};
    for (size_t i = 0; i < strips.size(); ++i) {
        // A strip with no area on the screen becomes an empty rectangle rather than being left
        // out, so each index keeps its side.
        if (!Brisk::IntersectRect(strips[i], screen, clipped[i]))
            clipped[i] = {};
    }
    return clipped;
}

void GameHud::RedrawHud()
{
    if (ChatBar* bar = GetChatBar())
        bar->RefreshTabs();
    setup_.hudList->InvalidateAll();
    if (Brisk::DrawList* linked = setup_.hudList->GetLinkedList())
        linked->InvalidateAll();
}

bool GameHud::IsChatEntryFocused() const
{
    const ChatBar* bar = GetChatBar();
    const ChatBarTextEdit* entry = bar ? bar->GetEntryLine() : nullptr;
    return entry && entry->HasFocus();
}

bool GameHud::IsInTransition() const
{
    return setup_.inTransition && setup_.inTransition();
}

void GameHud::DeferScreenClose()
{
    // Stays set until SetScreenOpen is called with 0.
    screenCloseDeferred_ = true;
    // The session carries the close out when its transition ends.
    if (setup_.commands)
        setup_.commands->DeferScreenClose(true);
}
