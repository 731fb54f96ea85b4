/*
 * Runs the chat panel along the bottom of the screen: tabs that each have a text view and a scroll
 * bar, a text entry, size buttons and a status bar above. The constructor builds the child windows
 * but only holds them; OnAttached hands them over, and OnChildClosed clears the plain pointers
 * kept to them, hence the null tests before their use. Buttons and mouse drags change the size
 * through Resize, which keeps the bottom edge in place and lets PlaceTab and LayOut move the
 * parts. The background choice and the dragged size go to the client options.
 */
#include "hud/chat/ChatBar.h"

#include "client/settings/ClientOptions.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/DrawListClient.h"
#include "engine/draw/TileSprite.h"
#include "hud/chat/ChatBarTextEdit.h"
#include "hud/chat/ChatDrawing.h"
#include "hud/chat/ChatTabButton.h"
#include "hud/chat/StatusBar.h"
#include "ui/MouseCapture.h"
#include "ui/PointerState.h"
#include "ui/WndHelpers.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/ScrollBarWnd.h"
#include "ui/widgets/StretchWnd.h"

#include <algorithm>
#include <utility>

namespace {

constexpr uint32_t kMagenta = 0xFF00FF;
constexpr int32_t kTopHeight = 21;
constexpr int32_t kEdgeWidth = 8;
constexpr int32_t kScrollWidth = 24;
constexpr int32_t kStatusHeight = 18;
constexpr uint32_t kFocusOuter = 0xFFD70000;
constexpr uint32_t kFocusInner = 0xFF870000;

struct TabSpec {
    const char* label;
    int32_t filter;
};
// A tab's place in this table becomes its index, from which its button and scroll bar ids are
// counted.
constexpr TabSpec kTabs[] = {
    {"Everything", -1}, {"Exp & Money", 0x300000}, {"Chat", 0x2000000}, {"Invasions", 0x80000}, {"Tells", 0x802000},
};

// Tiles are not child windows: the bar owns them and calls their Draw and PostDraw itself.
std::unique_ptr<Brisk::TileSprite> MakeTile(const char* name)
{
    auto tile = std::make_unique<Brisk::TileSprite>();
    ApplyNamedSprite(*tile, name);
    return tile;
}

}  // namespace

ChatBar::ChatBar(const ChatBarSetup& setup)
    : Wnd(setup.x, setup.y, setup.width, setup.height, -1.0)
    , setup_(setup)
    , log_(setup.logFolder, setup.characterName, setup.galaxyName)
{
    // A store from the setup is only pointed at; without one the bar makes and owns its own, so
    // store_ is set either way.
    if (setup_.lineStore) {
        store_ = setup_.lineStore;
    } else {
        ownStore_ = std::make_unique<ChatLineStore>();
        store_ = ownStore_.get();
    }
    backgroundSolid_ = setup_.options && setup_.options->chatBarFlag;
    // Has to be set before BuildParts, which passes the size on to each tab's view.
    fontSize_ = setup_.options && setup_.options->biggerChatText ? 20 : 14;
    SetZ(kOwnZ, false);
    BuildParts();
    // Installed last, when the parts and tabs already exist for whoever finds the bar through the
    // slot.
    Brisk::ServiceSlot<ChatDisplay>::Install(this);
}

ChatBar::~ChatBar()
{
    // Close does this too; here it covers a bar that is destroyed without having been closed.
    Brisk::ServiceSlot<ChatDisplay>::Remove(this);
    log_.Close();
}

