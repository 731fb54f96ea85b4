/*
 * Runs a three-column pull-down menu: pointer, button and Esc events change which parts show, and
 * the drawing methods paint from that state. Moving into the strip or pressing Esc expands it, a
 * press on a title picks the open column, and a release over an entry passes through ItemAt to
 * Act, which calls the owner's action or sends a request. shown_, latched_ and openMenu_ are
 * separate: collapsing the strip leaves openMenu_ as it was, so callers that want both closed use
 * Dismiss. The owner's state is asked for afresh whenever text is shown or an entry acts.
 */
#include "hud/panels/MenuWnd.h"

#include "engine/core/ServiceSlot.h"
#include "engine/core/StringUtil.h"
#include "engine/draw/DrawList.h"
#include "engine/draw/DrawListClient.h"
#include "engine/draw/Sprite.h"
#include "protocol/requests/CommunityRequests.h"
#include "ui/PointerState.h"
#include "ui/WndHelpers.h"
#include "ui/text/RichTextSprite.h"

namespace {

// Indexed by the Menu enum, so the order must stay Game, Computer, Orders; the same index times
// kColumnWidth gives the column's left edge.
constexpr const char* kTitleNames[3] = {"PulldownMenuTitleGame", "PulldownMenuTitleComputer", "PulldownMenuTitleOrders"};
constexpr int32_t kMenuAreaHeight = 144;

bool Over(const Brisk::Sprite& sprite, int32_t x, int32_t y)
{
    return Brisk::Rect{sprite.GetX(), sprite.GetY(), sprite.GetX() + sprite.GetFrameWidth(), sprite.GetY() + sprite.GetFrameHeight()}
        .Contains(x, y);
}

void PointerCursor()
{
    if (PointerState* pointer = Brisk::ServiceSlot<PointerState>::Get())
        pointer->SetCursor(0, true, false);
}

}  // namespace

const char* MenuActionName(MenuAction action)
{
    switch (action) {
    case MenuAction::Options: return "Options";
    case MenuAction::WhoIsOnline: return "WhoIsOnline";
    case MenuAction::Rankings: return "Rankings";
    case MenuAction::Corporations: return "Corporations";
    case MenuAction::BlitzSummary: return "BlitzSummary";
    case MenuAction::GalaxyInfo: return "GalaxyInfo";
    case MenuAction::LogOut: return "LogOut";
    case MenuAction::Lorevault: return "Lorevault";
    case MenuAction::GalaxyMap: return "GalaxyMap";
    case MenuAction::Holdings: return "Holdings";
    case MenuAction::Personal: return "Personal";
    case MenuAction::ShipStatus: return "ShipStatus";
    case MenuAction::Mail: return "Mail";
    case MenuAction::News: return "News";
    case MenuAction::Jettison: return "Jettison";
    case MenuAction::AdmiralsClub: return "AdmiralsClub";
    }
    return "?";
}

MenuWnd::MenuWnd(const MenuWndSetup& setup) : setup_(setup)
{
    BuildMenus();
    for (int32_t menu = 0; menu < 3; ++menu) {
        titles_[menu] = std::make_unique<Brisk::Sprite>(true);
        ApplyNamedSprite(*titles_[menu], kTitleNames[menu]);
        // Frame 1 is the normal look and frame 0 the one under the pointer, for titles and entry
        // rows alike.
        titles_[menu]->SetFrame(1);
        titles_[menu]->SetX(kColumnWidth * menu);
        titles_[menu]->SetY(0);
    }
    itemBack_ = std::make_unique<Brisk::Sprite>(true);
    ApplyNamedSprite(*itemBack_, "PulldownMenuItem");
    itemText_ = std::make_unique<RichTextSprite>(RichTextSpriteParams{.width = kColumnWidth,
                                                                       .height = kItemHeight,
                                                                       .text = "MENU ITEM",
                                                                       .fontName = "Courier",
                                                                       .fontSize = 20,
                                                                       .color = 0xC7C7C7,
                                                                       .alignment = 1,
                                                                       .shadowDepth = 2,
                                                                       .systemMemory = true});
    // PostDraw receives no clip rectangle, so the entry rows are drawn against the whole screen.
    clipRect_ = Brisk::Rect{0, 0, UiScreenWidth(), UiScreenHeight()};
    MoveTo(0, 0, false);
    SetWidth(kWidth);
    SetHeight(kCollapsedHeight);
    SetZ(kLayer, false);
}

