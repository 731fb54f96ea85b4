/*
 * Keeps a column of buttons that buy fixed goods and can leave afterwards, each reachable by click
 * or by key. Each button carries its action index and key code packed in its data; OnCommand and
 * OnKeyUp unpack the index and pass it to DoAction, which sends the purchases and then calls the
 * owner's leave hook. UpdateAllButtons must be called to create the buttons, before or after the
 * column is attached, as CreateButton and OnAttached between them attach each one.
 */
#include "hud/panels/PortFastButtons.h"

#include "engine/gfx/ScreenLayout.h"
#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"
#include "protocol/requests/TradeRequests.h"

#include <vector>

namespace {

constexpr int32_t kFirstButtonId = 0x1B00;

struct PortButtonRow {
    const char* label;
    const char* tooltip;
};
// The position of a row is its action index: it must match the cases in DoAction, and it also sets
// the button's id and key. GetTooltip treats row 6 specially.
constexpr PortButtonRow kPortRows[] = {
    {"Shields", "Buy maximum shields (F1 key)"},
    {"Shields, Exit", "Buy maximum shields and leave (F2 key)"},
    {"Shields, Missiles", "Buy max shields and max missiles (F3 key)"},
    {"Shields, Missiles, Exit", "Buy max shields, max missiles, and leave (F4 key)"},
    {"Missiles", "Buy maximum missiles (F5 key)"},
    {"Missiles, Exit", "Buy maximum missiles and leave (F6 key)"},
    {"Last Resource, Exit", "Buy maximum amount of last resource bought (F7 key)"},
};
constexpr int32_t kPortRowCount = static_cast<int32_t>(sizeof kPortRows / sizeof kPortRows[0]);
constexpr int32_t kShield = 9;
// The item code bought by the rows labelled "Missiles".
constexpr int32_t kNegotiator = 2;

}  // namespace

PortFastButtons::PortFastButtons(const FastButtonsSetup& setup) : setup_(setup)
{
}

PortFastButtons::~PortFastButtons()
{
    // Buttons never attached are still this column's own.
    for (ButtonWnd* button : buttons_)
        if (button->GetParent() != this)
            delete button;
}

void PortFastButtons::OnChildClosed(Wnd* child)
{
    // Drops the pointer so that the key and command loops and the destructor no longer touch the
    // closed button.
    std::erase(buttons_, child);
}

std::string PortFastButtons::GetLabel(int32_t index) const
{
    return index >= 0 && index < kPortRowCount ? kPortRows[index].label : "unknown";
}

std::string PortFastButtons::GetTooltip(int32_t index) const
{
    if (index < 0 || index >= kPortRowCount)
        return "unknown function";
    std::string text = kPortRows[index].tooltip;
    if (index == 6) {
        const int32_t item = setup_.lastPurchase ? setup_.lastPurchase() : kUnknownPurchase;
        // With an abbreviation of "Ore" the tooltip ends in "(F7 key) (Ore)"; without the hook the
        // brackets stay empty.
        text += " (" + (setup_.cargoAbbreviation ? setup_.cargoAbbreviation(item) : std::string()) + ")";
    }
    return text;
}

void PortFastButtons::Buy(int32_t item) const
{
    SendPurchase(TradeRequests::TradeKind::Buy, item, -1);
}

void PortFastButtons::SendPurchase(TradeRequests::TradeKind kind, int32_t item, int32_t amount)
{
    // Keeps the low 16 bits, so an item of -1 would become 65535. The code is recorded when the
    // request is sent, without waiting for an answer.
    const uint16_t code = static_cast<uint16_t>(item);
    if (ClientCharacter* player = World::PlayerCharacter())
        player->SetLastPurchase(code);
    TradeRequests::SendTradeRequest(kind, code, amount, 0);
}

void PortFastButtons::Leave() const
{
    if (setup_.leave)
        setup_.leave();
}

// Purchases go out before Leave. Rows 2 and 3 buy item 9 and then item 2, so 2 is what remains
// recorded as the last purchase.
void PortFastButtons::DoAction(int32_t index)
{
    switch (index) {
    case 0: Buy(kShield); break;
    case 1: Buy(kShield); Leave(); break;
    case 2: Buy(kShield); Buy(kNegotiator); break;
    case 3: Buy(kShield); Buy(kNegotiator); Leave(); break;
    case 4: Buy(kNegotiator); break;
    case 5: Buy(kNegotiator); Leave(); break;
    case 6:
        Buy(setup_.lastPurchase ? setup_.lastPurchase() : kUnknownPurchase);
        Leave();
        break;
    default: break;
    }
}

