/*
 * Makes three small buttons in the constructor, passes them to the child list on attachment, and
 * turns their clicks into calls on the parent colony screen. Until attachment a button is held by
 * its unique_ptr; afterwards a raw pointer reaches it, and OnChildClosed clears that pointer.
 * FillDescription adds the text separately, from the kind given at construction. The colony
 * reference is dropped when the colony-gone event arrives.
 */
#include "screens/colony/GenericBuildingWnd.h"

#include "engine/core/Log.h"
#include "engine/core/ServiceSlot.h"
#include "game/colony/ClientColony.h"
#include "screens/colony/ColonySurfaceRules.h"
#include "screens/colony/ColonyWnd.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"

namespace {

constexpr uint32_t kGenericBuildingWndTextColor = 0xC0B4B0;

std::unique_ptr<ButtonWnd> SmallButton(int32_t x, const std::string& label, int32_t labelKind, int32_t id)
{
    auto button = std::make_unique<ButtonWnd>(x, 84, 36, 36,
                                              ButtonLook {.skinName = "BlueButtonSmall",
                                                          .label = label,
                                                          .labelKind = labelKind,
                                                          .fontSize = 20,
                                                          .fontName = "Courier"});
    button->SetID(id);
    return button;
}

}  // namespace

GenericBuildingWnd::GenericBuildingWnd(const ColonyScreenSetup& setup, const std::string& title, int kind, ClientColony* colony)
    : InterfaceScreen(title, kBorderMap, true, false)
    , setup_(setup)
    , colony_(colony)
    , kind_(kind)
{
    ownBiodome_ = SmallButton(599, "B", ButtonLook::kLabelText, kBiodomeId);
    ownRefinery_ = SmallButton(639, "R", ButtonLook::kLabelText, kRefineryId);
    ownSell_ = SmallButton(679, "CashIconSmall", ButtonLook::kLabelIcon, kSellId);
    ownSell_->SetTooltip("Sell this building for cash", 0);
    if (!colony_ || !colony_->HasBuilding(0))
        ownRefinery_->Hide();
}

// Defaulted here because the header only forward-declares ButtonWnd, and the unique_ptr members
// need the complete type to delete a button that was not attached.
GenericBuildingWnd::~GenericBuildingWnd() = default;

void GenericBuildingWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    auto attach = [this](std::unique_ptr<ButtonWnd>& own, ButtonWnd*& part, const char* tooltip) {
        // The pointer is empty after the first attachment, so a second call adds no button twice.
        if (!own)
            return;
        part = own.release();
        AttachChild(part, kNextChildSlot, nullptr, false);
        part->SetTooltip(tooltip, 0);
    };
    attach(ownBiodome_, biodome_, "Go to Biodome Management");
    attach(ownRefinery_, refinery_, "Go to Refinery");
    // Replaces the tooltip the constructor gave this button.
    attach(ownSell_, sell_, "Sell this building");
}

void GenericBuildingWnd::FillDescription(const std::function<std::string(int32_t page)>& pageText)
{
    // Kind -1 gets no description at all, and a second call keeps the existing sprite instead of
    // laying another over it.
    if (kind_ == -1 || description_)
        return;
    description_ = new RichTextSprite(RichTextSpriteParams {.x = 114,
                                                            .y = 146,
                                                            .width = 712,
                                                            .height = 448,
                                                            .fontName = "Courier",
                                                            .fontSize = 18,
                                                            .charWidth = -1,
                                                            .color = kGenericBuildingWndTextColor});
    AttachChild(description_, kNextChildSlot, nullptr, false);
    // A negative page leaves the sprite without text; page 0 is a valid page.
    const int page = ColonySurfaceRules::DescriptionPage(kind_);
    if (page >= 0 && pageText)
        description_->SetText(pageText(page), false);
    else if (page >= 0)
        Brisk::LogNotHandled("LorevaultPages", ("PageText " + std::to_string(page)).c_str());
    description_->RenderText();
}

ColonyWnd* GenericBuildingWnd::ColonyScreen() const
{
    // The cast gives null both without a parent and with a parent of another type.
    return dynamic_cast<ColonyWnd*>(GetParentWnd());
}

bool GenericBuildingWnd::OnCommand(int32_t sender)
{
    if (sender != kBiodomeId && sender != kRefineryId && sender != kSellId)
        return InterfaceScreen::OnCommand(sender);
    ColonyWnd* colony = ColonyScreen();
    // The click counts as handled even when there is no colony screen to act on it.
    if (!colony)
        return true;
    switch (sender) {
    case kBiodomeId:
        // After this call only the local pointer and constants are used, so the request does not
        // depend on this screen's own members still being there.
        colony->CloseBuildingScreens();
        colony->RequestBuildingScreen(ColonyWnd::Building::Biodome, 0, true);
        break;
    case kRefineryId:
        colony->CloseBuildingScreens();
        colony->RequestBuildingScreen(ColonyWnd::Building::Refinery, 0, true);
        break;
    default:
        colony->ConfirmSaleFromBuilding(kind_);
        break;
    }
    return true;
}

void GenericBuildingWnd::OnChildClosed(Wnd* child)
{
    if (child == biodome_)
        biodome_ = nullptr;
    if (child == refinery_)
        refinery_ = nullptr;
    if (child == sell_)
        sell_ = nullptr;
    if (child == description_)
        description_ = nullptr;
    InterfaceScreen::OnChildClosed(child);
}

bool GenericBuildingWnd::OnClientEvent(int32_t event)
{
    // The event is noted here but still reported as unhandled.
    if (event == ColonyWnd::kColonyGoneEvent)
        colony_ = nullptr;
    return false;
}
