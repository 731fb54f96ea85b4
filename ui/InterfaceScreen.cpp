/*
 * Builds a game screen's frame, handles its buttons and keeps mouse events over it from passing
 * through. The constructor creates the title and buttons and paints the background; OnAttached
 * later releases those children to the draw list, while plain pointers keep reaching them until
 * OnChildClosed clears them. OnCommand turns a button's id into closing or a step through the
 * screen history, and a step closes this screen only once the dispatcher has accepted the entry.
 * The biodome flag and the background picture are shared between screens, so the flag must be set
 * before a screen is built.
 */
#include "ui/InterfaceScreen.h"

#include "engine/core/Log.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/Sprite.h"
#include "engine/draw/SpriteRegistry.h"
#include "engine/draw/StretchSprite.h"
#include "engine/gfx/Bitmap.h"
#include "engine/gfx/ScreenLayout.h"
#include "ui/PointerState.h"
#include "ui/ScreenHistory.h"
#include "ui/ScreenRegistry.h"
#include "ui/ScreenSession.h"
#include "ui/UiSounds.h"
#include "ui/WindowCommands.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/DropDownListWnd.h"
#include "ui/widgets/TiledBackdrop.h"

#include <algorithm>

namespace {

// Read by the constructor to place the title and buttons, and again by each RenderBackground for
// the border; changing it later leaves the children of a built screen where they are.
bool biodomeLayout = false;

ScreenSession* Session()
{
    return Brisk::ServiceSlot<ScreenSession>::Get();
}

std::unique_ptr<ButtonWnd> FrameButton(int32_t x, int32_t y, const char* skin, int32_t id)
{
    auto button = std::make_unique<ButtonWnd>(x, y, 36, 36, skin, ButtonLook::kSkinSprite, false);
    button->SetID(id);
    return button;
}

}  // namespace

InterfaceScreen::InterfaceScreen(const std::string& title, const std::string& defPath, bool decorated, bool withActionMenu)
    : DragStretchWnd(kX, kY, kWidth, kHeight, "")
{
    if (decorated)
        if (ScreenRegistry* screens = Brisk::ServiceSlot<ScreenRegistry>::Get())
            screens->RegisterScreen(this);
    SetLayer(kLayer);
    if (decorated) {
        defPath_ = defPath;
        BuildBackground();
    }

    const int32_t titleTop = biodomeLayout ? 62 : 78;
    const int32_t titleBottom = biodomeLayout ? 108 : 128;
    const int32_t buttonTop = biodomeLayout ? 22 + 46 : 38 + 46;
    const int32_t shift = biodomeLayout ? 25 : 0;
    if (decorated) {
        ownTitle_ = std::make_unique<RichTextSprite>(RichTextSpriteParams { .x = 346,
            .y = titleTop,
            .width = 240,
            .height = titleBottom - titleTop,
            .text = title,
            .fontName = "Zarovuz Bold",
            .fontSize = TitleFontSize(title.size()),
            .charWidth = 5,
            .color = kTitleColor,
            .alignment = 1,
            .shadowDepth = 3,
            .systemMemory = true });
        title_ = ownTitle_.get();
        ownClose_ = FrameButton(797 + shift, buttonTop, "BlueXButton36", kCloseButtonId);
        close_ = ownClose_.get();
        ownForward_ = FrameButton(757 + shift, buttonTop, "BlueRightArrowButton36", kForwardButtonId);
        forward_ = ownForward_.get();
        ownBack_ = FrameButton(717 + shift, buttonTop, "BlueLeftArrowButton36", kBackButtonId);
        back_ = ownBack_.get();
        if (withActionMenu) {
            // "vt100" throughout, no caption.
            ownMenu_ = std::make_unique<DropDownListWnd>(
                DropDownListWnd::Params { .x = 600, .y = 84, .width = 40, .height = 36, .buttonPrefix = "...", .skinName = "BlueButtonSmall" });
            ownMenu_->SetListWidth(240);
            ownMenu_->SetShowChoice(false);
            ownMenu_->SetID(kActionMenuId);
            menu_ = ownMenu_.get();
        }
    }

    // The capture distances scale with the mean of the layout's width and height: at 1024 x 768
    // the span is 896, giving 56 + 2 = 58 for the first target and 28 + 11 = 39 for the second.
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    const int32_t span = (layout.width + layout.height) / 2;
    AddSnapTarget(layout.width / 2 + layout.rect.left, layout.PercentY(40), (span >> 4) + 2);
    AddSnapTarget(470, 334, (span >> 5) + 11);
    GetStretchSprite().SetName(kBackgroundSprite);
}