// Makes each part, keeps a plain pointer to it for later use and puts the owning pointer in
// unattached_, whose order is also the order in which OnAttached attaches the parts. It ends with
// LayOut, so the positions given here and there have to agree.
void ChatBar::BuildParts()
{
    const int32_t x = GetX(), y = GetY(), w = GetWidth(), h = GetHeight();
    // The strip and the divider are the bar's own surface: a press there is the bar's
    // (the resize drag), not theirs.
    auto top = std::make_unique<StretchWnd>(x, y, w, kTopHeight, "ChatWindowTop", nullptr);
    top->SetSwallowsClicks(false, false);
    topStrip_ = top.get();
    unattached_.push_back(std::move(top));
    leftTile_ = MakeTile("ChatWindowLeftTile");
    rightTile_ = MakeTile("ChatWindowRightTile");

    // The plain pointer goes into the slot before the owner is moved away, as made is empty after
    // that.
    auto button = [&](ButtonWnd*& slot, int32_t bx, int32_t by, const char* skin, int32_t id, const char* tip) {
        auto made = std::make_unique<ButtonWnd>(bx, by, 16, 16, skin, ButtonLook::kSkinSprite, false);
        made->SetID(id);
        made->SetTooltip(tip, 0);
        slot = made.get();
        unattached_.push_back(std::move(made));
    };
    button(minimiseButton_, x + w - 61, y + 4, "MinimizeButton", kMinimiseId, "Minimize the chat display");
    button(maximiseButton_, x + w - 41, y + 4, "MaximizeButton", kMaximiseId, "Maximize the chat display");
    button(backgroundButton_, x + w - 21, y + 3, "ChatBarSolidBgdButton", kBackgroundId,
           "Turn background on/off (slash command: \"/background\" or \"/bg\")");

    for (const TabSpec& spec : kTabs)
        BuildTab(spec.label, spec.filter);

    auto divider = std::make_unique<StretchWnd>(x, y + h - 32, w, 8, "ChatWindowTextEntryDivider", nullptr);
    divider->SetSwallowsClicks(false, false);
    entryDivider_ = divider.get();
    unattached_.push_back(std::move(divider));

    // The larger entry text is 18, not the 20 of the tab views; without the option both are 14.
    const int32_t entrySize = setup_.options && setup_.options->biggerChatText ? 18 : 14;
    // The compact position is fixed, and LayOut leaves it alone when the bar moves.
    const int32_t entryX = setup_.compactPlacement ? 10 : x + 10;
    const int32_t entryY = setup_.compactPlacement ? 32 : y + h - 27;
    auto entry = std::make_unique<ChatBarTextEdit>(entryX, entryY, w - 20, entrySize, setup_.isGameKey);
    entry->SetID(kEntryId);
    entry_ = entry.get();
    unattached_.push_back(std::move(entry));
    LayOut();
}

// Places the button at the running offset nextTabX_ and moves that past it, so buttons have to be
// made from left to right. From offset 7, a button 60 wide puts the next one at 73.
std::unique_ptr<ButtonWnd> ChatBar::MakeTabButton(int32_t index, const std::string& label)
{
    auto button = ChatTabButton::Make(GetX() + nextTabX_, GetY() + 4, label);
    button->SetID(kFirstTabId + index);
    button->SetToggle(true);
    button->SetSelected(index == currentTab_);
    nextTabX_ += button->GetWidth() + 6;
    return button;
}

void ChatBar::BuildTab(const std::string& label, int32_t filter)
{
    // Taken before the tab is added, so it is the index the tab will have at the end of the list,
    // and the ids built from it lead OnCommand and OnScroll back to it.
    const int32_t index = static_cast<int32_t>(tabs_.size());
    Tab tab;
    tab.label = label;
    tab.filter = filter;
    auto button = MakeTabButton(index, label);
    tab.button = button.get();
    unattached_.push_back(std::move(button));

    // The margins leave room for the scroll bar: in a bar 400 wide the text spans 10 to 358 and
    // the scroll bar 368 to 392, where the right edge tile begins. The lower bound of 1 keeps a
    // tiny bar from giving a zero or negative size. PlaceTab uses the same numbers.
    auto view = std::make_unique<RichTextSprite>(RichTextSpriteParams {.x = GetX() + 10,
                                                                       .y = GetY() + 22,
                                                                       .width = std::max(1, GetWidth() - 52),
                                                                       .height = std::max(1, GetHeight() - 53),
                                                                       .fontName = "vt100",
                                                                       .fontSize = fontSize_,
                                                                       .color = kTabTextColor,
                                                                       .keyColor = kMagenta,
                                                                       .systemMemory = true});
    view->linksEnabled = true;
    view->indentContinuation = true;
    view->autoScrollAtBottom = true;
    tab.view = view.get();
    unattached_.push_back(std::move(view));

    auto bar = std::make_unique<ScrollBarWnd>(ScrollBarWnd::Params { .x = GetX() + GetWidth() - 32,
        .y = GetY() + 22,
        .width = kScrollWidth,
        .height = std::max(1, GetHeight() - 53),
        .skins = ScrollBarWnd::Skins {"ChatWindowScrollBarTrack", "ChatWindowScrollBarThumb", "ChatWindowScrollBarButtonUp",
                                      "ChatWindowScrollBarButtonDown"},
        .arrowSize = kScrollWidth });
    bar->SetID(kFirstScrollId + index);
    tab.scrollBar = bar.get();
    unattached_.push_back(std::move(bar));
    tabs_.push_back(std::move(tab));
}

