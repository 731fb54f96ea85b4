/*
 * Binds a captured key to an action's primary or secondary slot and reports the box text and focus
 * changes.
 */
#include "screens/options/KeyCapture.h"

#include "client/settings/KeyMap.h"
#include "screens/player/KeyNames.h"

namespace KeyCapture {

namespace {

constexpr int32_t kFirstTypingKey = 32;
constexpr int32_t kLastTypingKey = 126;
constexpr int32_t kKeypadZero = 96;

}  // namespace

bool IsTypingKey(int32_t code)
{
    // 96 lies within 32 to 126, so it needs its own test.
    return code >= kFirstTypingKey && code <= kLastTypingKey && code != kKeypadZero;
}

Result Assign(KeyMap& keys, int action, bool primary, int32_t code)
{
    code &= 0xFFFF;
    // Must come before the new binding, which it would otherwise remove again.
    keys.UnbindKey(code);
    Result result;
    // Escape empties the chosen slot instead of being bound to it.
    const int32_t bound = code == kEscape ? KeyMap::kUnbound : code;
    if (primary)
        keys.SetPrimaryKey(action, bound);
    else
        keys.SetSecondaryKey(action, bound);
    result.boxText = KeyNames::VirtualKeyName(bound);
    result.releaseFocus = code == kEscape;
    result.chatFocusOff = IsTypingKey(code);
    return result;
}

}  // namespace KeyCapture