InterfaceScreen::~InterfaceScreen()
{
    // Covers a screen destroyed without Close; after a Close the registry no longer names this
    // screen and the call changes nothing.
    Unregister();
}

int32_t InterfaceScreen::TitleFontSize(size_t length)
{
    if (length <= 16)
        return 36;
    if (length <= 18)
        return 32;
    if (length <= 20)
        return 28;
    // Each byte past 20 takes two off 28: 21 bytes give 26, 24 give 20, and from 28 on the cut
    // stays at 16, giving 12. Capping the length at 1000 first keeps the conversion and the
    // doubling within int32_t.
    const int32_t over = int32_t(std::min<size_t>(length, 1000)) * 2 - 40;
    return 28 - std::min(over, 16);
}

void InterfaceScreen::SetBiodomeLayout(bool on)
{
    biodomeLayout = on;
}

bool InterfaceScreen::IsBiodomeLayout()
{
    return biodomeLayout;
}

Brisk::Bitmap& InterfaceScreen::SharedBackground()
{
    // Created once, on the first call, and never deleted, so the reference stays valid for screens
    // torn down late in the program's exit.
    static Brisk::Bitmap* shared = [] {
        auto* bitmap = new Brisk::Bitmap();
        bitmap->CreateSurface(kWidth, kHeight, Brisk::SurfaceOptions{.systemMemory = true});
        return bitmap;
    }();
    return *shared;
}

void InterfaceScreen::BuildBackground()
{
    if (!borderMap_) {
        borderMap_ = std::make_unique<TiledBackdrop>(defPath_);
        if (const Brisk::SpriteRegistry* registry = Brisk::ServiceSlot<Brisk::SpriteRegistry>::Get())
            borderMap_->SetTileSprite(registry->Find(kBorderSprite));
        else
            Brisk::LogNotHandled("SpriteRegistry", "Find");
    }
    // Painted before SetBitmap, so the picture is complete when the window receives it. On the
    // first build the window does not hold the shared bitmap yet, so RenderBackground skips its
    // rebuild step.
    RenderBackground();
    SetBitmap(&SharedBackground());
}

// Repaints the shared picture in layers, plasma first and this screen's border over it. If the
// plasma sprite or its first frame is missing, the earlier pixels stay beneath the border.
void InterfaceScreen::RenderBackground()
{
    Brisk::Bitmap& background = SharedBackground();
    const Brisk::SpriteRegistry* registry = Brisk::ServiceSlot<Brisk::SpriteRegistry>::Get();
    const Brisk::Sprite* plasma = registry ? registry->Find(kBackgroundSprite) : nullptr;
    if (Brisk::Bitmap* frame = plasma ? plasma->GetFrame(0) : nullptr)
        frame->Blit(0, 0, background.GetSurface(), nullptr, false);
    if (borderMap_) {
        const ScreenSession* session = Session();
        borderMap_->Draw(background, biodomeLayout || (session && session->IsBiodomeModal()));
    }
    // The frame draws its own scaled copy of the picture, taken again here.
    if (GetBitmap() == &background) {
        RebuildSprite();
        Invalidate();
    }
}

// Releasing a child empties its owning pointer, so a repeated call attaches nothing twice. The
// plain pointers set in the constructor still reach the children, which is how the tooltips are
// set after the release.
void InterfaceScreen::OnAttached()
{
    StretchWnd::OnAttached();
    if (ownTitle_)
        AttachChild(ownTitle_.release(), kNextChildSlot, nullptr, false);
    if (ownClose_) {
        AttachChild(ownClose_.release(), kNextChildSlot, nullptr, false);
        close_->SetTooltip("Close window", 0);
    }
    if (ownBack_) {
        AttachChild(ownBack_.release(), kNextChildSlot, nullptr, false);
        back_->SetTooltip("Go back to previous screen", 0);
    }
    if (ownForward_) {
        AttachChild(ownForward_.release(), kNextChildSlot, nullptr, false);
        forward_->SetTooltip("Go forward to next screen", 0);
    }
    if (ownMenu_)
        AttachChild(ownMenu_.release(), kNextChildSlot, nullptr, false);
}