// Hands the waiting parts over to the window as children, then shows only the current tab's view
// and scroll bar, since the tabs all occupy the same place.
void ChatBar::OnAttached()
{
    for (std::unique_ptr<Wnd>& part : unattached_)
        AttachChild(part.release(), kNextChildSlot, nullptr, false);
    // After release() the list holds only null pointers; from here on the plain pointers are the
    // bar's only link to its parts.
    unattached_.clear();
    for (size_t i = 0; i < tabs_.size(); ++i) {
        const bool shown = static_cast<int32_t>(i) == currentTab_;
        if (tabs_[i].view)
            tabs_[i].view->SetHidden(!shown, true);
        if (tabs_[i].scrollBar)
            tabs_[i].scrollBar->SetHidden(!shown, true);
    }
    attached_ = true;
}

// Keeps the plain pointers from outliving the windows they point to. A new part stored in a member
// needs a line here as well.
void ChatBar::OnChildClosed(Wnd* child)
{
    for (Tab& tab : tabs_) {
        if (tab.button == child)
            tab.button = nullptr;
        if (tab.view == child)
            tab.view = nullptr;
        if (tab.scrollBar == child)
            tab.scrollBar = nullptr;
    }
    auto forget = [child](auto*& part) {
        if (part == child)
            part = nullptr;
    };
    forget(minimiseButton_);
    forget(maximiseButton_);
    forget(backgroundButton_);
    forget(topStrip_);
    forget(entryDivider_);
    forget(entry_);
}

void ChatBar::Close()
{
    if (IsClosed())
        return;
    // Taken out of the slot before the parts go, so that lookups no longer find a bar that is
    // closing.
    Brisk::ServiceSlot<ChatDisplay>::Remove(this);
    attached_ = false;
    // Done ahead of Wnd::Close, while the entry is still there to give the focus up.
    if (hasKeyboardFocus_ && entry_)
        entry_->ReleaseFocus();
    hasKeyboardFocus_ = false;
    Wnd::Close();
}

// --- layout

Brisk::Rect ChatBar::EntryRect() const
{
    if (!entry_)
        return {};
    return Brisk::Rect {entry_->GetX(), entry_->GetY(), entry_->GetX() + entry_->GetWidth(), entry_->GetY() + entry_->GetHeight()};
}

void ChatBar::SetWidth(int32_t width)
{
    // std::clamp needs its upper bound at or above the lower one, so on a screen too narrow for
    // kMinWidth the minimum wins.
    Wnd::SetWidth(std::clamp(width, kMinWidth, std::max(kMinWidth, MaxWidth())));
}

