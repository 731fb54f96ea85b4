/*
 * Picks the panel's parts by mode and turns its button presses into a call to the parent, a full
 * amount or a fixed reply.
 */
#include "screens/port/JettisonBuySell.h"

JettisonBuySell::JettisonBuySell(const BuySellSetup& setup, int32_t x, int32_t y, int32_t width, int32_t height, bool sellMode)
    : BuySellWnd(BuySellLayout { .x = x,
        .y = y,
        .width = width,
        .height = height,
        .withIcon = true,
        .withPicture = sellMode,
        .withHaggle = sellMode,
        .withPrice = sellMode,
        .withMessage = true,
        .messageFontSize = 16,
        .withMax = true }, setup)
{
}

bool JettisonBuySell::OnCommand(int32_t sender)
{
    if (sender == kActionId) {
        // The parent recognises the panel by this id, so SetID must have been called before the
        // action button is used.
        if (Wnd* parent = GetParentWnd())
            parent->OnCommand(GetID());
        return true;
    }
    if (sender == kMaxId) {
        SetAmountToMaximum();
        return true;
    }
    // The haggle buttons have four consecutive ids.
    if (sender >= kHaggleFirstId && sender < kHaggleFirstId + 4) {
        SetMessage(kNoHaggle);
        return true;
    }
    return false;
}