MenuWnd::~MenuWnd() = default;

// Act picks its action by position in these lists, so reordering or inserting an entry here needs
// the same change there. "Missions" goes last, at index 5, so the other Computer entries keep
// their numbers when it is absent.
void MenuWnd::BuildMenus()
{
    items_[kGame] = {"Options", "Who's Online", "Rankings", "Corporations", "Galaxy Info", "Exit (Log Out)"};
    items_[kComputer] = {"Lorevault", "Galaxy Map", "Holdings", "Personal", "Ship Status"};
    if (setup_.newAccount)
        items_[kComputer].push_back("Missions");
    items_[kOrders] = {"Scan", "Mail", "News", "Jettison", "Admirals Club"};
}

const std::vector<std::string>& MenuWnd::Items(int32_t menu) const
{
    static const std::vector<std::string> none;
    return menu >= 0 && menu < 3 ? items_[menu] : none;
}

// Replaces the text only; the item keeps its index, and Act makes its own Blitzkrieg check for
// entry 3 of the Game menu. An index outside the list gives an empty string.
std::string MenuWnd::ShownText(int32_t menu, int32_t index) const
{
    const std::vector<std::string>& items = Items(menu);
    if (index < 0 || index >= static_cast<int32_t>(items.size()))
        return {};
    const MenuState state = State();
    if (menu == kGame && index == 3 && state.blitzkriegGalaxy)
        return "Blitz Summary";
    if (state.subscriberPoints && Brisk::EqualsNoCase(items[index], "Admirals Club"))
        return "Subscriber Pts";
    return items[index];
}

void MenuWnd::InvalidateMenuArea()
{
    const Brisk::Rect area{0, 0, kWidth, kMenuAreaHeight};
    if (Brisk::DrawList* own = GetDrawList())
        own->Invalidate(area);
    // The main draw list is marked too when it is a different list, so what lies under the menu
    // there is repainted as well.
    if (Brisk::DrawListClient* client = Brisk::ServiceSlot<Brisk::DrawListClient>::Get())
        if (Brisk::DrawList* main = client->GetMainDrawList(); main && main != GetDrawList())
            main->Invalidate(area);
}

// The height set here is also the strip that OnMouseMove tests, 2 pixels collapsed and 24
// expanded. Expanding restarts the hide timer, so an earlier latch leaves no time behind.
void MenuWnd::SetCollapsed(bool collapse)
{
    if (collapse) {
        shown_ = false;
        InvalidateMenuArea();
        SetHeight(kCollapsedHeight);
    } else {
        shown_ = true;
        SetHeight(kItemHeight);
        hideTimer_ = 0.0;
    }
}

void MenuWnd::OpenMenu(int32_t index)
{
    openMenu_ = index;
    InvalidateMenuArea();
}

// Row 0 starts below the title row. With Computer open, the point (300, 60) lies in the column
// from 224 to 447, and (60 - 24) / 24 gives 1, "Galaxy Map". The check on y comes before the
// division, since a small negative difference would round to 0 and hit the first row.
int32_t MenuWnd::ItemAt(int32_t x, int32_t y) const
{
    if (openMenu_ < 0 || openMenu_ > 2)
        return -1;
    const int32_t left = kColumnWidth * openMenu_;
    if (x < left || x >= left + kColumnWidth || y < kItemHeight)
        return -1;
    const int32_t index = (y - kItemHeight) / kItemHeight;
    return index < static_cast<int32_t>(items_[openMenu_].size()) ? index : -1;
}