// Fits one tab's view and scroll bar to the bar's present size. dy is how far the bar's top edge
// moved, negative when the bar grew.
void ChatBar::PlaceTab(Tab& tab, int32_t dy)
{
    const int32_t x = GetX(), y = GetY(), w = GetWidth(), h = GetHeight();
    if (tab.view) {
        tab.view->MoveTo(x + 10, y + 22, true, true);
        tab.view->SetWidth(std::max(1, w - 52));
        tab.view->SetHeight(std::max(1, h - 53));
        tab.view->CreateSurface();
        // Keeps the lowest visible text in place: when the bar grows by 40, dy is -40 and a scroll
        // position of 100 becomes 60, so position plus height stays the same. It stops at 0 when
        // there is not enough text above.
        if (tab.view->GetLineHeight() > 0 && dy != 0)
            tab.view->SetScrollPos(std::max(0, tab.view->GetScrollPos() + dy));
        tab.view->Rebuild();
    }
    if (tab.scrollBar) {
        tab.scrollBar->MoveTo(x + w - 32, y + 22, true, true);
        tab.scrollBar->SetHeight(std::max(1, h - 53));
        // Read after Rebuild, because a new width wraps the text differently and changes the line
        // count.
        if (tab.view) {
            tab.scrollBar->SetRange(tab.view->GetLineCount(), tab.view->GetVisibleLines(), std::max(1, tab.view->GetLineHeight()), false);
            tab.scrollBar->SetFraction(tab.view->GetScrollFraction(), false);
        }
    }
}

// Places the parts that do not belong to a tab, from the bar's current position and size. It can
// run at any time, as it skips whatever is missing.
void ChatBar::LayOut()
{
    const int32_t x = GetX(), y = GetY(), w = GetWidth(), h = GetHeight();
    if (topStrip_) {
        topStrip_->MoveTo(x, y, true, true);
        topStrip_->SetWidth(w);
    }
    if (leftTile_) {
        leftTile_->MoveTo(x, y + kTopHeight, false);
        leftTile_->SetArea(Brisk::Rect {0, 0, kEdgeWidth, std::max(0, h - kTopHeight)});
    }
    if (rightTile_) {
        rightTile_->MoveTo(x + w - kEdgeWidth, y + kTopHeight, false);
        rightTile_->SetArea(Brisk::Rect {0, 0, kEdgeWidth, std::max(0, h - kTopHeight)});
    }
    if (minimiseButton_)
        minimiseButton_->MoveTo(x + w - 61, y + 4, true, true);
    if (maximiseButton_)
        maximiseButton_->MoveTo(x + w - 41, y + 4, true, true);
    if (backgroundButton_)
        backgroundButton_->MoveTo(x + w - 21, y + 3, true, true);
    if (entryDivider_) {
        entryDivider_->MoveTo(x, y + h - 32, true, true);
        entryDivider_->SetWidth(w);
    }
    if (entry_) {
        if (!setup_.compactPlacement)
            entry_->MoveTo(x + 10, y + h - 27, true, true);
        entry_->SetWidth(w - 20);
    }
    // The status bar sits directly above the chat bar, its top 18 pixels over the bar's own, so it
    // follows each change of height.
    if (statusBar_) {
        statusBar_->SetWidth(w - 2);
        statusBar_->MoveTo(x, y - kStatusHeight, true, true);
        statusBar_->SetChatBarWidth(w);
    }
}

// A negative height or width keeps the present one, and a negative tabIndex refits all tabs
// instead of one. The bottom edge stays at the screen's bottom: on a screen 768 high, going from
// 200 to 240 moves the top from 568 to 528 and gives a dy of -40.
void ChatBar::Resize(int32_t height, int32_t width, int32_t tabIndex)
{
    if (height < 0)
        height = GetHeight();
    if (width < 0)
        width = GetWidth();
    // Marked once here for the old area and again at the end for the new one; with only the
    // second, a shrinking bar would leave its old upper part on the screen.
    Invalidate();
    RedrawOverScreen();
    const int32_t oldY = GetY();
    const int32_t newY = setup_.screenHeight - height;
    const int32_t dx = 0;
    Wnd::MoveTo(GetX() + dx, newY, false, false);
    SetHeight(height);
    const int32_t dy = newY - oldY;
    // Comes before the tabs are placed, since they read the width back and SetWidth may have
    // clamped it.
    SetWidth(width);
    for (size_t i = 0; i < tabs_.size(); ++i)
        if (tabIndex < 0 || static_cast<int32_t>(i) == tabIndex)
            PlaceTab(tabs_[i], dy);
    // Only the height changes here: the buttons line up from the left edge, which does not move.
    for (Tab& tab : tabs_)
        if (tab.button)
            tab.button->MoveTo(tab.button->GetX(), newY + 4, true, true);
    LayOut();
    Invalidate();
    RedrawOverScreen();
}

