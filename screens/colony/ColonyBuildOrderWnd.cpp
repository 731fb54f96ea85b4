/*
 * Lets the player rearrange a colony's building queue in a window of its own and writes each move
 * into the colony's local record at once. Refresh turns the queue into keyed rows and
 * ApplyListToColony turns the rows back into the queue. Requests go out on saving and on closing,
 * not on each move. The colony pointer is not owned and is dropped when the colony-gone event
 * arrives.
 */
#include "screens/colony/ColonyBuildOrderWnd.h"

#include "game/colony/ClientColony.h"
#include "game/tables/GameTables.h"
#include "protocol/requests/ColonyRequests.h"
#include "screens/colony/BuildOrders.h"
#include "screens/colony/ColonyWnd.h"
#include "screens/colony/ReorderListWnd.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"
#include "ui/widgets/StretchWnd.h"

namespace {

constexpr uint32_t kTextColor = 0xC0B4B0;

std::unique_ptr<ButtonWnd> ColonyBuildOrderWndButton(int32_t x, int32_t y, int32_t size, const char* skin, int32_t id, const char* tooltip)
{
    auto button = std::make_unique<ButtonWnd>(x, y, size, size, skin, ButtonLook::kSkinSprite, false);
    button->SetID(id);
    if (tooltip)
        button->SetTooltip(tooltip, 0);
    return button;
}

}  // namespace

ColonyBuildOrderWnd::ColonyBuildOrderWnd(ClientColony* colony, int32_t x, int32_t y, int32_t width, int32_t height)
    : Wnd(x, y, width, height, -1.0)
    , colony_(colony)
{
    SetZ(kLayer, false);
    parts_.push_back(std::make_unique<StretchWnd>(x, y, width, height, "BluePlasma384", nullptr));
    parts_.push_back(std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = x, .y = y + 8, .width = width, .height = 48, .text = "Build Order", .fontName = "zarovuz bold", .fontSize = 28, .charWidth = -1, .color = kTextColor, .alignment = 1}));
    auto help = std::make_unique<RichTextSprite>(RichTextSpriteParams {
        .x = x + 16, .y = y + 56, .width = width - 32, .height = 64, .text = kHelp, .fontName = "vt100", .fontSize = 14, .charWidth = -1, .color = kTextColor});
    // The plain pointer is taken before the part moves into parts_, as the local owner is empty
    // afterwards. The list below is handled the same way.
    help_ = help.get();
    parts_.push_back(std::move(help));
    auto list = std::make_unique<ReorderListWnd>(x + 64, y + 128, width - 72, height - 144, ListWnd::Look {},
                                                 ListWnd::RowText {.fontName = "Courier", .color = 0xC7C7C7, .fontSize = 18, .rowHeight = 30});
    list_ = list.get();
    parts_.push_back(std::move(list));
    parts_.push_back(ColonyBuildOrderWndButton(x + 24, y + 144, 32, "BlueUpArrowButton32", kUpId,
                            "Swap the selected item's place in the list with the item above it."));
    parts_.push_back(ColonyBuildOrderWndButton(x + 24, y + 184, 32, "BlueDownArrowButton32", kDownId,
                            "Swap the selected item's place in the list with the item below it."));
    parts_.push_back(ColonyBuildOrderWndButton(x + 24, y + 264, 32, "BlueButtonSmallSave", kSaveId,
                            "Save this order. Set this list to be the remembered order that can be reloaded with the button below, "
                            "and also becomes the default for colonies you found."));
    parts_.push_back(ColonyBuildOrderWndButton(x + 24, y + 304, 32, "BlueButtonSmallLoad", kLoadId,
                            "Load the saved order. Press this button to re-use the order of buildings you last saved."));
    parts_.push_back(std::make_unique<ButtonWnd>(x + width - 32, y + 11, 24, 24, "BlueXButton36", ButtonLook::kSkinSprite, false));
    parts_.back()->SetID(kCloseId);
}

ColonyBuildOrderWnd::~ColonyBuildOrderWnd() = default;