void MenuWnd::Dismiss()
{
    latched_ = false;
    hoverItem_ = -1;
    if (openMenu_ != kNoMenu)
        OpenMenu(kNoMenu);
    if (shown_)
        SetCollapsed(true);
}

// The first Esc shows the strip and a second one, while it still shows, asks for the log-out
// screen. The latch keeps the strip up without the pointer until Tick times it out.
bool MenuWnd::OnEscape()
{
    if (shown_) {
        Send(MenuAction::LogOut);
    } else {
        SetCollapsed(false);
        latched_ = true;
    }
    return true;
}

// Hits follow the size of each title's sprite frame, not the fixed column width. If frames
// overlap, the first in this order wins.
int32_t MenuWnd::TitleAt(int32_t x, int32_t y) const
{
    for (int32_t menu : {kGame, kOrders, kComputer})
        if (Over(*titles_[menu], x, y))
            return menu;
    return kNoMenu;
}

void MenuWnd::Send(MenuAction action)
{
    if (setup_.action)
        setup_.action(action);
    else
        Brisk::LogNotHandled("MenuWnd", MenuActionName(action));
}

// Indexes follow the lists in BuildMenus, and one without a case does nothing. In a Blitzkrieg
// galaxy, Game entry 3 sends BlitzSummary instead of Corporations.
void MenuWnd::Act(int32_t menu, int32_t item)
{
    static constexpr MenuAction kGameActions[] = {MenuAction::Options,      MenuAction::WhoIsOnline, MenuAction::Rankings,
                                                  MenuAction::Corporations, MenuAction::GalaxyInfo,  MenuAction::LogOut};
    const MenuState state = State();
    if (menu == kGame) {
        if (item == 3 && state.blitzkriegGalaxy)
            Send(MenuAction::BlitzSummary);
        else if (item >= 0 && item < 6)
            Send(kGameActions[item]);
    } else if (menu == kComputer) {
        switch (item) {
        case 0: Send(MenuAction::Lorevault); break;
        case 1:
            if (state.galaxyLoginAccepted)
                Send(MenuAction::GalaxyMap);
            break;
        case 2: Send(MenuAction::Holdings); break;
        case 3: Send(MenuAction::Personal); break;
        case 4: Send(MenuAction::ShipStatus); break;
        case 5: CommunityRequests::SendMissionListRequest(); break;
        default: break;
        }
    } else if (menu == kOrders) {
        switch (item) {
        case 0: CommunityRequests::SendScanRequest(); break;
        case 1: Send(MenuAction::Mail); break;
        case 2: Send(MenuAction::News); break;
        case 3: Send(MenuAction::Jettison); break;
        case 4: Send(MenuAction::AdmiralsClub); break;
        default: break;
        }
    }
}

bool MenuWnd::OnLButtonUp(int32_t x, int32_t y)
{
    const int32_t item = ItemAt(x, y);
    // Read before Act runs, because an owner that opens a screen may call Dismiss, which resets
    // openMenu_.
    const int32_t menu = openMenu_;
    bool result = true;
    const bool acted = menu != kNoMenu && item >= 0;
    if (acted) {
        Act(menu, item);
    } else {
        result = false;
        if (item < 0) {
            // A release on a title ends the press that opened its menu, so the menu stays up. A
            // release anywhere else off the entries closes it and returns false.
            if (shown_ && TitleAt(x, y) != kNoMenu) {
                result = true;
            } else {
                OpenMenu(kNoMenu);
                shown_ = false;
            }
        }
    }
    if (acted) {
        OpenMenu(kNoMenu);
        shown_ = false;
    }
    return result;
}