void ChatBar::Minimise()
{
    // sizeState_ is 0 when minimised, 1 at normal size and 2 when maximised. The saved height is
    // left alone, so RestoreSize can return to it.
    sizeState_ = 0;
    Resize(kMinHeight, -1, -1);
}

void ChatBar::RestoreSize()
{
    sizeState_ = 1;
    // The height is the one SaveSize stored after the last drag, or the default when there are no
    // options.
    Resize(setup_.options ? setup_.options->chatBarHeight : kDefaultHeight, -1, -1);
}

void ChatBar::Maximise()
{
    sizeState_ = 2;
    Resize(MaxHeight(), -1, -1);
    if (setup_.collapseHardwareBar)
        setup_.collapseHardwareBar();
}

void ChatBar::ToggleBackground()
{
    backgroundSolid_ = !backgroundSolid_;
    if (setup_.options) {
        // Stored at once, as the constructor reads this flag to choose the background the next
        // time.
        setup_.options->chatBarFlag = backgroundSolid_;
        setup_.options->Store();
    }
    Invalidate();
}

// Runs at the end of a drag. Minimise and Maximise do not call it, so their heights do not replace
// the one the user chose.
void ChatBar::SaveSize()
{
    if (!setup_.options)
        return;
    setup_.options->chatBarHeight = GetHeight();
    setup_.options->chatBarWidth = GetWidth();
    setup_.options->Store();
}

void ChatBar::SetStatusBar(StatusBar* statusBar)
{
    // The bar keeps just the pointer; null detaches the status bar, and the methods using it test
    // for that.
    statusBar_ = statusBar;
    LayOut();
}

void ChatBar::ShowStatus(const std::string& text)
{
    if (statusBar_)
        statusBar_->ShowMessage(text, 0.0f, false, true, false);
}

// --- tabs

RichTextSprite* ChatBar::GetTabView(int32_t index) const
{
    // Null stands for a bad index as well as for a view that has closed, so callers such as
    // OnScroll can pass an index they have not checked.
    if (index < 0 || index >= static_cast<int32_t>(tabs_.size()))
        return nullptr;
    return tabs_[static_cast<size_t>(index)].view;
}

// Shows the new tab, then hides the old one. Choosing the current tab again only sets its parts as
// selected and shown once more, so a press on its toggle button cannot leave it deselected.
void ChatBar::SelectTab(int32_t index)
{
    if (index < 0 || index >= static_cast<int32_t>(tabs_.size()))
        return;
    const int32_t previous = currentTab_;
    currentTab_ = index;
    Tab& tab = tabs_[static_cast<size_t>(index)];
    if (tab.button)
        tab.button->SetSelected(true);
    if (tab.view)
        tab.view->SetHidden(false, true);
    if (tab.scrollBar)
        tab.scrollBar->SetHidden(false, true);
    if (previous != index) {
        Tab& old = tabs_[static_cast<size_t>(previous)];
        if (old.button)
            old.button->SetSelected(false);
        if (old.view)
            old.view->SetHidden(true, true);
        if (old.scrollBar)
            old.scrollBar->SetHidden(true, true);
        RefreshTabs();
    }
}

// Replaces a tab's filter and lines with saved ones. The old lines are cleared first, or the
// restored ones would be added below them.
void ChatBar::RestoreTab(int32_t index, int32_t filter, const std::vector<std::pair<std::string, int32_t>>& texts)
{
    if (index < 0 || index >= static_cast<int32_t>(tabs_.size()))
        return;
    Tab& tab = tabs_[static_cast<size_t>(index)];
    tab.filter = filter;
    tab.texts.clear();
    if (tab.view)
        tab.view->Clear(false);
    // Only the newest lines a tab may hold are laid out again.
    const size_t first = texts.size() > kMostTabLines ? texts.size() - kMostTabLines : 0;
    int32_t shown = 0;
    for (size_t i = first; i < texts.size(); ++i)
        AddToTab(index, texts[i].first, texts[i].second, shown);
}

