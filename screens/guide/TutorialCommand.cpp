/*
 * Carries out the commands of a tutorial sequence. Each `Execute` first turns the command's value
 * into a time limit for the sequence that steps it, then acts through the manager: on the host, on
 * the completion flag or on the owning sequence's running flag. The factory picks the class from
 * the keyword's code.
 */
#include "screens/guide/TutorialCommand.h"

#include "screens/guide/TutorialHost.h"
#include "screens/guide/TutorialManager.h"
#include "screens/guide/TutorialSequence.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// The longest limit a command can hold: about 24 days, far beyond any tutorial.
constexpr float kMostMs = 2.0e9f;

// Whole milliseconds, cut off rather than rounded: 1500.7 gives 1500. The bound is applied before
// the cast, because casting a float outside the range of int64_t is undefined.
int64_t LimitOf(float value)
{
    // Negative values and NaN give 0, since NaN fails the comparison; positive infinity gives the
    // longest limit.
    if (!std::isfinite(value) || value <= 0.0f)
        return value > 0.0f ? static_cast<int64_t>(kMostMs) : 0;
    return static_cast<int64_t>(std::min(value, kMostMs));
}

}  // namespace

void TutorialCommand::Execute(TutorialManager& manager, int64_t& limitMs)
{
    limitMs = LimitOf(value_);
    // With the map already open no opening event may follow, so the wait completes itself here.
    if (code_ == kTutorialWaitForGalaxyMap) {
        if (manager.GetHost() && manager.GetHost()->IsGalaxyMapOpen())
            manager.CompleteCurrent(false);
    } else if (code_ == kTutorialFlashMoveButton) {
        if (manager.GetHost())
            manager.GetHost()->FlashMoveButton();
    }
}

void TutorialCommandMessage::Execute(TutorialManager& manager, int64_t& limitMs)
{
    // The stored value is 0, so the limit is 0 and the sequence moves on even when the text stays
    // unshown.
    TutorialCommand::Execute(manager, limitMs);
    // Filled afresh each run, so a name set after an earlier run is shown.
    std::string text = text_;
    if (!FillTutorialPlaceholders(text, manager))
        return;
    if (manager.GetHost())
        manager.GetHost()->ShowTutorialMessage(text);
}

void TutorialCommandIf::Execute(TutorialManager& manager, int64_t& limitMs)
{
    TutorialCommand::Execute(manager, limitMs);
    if (GetOwner())
        GetOwner()->SetActive(manager.TestCondition(condition_));
}

void TutorialCommandEndIf::Execute(TutorialManager& manager, int64_t& limitMs)
{
    // The sequence has already raised the running flag by now, as a skipped command is not
    // executed at all.
    TutorialCommand::Execute(manager, limitMs);
    if (GetOwner())
        GetOwner()->SetActive(true);
}

std::unique_ptr<TutorialCommand> CreateTutorialCommand(int32_t code, const std::string& value)
{
    switch (code) {
    case kTutorialMessage: return std::make_unique<TutorialCommandMessage>(value);
    case kTutorialIf: return std::make_unique<TutorialCommandIf>(value);
    case kTutorialEndIf: return std::make_unique<TutorialCommandEndIf>();
    default: break;
    }
    float ms = TutorialCommand::kDefaultMs;
    if (!value.empty())
        ms = std::strtof(value.c_str(), nullptr);
    return std::make_unique<TutorialCommand>(code, ms);
}

// Edits the text in place: in "Go to $$planet$$ now" the pairs stand at 6 and 14, so 10 characters
// are replaced and the search goes on behind the new name. On false, the placeholders already
// filled stay filled, so the caller should drop the text.
bool FillTutorialPlaceholders(std::string& text, const TutorialManager& manager)
{
    size_t from = 0;
    for (;;) {
        const size_t open = text.find("$$", from);
        if (open == std::string::npos)
            return true;
        const size_t close = text.find("$$", open + 2);
        if (close == std::string::npos)
            return false;
        const std::string value = manager.LookupName(text.substr(open + 2, close - open - 2));
        text.replace(open, close + 2 - open, value);
        // Going on behind the inserted value, so a "$$" inside a name is never read
        // as a placeholder and no placeholder after it is skipped.
        from = open + value.size();
    }
}