void PortFastButtons::UpdateAllButtons()
{
    // Starts at the number of buttons already held, so a repeated call adds just the missing ones.
    for (int32_t index = static_cast<int32_t>(buttons_.size()); index < GetCount(); ++index)
        CreateButton(index);
}

void PortFastButtons::CreateButton(int32_t index)
{
    const Brisk::ScreenLayout& layout = Brisk::GlobalScreenLayout();
    ButtonLook look;
    look.skinName = "BlueButtonLarge";
    look.skinKind = ButtonLook::kSkinFrame;
    look.label = GetLabel(index);
    look.labelKind = ButtonLook::kLabelText;
    look.fontName = "vt100";
    look.fontSize = 8;
    look.labelInsetX = 0;
    look.labelInsetY = 6;
    const int32_t made = static_cast<int32_t>(buttons_.size());
    auto* button = new ButtonWnd(layout.ScaleX(884), layout.ScaleY(GetTopY() + 16 * made), layout.ScaleX(140), layout.ScaleY(16), look);
    button->SetID(kFirstButtonId + index);
    // The high half holds the action index and the low half the key, so the key code must fit in
    // 16 bits. Index 2 is stored as 0x20000 plus its key, and shifting right by 16 gives 2 back.
    button->SetData(index << 16 | (kFirstKey + index));
    button->SetTooltip(GetTooltip(index).c_str(), 0);
    buttons_.push_back(button);
    // Without a draw list the button stays unattached and owned by this column until OnAttached
    // takes it in.
    if (GetDrawList())
        AttachChild(button, kNextChildSlot, nullptr, false);
}

ButtonWnd* PortFastButtons::GetButton(int32_t index) const
{
    return index >= 0 && index < static_cast<int32_t>(buttons_.size()) ? buttons_[index] : nullptr;
}

void PortFastButtons::SetButtonState(int32_t index, bool hidden)
{
    if (ButtonWnd* button = GetButton(index))
        button->SetHidden(hidden, true);
}

void PortFastButtons::SetButtonLabel(int32_t index, const std::string& text)
{
    if (ButtonWnd* button = GetButton(index))
        button->SetText(text);
}

void PortFastButtons::OnAttached()
{
    for (ButtonWnd* button : buttons_) {
        // Skips buttons that CreateButton has already attached.
        if (button->GetParent() != this)
            AttachChild(button, kNextChildSlot, nullptr, false);
        button->SetSkinBitmapMode(154);
    }
}

bool PortFastButtons::OnCommand(int32_t id)
{
    for (ButtonWnd* button : buttons_) {
        if (button->GetID() == id) {
            DoAction(button->GetData() >> 16);
            return true;
        }
    }
    return false;
}

// Only notes the key and claims it; the action waits for the release in OnKeyUp.
bool PortFastButtons::OnKeyDown(int32_t key)
{
    for (ButtonWnd* button : buttons_) {
        if ((button->GetData() & 0xFFFF) == key) {
            lastKeyDown_ = key;
            return true;
        }
    }
    return false;
}

bool PortFastButtons::OnKeyUp(int32_t key)
{
    // While keys are being bound, a release must not buy anything.
    if (setup_.isBindingKeys && setup_.isBindingKeys())
        return false;
    for (ButtonWnd* button : buttons_) {
        if ((button->GetData() & 0xFFFF) != key || (requireKeyDown_ && key != lastKeyDown_))
            continue;
        // The first release of an enter-mode key is noted and passed over, and its next release
        // acts. Without this, the release of the key press that entered the mode could trigger a
        // purchase.
        if (skipFirstEnterKeyUp_ && setup_.isEnterModeKey && setup_.isEnterModeKey(key) && key != seenEnterKey_) {
            seenEnterKey_ = key;
            continue;
        }
        DoAction(button->GetData() >> 16);
        // With requireKeyDown_ set, another release needs a fresh press first.
        lastKeyDown_ = 0;
        return true;
    }
    return false;
}