void ChatBar::RefreshTabs()
{
    // Hidden tabs are rendered too, not just the current one.
    for (Tab& tab : tabs_)
        if (tab.view)
            tab.view->RenderText();
    Invalidate();
    RedrawOverScreen();
}

// Replaces each tab's button with a new one made from its label and builds its view again, both
// before and after the bar is attached.
void ChatBar::RebuildTabButtons()
{
    // Back to the left margin, because MakeTabButton would otherwise go on to the right of the old
    // row.
    nextTabX_ = 7;
    for (size_t i = 0; i < tabs_.size(); ++i) {
        Tab& tab = tabs_[i];
        if (tab.view) {
            tab.view->CreateSurface();
            tab.view->Rebuild();
        }
        ButtonWnd* old = tab.button;
        auto button = MakeTabButton(static_cast<int32_t>(i), tab.label);
        button->MoveTo(button->GetX(), GetY() + 4, false, false);
        // Set before the old button is closed, so that OnChildClosed, when told of the old one,
        // finds no match and does not clear the new pointer.
        tab.button = button.get();
        if (attached_) {
            if (old)
                old->Close();
            AttachChild(button.release(), kNextChildSlot, nullptr, false);
            continue;
        }
        // Not attached yet: the old button is still one of the parts waiting.
        auto waiting = std::find_if(unattached_.begin(), unattached_.end(), [old](const std::unique_ptr<Wnd>& part) { return part.get() == old; });
        // Swapped in place, which destroys the old button and keeps the order in which the parts
        // will be attached.
        if (waiting != unattached_.end())
            *waiting = std::move(button);
        else
            unattached_.push_back(std::move(button));
    }
    Invalidate();
    RedrawOverScreen();
}

// While a screen covers the view, the bar may be in another draw list than the main one. Its own
// Invalidate does not mark the main list then, so the area of the bar and its status bar is marked
// there as well.
void ChatBar::RedrawOverScreen()
{
    if (!setup_.isScreenOverView || !setup_.isScreenOverView())
        return;
    Brisk::DrawListClient* client = Brisk::ServiceSlot<Brisk::DrawListClient>::Get();
    Brisk::DrawList* main = client ? client->GetMainDrawList() : nullptr;
    if (!main || main == GetDrawList())
        return;
    main->Invalidate(GetBoundingRect());
    if (statusBar_)
        main->Invalidate(statusBar_->GetBoundingRect());
}

Brisk::Rect ChatBar::GetDockRect() const
{
    // Runs from the left side of the screen and down to its bottom, whatever the bar's own x and
    // height say.
    return Brisk::Rect {0, GetY(), GetWidth(), setup_.screenHeight};
}

void ChatBar::ScrollTabPage(bool down, int32_t tab)
{
    // A negative index means the current tab.
    if (tab < 0)
        tab = currentTab_;
    if (tab >= static_cast<int32_t>(tabs_.size()))
        return;
    Tab& target = tabs_[static_cast<size_t>(tab)];
    if (!target.scrollBar || !target.view)
        return;
    // The scroll bar works out the new place and the view copies its fraction, which keeps the two
    // in step.
    target.scrollBar->PageBy(down);
    target.view->SetScrollFraction(target.scrollBar->GetScrollFraction());
    target.view->RenderText();
}

bool ChatBar::IsTabAtBottom(int32_t index) const
{
    const RichTextSprite* view = GetTabView(index);
    if (!view)
        return false;
    // GetTabView has already checked the index, so the direct access is within range. Either the
    // view or its scroll bar being at the end is enough.
    const ScrollBarWnd* bar = tabs_[static_cast<size_t>(index)].scrollBar;
    return view->IsAtBottom() || (bar && bar->IsAtEnd());
}