// Without this, SetTitle or OnCloseButton could use a child that is already gone; both test their
// pointer for null first. Matching is by address, and a child that is none of the five changes
// nothing.
void InterfaceScreen::OnChildClosed(Wnd* child)
{
    auto forget = [child](auto*& part) {
        if (part == child)
            part = nullptr;
    };
    forget(close_);
    forget(forward_);
    forget(back_);
    forget(menu_);
    forget(title_);
}

void InterfaceScreen::SetTitle(const std::string& text)
{
    if (title_)
        title_->SetText(text, false);
}

void InterfaceScreen::SetOption(int32_t index, uint8_t value)
{
    if (index >= 0 && index < kOptionCount)
        options_[size_t(index)] = value;
}

uint8_t InterfaceScreen::GetOption(int32_t index) const
{
    return index >= 0 && index < kOptionCount ? options_[size_t(index)] : 0;
}

bool InterfaceScreen::OnCommand(int32_t sender)
{
    if (IsHidden())
        return false;
    switch (sender) {
    case kCloseButtonId:
        return OnCloseButton();
    case kForwardButtonId:
        return OnForwardButton();
    case kBackButtonId:
        return OnBackButton();
    // The action menu's id also lands here, so its choices are left for a derived screen to
    // handle.
    default:
        return false;
    }
}

// During a transition the close is handed to the session and the button stays pressed to show it
// is pending; false means the screen is still open. Otherwise the button is released, the session
// is told first, and then the window closes. Clearing the history means Back cannot return to
// screens visited before the close.
bool InterfaceScreen::OnCloseButton()
{
    if (ScreenSession* session = Session()) {
        if (session->IsInTransition()) {
            session->DeferScreenClose();
            if (close_) {
                close_->SetToggle(true);
                close_->SetSelected(true);
            }
            return false;
        }
        if (close_) {
            close_->SetToggle(false);
            close_->SetSelected(false);
        }
        session->SetScreenOpen(0);
    }
    Close();
    PlayControlSound(kCloseSound, kCloseSoundLevel);
    ClearScreenHistory();
    return true;
}

// The navigating flag spans the reopening, so a push made by the dispatcher meanwhile does not cut
// off the entries after the index. At the oldest entry nothing reopens, yet the press still counts
// as handled.
bool InterfaceScreen::OnBackButton()
{
    if (IsHidden())
        return false;
    ScreenHistory& history = GlobalScreenHistory();
    history.SetNavigating(true);
    if (const ScreenHistoryEntry* entry = history.StepBack())
        Reopen(*entry);
    history.SetNavigating(false);
    return true;
}

bool InterfaceScreen::OnForwardButton()
{
    if (IsHidden())
        return false;
    if (const ScreenHistoryEntry* entry = GlobalScreenHistory().StepForward())
        Reopen(*entry);
    return true;
}

void InterfaceScreen::Reopen(const ScreenHistoryEntry& entry)
{
    WindowCommands* commands = Brisk::ServiceSlot<WindowCommands>::Get();
    if (!commands) {
        Brisk::LogNotHandled("WindowCommands", "HandleWindowCommand");
        return;
    }
    // A copy: the dispatcher's own pushes may move the history's entries.
    const ScreenHistoryEntry copy = entry;
    // The replacement opens while this screen still stands, so a refusal leaves the player where
    // they were.
    if (commands->HandleWindowCommand(copy, false))
        Close();
}

void InterfaceScreen::Unregister()
{
    ScreenRegistry* screens = Brisk::ServiceSlot<ScreenRegistry>::Get();
    // Clears the registry only while it names this screen; a replacement that became current
    // during Reopen must not be knocked out when the old one closes.
    if (screens && screens->GetCurrentScreen() == this)
        screens->SetCurrentScreen(nullptr, true);
}

void InterfaceScreen::Close()
{
    // A second Close returns here, so unregistering and the base class's closing run once.
    if (IsClosed())
        return;
    Unregister();
    DragStretchWnd::Close();
}

bool InterfaceScreen::Refresh()
{
    // Zero means no view is waiting. The value is cleared after use, so later refreshes do not
    // pull the player back to the old position.
    if (pendingView_ > 0.0f) {
        RestoreViewPosition(pendingView_);
        pendingView_ = 0.0f;
    }
    return true;
}