// Passes ownership of the parts from parts_ to the window's children, in the order the constructor
// built them. Until then parts_ owns them and frees them if the window is never attached. The rows
// are filled last, once the list is a child.
void ColonyBuildOrderWnd::OnAttached()
{
    for (std::unique_ptr<Wnd>& part : parts_)
        AttachChild(part.release(), kNextChildSlot, nullptr, false);
    parts_.clear();
    Refresh();
}

// Forgets a closed child before the base class deals with it, so later commands find null and skip
// the widget instead of using a dead one.
void ColonyBuildOrderWnd::OnChildClosed(Wnd* child)
{
    if (child == list_)
        list_ = nullptr;
    if (child == help_)
        help_ = nullptr;
    Wnd::OnChildClosed(child);
}

// Rebuilds the rows from the colony's queue, keeping just the kinds that ListedKinds lets through.
// The kind is stored as the row's key, which is how the order is read back after rows have moved.
// Without a colony or a list it does nothing and answers false.
bool ColonyBuildOrderWnd::Refresh()
{
    if (!colony_ || !list_)
        return false;
    list_->RemoveAllItems();
    for (uint8_t kind : BuildOrders::ListedKinds(colony_->Data().buildQueue, colony_->Data().buildings, colony_->GetPlanetType()))
        list_->AddKeyedRow(BuildingName(kind), kind);
    list_->ScrollToItem(0);
    return list_->Refresh();
}

// Replaces the whole queue with the rows shown, so kinds that Refresh filtered out also leave the
// queue.
void ColonyBuildOrderWnd::ApplyListToColony()
{
    if (colony_ && list_)
        colony_->MutableData().buildQueue = list_->RowKeys();
}

// Adapts the remembered order to this colony. Merging first keeps buildings that are in the list
// but not in the saved order, normalizing then puts the planet type's own special building in
// place of another's, and the refresh comes last because it reads the queue just stored.
void ColonyBuildOrderWnd::LoadSavedOrder()
{
    if (!colony_)
        return;
    BuildOrders::Order order = list_ ? BuildOrders::MergeOrder(BuildOrders::SavedOrder(), list_->RowKeys()) : BuildOrders::SavedOrder();
    BuildOrders::NormalizeBuildOrder(order, colony_->GetPlanetType());
    colony_->MutableData().buildQueue = order;
    Refresh();
}

// The move buttons change the list first and then copy it to the colony; the reverse order would
// store the arrangement from before the move.
bool ColonyBuildOrderWnd::OnCommand(int32_t sender)
{
    auto say = [this](const char* text) {
        if (help_) {
            help_->SetText(text, false);
            help_->Invalidate();
        }
    };
    switch (sender) {
    case kUpId:
        if (list_)
            list_->MoveSelectedUp();
        ApplyListToColony();
        return true;
    case kDownId:
        if (list_)
            list_->MoveSelectedDown();
        ApplyListToColony();
        return true;
    case kSaveId:
        // Without a list the order remembered earlier stays in place and is the one sent.
        if (list_)
            BuildOrders::SavedOrder() = list_->RowKeys();
        say("Order saved.");
        ColonyRequests::SendGameAction(kSavedOrderAction, 0, 0, false, 0, BuildOrders::SavedOrder());
        return true;
    case kLoadId:
        LoadSavedOrder();
        say("The saved order has been loaded.");
        return true;
    case kCloseId: {
        // The queue is copied before Close, which may end the window's life; after it just this
        // local copy is used and no member is touched. If the colony is gone, an empty order is
        // sent.
        const BuildOrders::Order order = colony_ ? colony_->Data().buildQueue : BuildOrders::Order {};
        Close();
        ColonyRequests::SendGameAction(kColonyOrderAction, 0, 0, false, 0, order);
        return true;
    }
    default:
        return false;
    }
}

bool ColonyBuildOrderWnd::OnClientEvent(int32_t event)
{
    // After this the move, load and close commands still work, since each checks the pointer
    // before using it.
    if (event == ColonyWnd::kColonyGoneEvent)
        colony_ = nullptr;
    return false;
}