// The size buttons move one step at a time: minimise goes from 2 to 1 to 0, maximise from 0 to 1
// to 2. At the last step the press does nothing but still counts as handled.
bool ChatBar::OnCommand(int32_t sender)
{
    switch (sender) {
    case kMinimiseId:
        if (sizeState_ == 1)
            Minimise();
        else if (sizeState_ == 2)
            RestoreSize();
        return true;
    case kMaximiseId:
        if (sizeState_ == 0)
            RestoreSize();
        else if (sizeState_ == 1)
            Maximise();
        return true;
    case kBackgroundId:
        ToggleBackground();
        return true;
    default:
        break;
    }
    // The upper bound follows the number of tabs: with five, kFirstTabId + 4 is the last id taken
    // here, and kFirstTabId + 2 selects "Chat".
    if (sender >= kFirstTabId && sender < kFirstTabId + static_cast<int32_t>(tabs_.size())) {
        SelectTab(sender - kFirstTabId);
        return true;
    }
    return Wnd::OnCommand(sender);
}

bool ChatBar::OnScroll(int32_t sender, float position, bool /*flag*/)
{
    // An id from elsewhere gives an index outside the tabs and so a null view; the notice is then
    // ignored but still reported as handled.
    const int32_t index = sender - kFirstScrollId;
    if (RichTextSprite* view = GetTabView(index)) {
        view->SetScrollFraction(position);
        view->RenderText();
    }
    return true;
}

// --- mouse

int32_t ChatBar::HitTestResize(int32_t x, int32_t y) const
{
    // The result is a set of bits that OnMouseMove tests: 1 changes the width, 2 the height, 3
    // both, 0 is no resize zone. For a bar at (0, 568) of 400 by 200, (100, 570) gives 2, (395,
    // 570) gives 3 and (395, 600) gives 1.
    const bool overTop = x >= GetX() && x < GetX() + GetWidth() && y >= GetY() && y < GetY() + kTopHeight;
    auto overRight = [&](int32_t py) {
        return x >= GetX() + GetWidth() - kEdgeWidth && x < GetX() + GetWidth() && py >= GetY() && py < GetY() + GetHeight();
    };
    const bool right = overRight(y) && !overTop;
    if (overTop && (overRight(y) || overRight(y + kTopHeight)))
        return 3;
    if (overTop)
        return 2;
    return right ? 1 : 0;
}

void ChatBar::BeginResize(int32_t x, int32_t y, int32_t mode)
{
    // With the capture, moves and the release still reach the bar when the pointer leaves it
    // during the drag.
    if (MouseCapture* captor = Brisk::ServiceSlot<MouseCapture>::Get())
        captor->SetCapture(this);
    dragLastX_ = dragStartX_ = x;
    dragLastY_ = y;
    dragStartWidth_ = GetWidth();
    resizeMode_ = mode;
}

bool ChatBar::OnLButtonDown(int32_t x, int32_t y)
{
    // The base class sees each press, even one the bar then handles itself; its answer counts only
    // if no case below applies.
    const bool base = Wnd::OnLButtonDown(x, y);
    // Tested before the entry and the text, so the edges win where areas overlap.
    if (const int32_t zone = HitTestResize(x, y)) {
        BeginResize(x, y, zone);
        return true;
    }
    if (EntryRect().Contains(x, y)) {
        if (!IsAlwaysFocused())
            SetEntryActive(true);
        return true;
    }
    // Over a solid background the text takes the press; without one the base class decides.
    if (const RichTextSprite* view = GetTabView(currentTab_); view && backgroundSolid_ && view->HitTest(x, y))
        return true;
    return base;
}

