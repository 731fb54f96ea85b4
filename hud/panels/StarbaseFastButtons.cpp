/*
 * Turns a button index into a label, a tooltip and the orders behind it. The two text getters read
 * one table, while DoAction switches on the same index and places its orders through Buy,
 * SendPurchase and Leave, with the launch as the last step.
 */
#include "hud/panels/StarbaseFastButtons.h"

#include "protocol/requests/TradeRequests.h"

namespace {

struct StarbaseFastButtonsRow {
    const char* label;
    const char* tooltip;
};
// A row's position is the button index, and DoAction's case numbers follow the same order. Moving
// or adding a row therefore means changing the switch too, or a button would do something other
// than its text says.
constexpr StarbaseFastButtonsRow kStarbaseFastButtonsRows[] = {
    {"Shields", "[F1] Buy as many shields as you can afford."},
    {"Shields, Exit", "[F2] Buy maximum shields and launch to space."},
    {"Shields, Missiles", "[F3] Buy maximum shields, followed by as many missiles as you can afford."},
    {"Shields, Missiles, Exit", "[F4] Buy maximum shields, maximum missiles, and launch to space."},
    {"Defenses", "[F5] Buy laser cannons or flak cannons."},
    {"Quick Re-Ship", "[F6] Buy items at shipyards according to the merchant's recommendations to quickly outfit your whole ship."},
    {"Quick Re-Ship, Exit",
     "[F7] Buy items at shipyards according to the merchant's recommendations to outfit your ship and immediately launch to space."},
};
constexpr int32_t kStarbaseFastButtonsRowCount = static_cast<int32_t>(sizeof kStarbaseFastButtonsRows / sizeof kStarbaseFastButtonsRows[0]);
constexpr int32_t kStarbaseFastButtonsShield = 9, kNuke = 1, kNegotiator = 2, kLaserCannon = 8, kFlakCannon = 7;
// The trade request's kind that buys the merchant's recommended outfit.
constexpr auto kStarbaseQuickReship = static_cast<TradeRequests::TradeKind>(3);

}  // namespace

StarbaseFastButtons::StarbaseFastButtons(const FastButtonsSetup& setup) : PortFastButtons(setup)
{
    SetSkipFirstEnterKeyUp(true);
}

std::string StarbaseFastButtons::GetLabel(int32_t index) const
{
    // The bounds are tested before the table is read, so -1 or 7 gives the fallback text; with
    // seven rows the last valid index is 6.
    return index >= 0 && index < kStarbaseFastButtonsRowCount ? kStarbaseFastButtonsRows[index].label : "unknown";
}

std::string StarbaseFastButtons::GetTooltip(int32_t index) const
{
    return index >= 0 && index < kStarbaseFastButtonsRowCount ? kStarbaseFastButtonsRows[index].tooltip : "unknown tooltip 32";
}

void StarbaseFastButtons::DoAction(int32_t index)
{
    switch (index) {
    case 0: Buy(kStarbaseFastButtonsShield); break;
    case 1: Buy(kStarbaseFastButtonsShield); Leave(); break;
    // Shields are ordered ahead of the missiles, which are meant to take only the money left over.
    case 2: Buy(kStarbaseFastButtonsShield); Buy(kNuke); Buy(kNegotiator); break;
    case 3: Buy(kStarbaseFastButtonsShield); Buy(kNuke); Buy(kNegotiator); Leave(); break;
    case 4: Buy(kLaserCannon); Buy(kFlakCannon); break;
    case 5: SendPurchase(kStarbaseQuickReship, 0, 1); break;
    case 6: SendPurchase(kStarbaseQuickReship, 0, 1); Leave(); break;
    default: break;
    }
}