bool InterfaceScreen::Swallows(int32_t x, int32_t y) const
{
    return IsVisible() && HitTest(x, y);
}

bool InterfaceScreen::OnMouseMove(int32_t x, int32_t y)
{
    // The base class goes first, so a drag can follow the pointer even outside the frame; its
    // answer stands there. Over the frame the move is taken regardless, and the cursor is reset
    // unless that is switched off.
    const bool taken = DragStretchWnd::OnMouseMove(x, y);
    if (!Swallows(x, y))
        return taken;
    if (resetCursor_)
        if (PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get())
            pointer->SetCursor(0, true, false);
    return true;
}

bool InterfaceScreen::OnLButtonDown(int32_t x, int32_t y)
{
    // The base class sees the press before the area test; the test only turns its refusal into a
    // taken event when the pointer is over the visible frame. The other button handlers do the
    // same.
    return DragStretchWnd::OnLButtonDown(x, y) || Swallows(x, y);
}

bool InterfaceScreen::OnLButtonUp(int32_t x, int32_t y)
{
    return DragStretchWnd::OnLButtonUp(x, y) || Swallows(x, y);
}

bool InterfaceScreen::OnMouseWheel(int32_t delta)
{
    const bool taken = DragStretchWnd::OnMouseWheel(delta);
    // A wheel event carries no position, so it is asked for; without a PointerState the test runs
    // on (-1, -1).
    int32_t x = -1;
    int32_t y = -1;
    if (const PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get())
        pointer->GetMousePos(x, y);
    return taken || Swallows(x, y);
}

bool InterfaceScreen::OnRButtonDown(int32_t x, int32_t y)
{
    return DragStretchWnd::OnRButtonDown(x, y) || Swallows(x, y);
}

bool InterfaceScreen::OnRButtonUp(int32_t x, int32_t y)
{
    return DragStretchWnd::OnRButtonUp(x, y) || Swallows(x, y);
}

bool InterfaceScreen::CanStartDrag(int32_t pressX, int32_t pressY)
{
    const int32_t dx = pressX - GetX();
    const int32_t dy = pressY - GetY();
    // Offsets are from the frame's corner. With the frame at (50, 46), a press at (400, 100) gives
    // (350, 54), inside the title band, and drags; one at (100, 100) gives (50, 54) and does not.
    return dy < 28 || dy > GetHeight() - 40 || dx < 40 || dx > GetWidth() - 48 || (dy < 76 && dx >= 291 && dx <= 439);
}

void InterfaceScreen::Tick(double seconds)
{
    DragStretchWnd::Tick(seconds);
    Brisk::DrawList* list = GetDrawList();
    const ScreenSession* session = Session();
    if (!list || !session)
        return;
    const Brisk::Rect own{GetX(), GetY(), GetX() + GetWidth(), GetY() + GetHeight()};
    // Marks just the parts of the heads-up display that the frame overlaps, so they are redrawn
    // each tick.
    for (const Brisk::Rect& hud : session->GetHudRects()) {
        Brisk::Rect overlap;
        if (Brisk::IntersectRect(own, hud, overlap))
            list->Invalidate(overlap);
    }
}

double InterfaceScreen::NextTickDueIn() const
{
    // The same two conditions as in Tick: with a draw list and a session it is due at once,
    // otherwise the base class decides.
    if (GetDrawList() && Session())
        return 0.0;
    return DragStretchWnd::NextTickDueIn();
}

// Runs after each setter's base call, so it reports the position and size the window actually
// took. Changing several of them reports each step in between.
void InterfaceScreen::ReportRect()
{
    if (ScreenSession* session = Session())
        session->SetHudLayout(GetX(), GetY(), GetWidth(), GetHeight());
}

void InterfaceScreen::SetX(int32_t x)
{
    StretchWnd::SetX(x);
    ReportRect();
}

void InterfaceScreen::SetY(int32_t y)
{
    StretchWnd::SetY(y);
    ReportRect();
}

void InterfaceScreen::SetWidth(int32_t width)
{
    StretchWnd::SetWidth(width);
    ReportRect();
}

void InterfaceScreen::SetHeight(int32_t height)
{
    StretchWnd::SetHeight(height);
    ReportRect();
}