bool ChatBar::OnMouseMove(int32_t x, int32_t y)
{
    if (resizeMode_ != 0) {
        // A dragged bar counts as normal size, so both size buttons work from there.
        sizeState_ = 1;
        int32_t height = GetHeight(), width = GetWidth();
        if (y != dragLastY_ && (resizeMode_ & 2)) {
            // Screen y grows downwards, so moving up by 10 adds 10 to the height. Height goes by
            // steps from the last position, while width is measured from the start of the drag:
            // 400 wide, begun at x 396 and now at 420, gives 424.
            height = std::clamp(GetHeight() + dragLastY_ - y, kMinHeight, std::max(kMinHeight, MaxHeight()));
            dragLastY_ = y;
        }
        if (x != dragLastX_ && (resizeMode_ & 1)) {
            width = std::clamp(dragStartWidth_ + x - dragStartX_, kMinWidth, std::max(kMinWidth, MaxWidth()));
            dragLastX_ = x;
        }
        if (height != GetHeight() || width != GetWidth())
            Resize(height, width, -1);
        Invalidate();
    }
    const bool over = HitTest(x, y);
    if (over || resizeMode_ != 0) {
        static constexpr int32_t kCursors[] = {0, 4, 5, 6};
        // During a drag the zone it began in decides the cursor, even when the pointer has left
        // that zone. Zone 0 is filtered out, so the first table entry is never used.
        if (const int32_t zone = resizeMode_ != 0 ? resizeMode_ : HitTestResize(x, y); zone != 0)
            if (PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get())
                pointer->SetCursor(kCursors[zone], true, false);
    }
    if (resizeMode_ != 0)
        return true;
    // Without a solid background only the top strip and the entry hold on to the move; elsewhere
    // the base class gets it.
    if (over && (backgroundSolid_ || HitTestResize(x, y) == 2 || EntryRect().Contains(x, y)))
        return true;
    return Wnd::OnMouseMove(x, y);
}

bool ChatBar::OnLButtonUp(int32_t x, int32_t y)
{
    const bool base = Wnd::OnLButtonUp(x, y);
    if (resizeMode_ == 0)
        return base;
    // Cleared before the capture is released, so the drag is already over if the release calls
    // back into the bar.
    resizeMode_ = 0;
    if (MouseCapture* captor = Brisk::ServiceSlot<MouseCapture>::Get())
        captor->ReleaseCapture(this);
    SaveSize();
    return true;
}

// --- drawing

void ChatBar::Draw(const Brisk::Rect& clip)
{
    // The tiles take the whole screen as their clip: their visible part doubles as
    // their source offset.
    // A tile whose column the clip does not reach is left out (drawn, it would paint
    // its whole column), so a pass over a part of the bar does not paint the other edge.
    const Brisk::Rect screen {0, 0, setup_.screenWidth, setup_.screenHeight};
    auto reached = [&](const Brisk::TileSprite& tile) {
        const Brisk::Rect& area = tile.GetArea();
        const Brisk::Rect column {tile.GetX(), tile.GetY(), tile.GetX() + area.Width(), tile.GetY() + area.Height()};
        return Brisk::RectsOverlap(column, clip);
    };
    // Remembered for PostDraw, which must paint only the tiles laid out in this pass.
    leftTileDrawn_ = leftTile_ && leftTile_->GetFrameWidth() > 0 && reached(*leftTile_);
    rightTileDrawn_ = rightTile_ && rightTile_->GetFrameWidth() > 0 && reached(*rightTile_);
    if (leftTileDrawn_)
        leftTile_->Draw(screen);
    if (rightTileDrawn_)
        rightTile_->Draw(screen);
    if (backgroundSolid_) {
        Brisk::Rect area = GetRect();
        // Cut to the clip so that a partial pass does not fill the rest of the bar.
        area.ClipTo(clip);
        ChatDrawing::FillRect(area, kSolidBackground);
    }
}

// Paints the tiles that the last Draw marked, then the frame around the entry while the user is
// typing.
void ChatBar::PostDraw()
{
    if (leftTileDrawn_)
        leftTile_->PostDraw();
    if (rightTileDrawn_)
        rightTile_->PostDraw();
    if (IsTyping()) {
        const Brisk::Rect entry = EntryRect();
        // Two nested outlines: the inner one lies one pixel inside the outer on each side, which
        // gives a two-tone border.
        ChatDrawing::Outline(Brisk::Rect {entry.left - 2, entry.top, entry.right + 1, entry.bottom - 2}, kFocusOuter);
        ChatDrawing::Outline(Brisk::Rect {entry.left - 1, entry.top + 1, entry.right, entry.bottom - 3}, kFocusInner);
    }
}