bool MenuWnd::OnLButtonDown(int32_t x, int32_t y)
{
    if (!shown_)
        return ItemAt(x, y) >= 0;
    const int32_t title = TitleAt(x, y);
    if (title != kNoMenu) {
        if (title != openMenu_)
            OpenMenu(title);
        return true;
    }
    return ItemAt(x, y) >= 0;
}

// IsMouseOver remembers the last side of the strip's edge, so enter and leave run once per
// crossing, not at each move. Outside the strip, the move goes on to titles and entries if the
// strip is still shown after the leave.
bool MenuWnd::OnMouseMove(int32_t x, int32_t y)
{
    const bool inStrip = x >= GetX() && x < GetX() + GetWidth() && y >= GetY() && y < GetY() + GetHeight();
    if (inStrip) {
        if (!IsMouseOver())
            OnMouseEnter(x, y);
        return true;
    }
    if (IsMouseOver())
        OnPointerLeave(x, y, false);
    if (!shown_)
        return false;
    for (int32_t menu : {kGame, kOrders, kComputer}) {
        Brisk::Sprite& title = *titles_[menu];
        if (Over(title, x, y)) {
            title.SetFrame(0);
            PointerCursor();
            // Moving onto another title switches menus only when one is already open; the first
            // needs a press.
            if (openMenu_ != kNoMenu && openMenu_ != menu)
                OpenMenu(menu);
        } else {
            title.SetFrame(1);
        }
    }
    hoverItem_ = ItemAt(x, y);
    if (hoverItem_ >= 0)
        PointerCursor();
    return hoverItem_ >= 0;
}

// Clears the latch, so the pointer takes over from the Esc timer and leaving the strip can
// collapse it again.
bool MenuWnd::OnMouseEnter(int32_t x, int32_t y)
{
    Wnd::OnMouseEnter(x, y);
    SetMouseOver(true);
    SetCollapsed(false);
    latched_ = false;
    return false;
}

bool MenuWnd::OnPointerLeave(int32_t x, int32_t y, bool force)
{
    Wnd::OnMouseLeave(x, y);
    SetMouseOver(false);
    // An open menu holds the strip up so the pointer can travel down to its entries. force
    // overrides that, but not the latch.
    if ((openMenu_ == kNoMenu || force) && !latched_)
        SetCollapsed(true);
    return false;
}

// Counts only while the strip is latched. The limit must be passed, not just reached: with ticks
// of 0.5 s, the twelfth brings 6.0 and the thirteenth collapses it.
void MenuWnd::Tick(double seconds)
{
    if (!shown_ || !latched_)
        return;
    hideTimer_ += seconds;
    if (hideTimer_ > kLatchSeconds)
        SetCollapsed(true);
}

void MenuWnd::Draw(const Brisk::Rect& clip)
{
    if (!shown_)
        return;
    for (auto& title : titles_)
        title->Draw(clip);
}

void MenuWnd::PostDraw()
{
    if (!shown_)
        return;
    for (auto& title : titles_)
        title->PostDraw();
    if (openMenu_ < 0 || openMenu_ > 2)
        return;
    for (int32_t index = 0; index < static_cast<int32_t>(items_[openMenu_].size()); ++index)
        DrawItem(kColumnWidth * openMenu_, index, ShownText(openMenu_, index));
}

// One background sprite and one text sprite serve all rows, so each row must be fully drawn before
// the next moves them. Row 2 has its background at y 72 and its text a pixel lower, at 73.
void MenuWnd::DrawItem(int32_t columnX, int32_t index, const std::string& text)
{
    itemBack_->SetFrame(index == hoverItem_ ? 0 : 1);
    itemBack_->SetX(columnX);
    itemBack_->SetY(kItemHeight * index + kItemHeight);
    itemBack_->Draw(clipRect_);
    itemBack_->PostDraw();
    itemText_->SetText(text.substr(0, 255), false);
    itemText_->MoveTo(columnX, kItemHeight * index + kItemHeight + 1, false);
    itemText_->Draw(clipRect_);
    itemText_->PostDraw();
}
