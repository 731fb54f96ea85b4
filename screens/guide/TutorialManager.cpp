/*
 * Loads the tutorial script and runs one of its sequences. While loading, the parser calls
 * `HandleLine` for each tag, and `current_` points at the sequence being filled; while playing,
 * the same pointer marks the sequence that `Update` steps. Player actions and the next button only
 * set the completion flag, which the following step reads. Messages and blinking go through the
 * host, which may be absent.
 */
#include "screens/guide/TutorialManager.h"

#include "engine/core/Clock.h"
#include "engine/core/FileUtil.h"
#include "engine/core/Log.h"
#include "screens/guide/TutorialHost.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// The codes must agree with `TutorialCode` and with the numbers the event hooks pass to `Hook`.
// The value itself matters too: 3 to 14 makes a command wait for its event.
constexpr std::pair<const char*, int32_t> kKeywords[] = {
    {"Message", 1},
    {"Delay", 2},
    {"WaitForShipMovement", 3},
    {"WaitForGoto", 4},
    {"WaitForLandWharfhold", 5},
    {"WaitForGalaxyMap", 7},
    {"WaitForMissions", 8},
    {"WaitForEnterMode", 9},
    {"WaitForMoveButtonPress", 10},
    {"WaitForAutopilotToSystem", 11},
    {"WaitForBuyResource", 12},
    {"WaitForEnterStarSystem", 13},
    {"WaitForMerchantDocks", 14},
    {"FlashMoveButton", 15},
    {"FlashEnterButton", 16},
    {"FlashNextButton", 17},
    {"FlashZoomOutButton", 18},
    {"FlashZoomInButton", 19},
    {"FlashAutopilotButton", 20},
    {"If", 21},
    {"EndIf", 22},
};

// A sequence number as the script writes it; not a number reads as 0.
int32_t SequenceNumber(const std::string& value)
{
    // strtol sets errno only on failure, so an old value must be cleared first. The range test
    // matters where long is wider than 32 bits; "12abc" still reads as 12.
    errno = 0;
    const long number = std::strtol(value.c_str(), nullptr, 10);
    if (errno != 0 || number < INT32_MIN || number > INT32_MAX)
        return 0;
    return static_cast<int32_t>(number);
}

}  // namespace

// An empty clock would throw when called, so the tick clock takes its place. Sequences measure
// their limits through `Now`, so a clock passed in governs them.
TutorialManager::TutorialManager(const std::string& scriptPath, Clock clock)
    : clock_(clock ? std::move(clock) : Clock([] { return Brisk::GetTickMs(); }))
{
    // The keywords must be in place before a script is read, because `HandleLine` drops a key it
    // cannot find.
    for (const auto& [keyword, code] : kKeywords)
        keywords_[keyword] = code;
    if (!scriptPath.empty())
        LoadScript(scriptPath);
}

TutorialManager::~TutorialManager()
{
    current_ = nullptr;
    sequences_.clear();
    keywords_.clear();
    names_.clear();
}

void TutorialManager::LoadScript(const std::string& path)
{
    std::string text;
    if (!Brisk::ReadWholeFile(path, text)) {
        std::printf("No tutorial file named %s.\n", path.c_str());
        return;
    }
    LoadScriptText(text);
}

// Adds to what is loaded already: a sequence number met again keeps its commands and gains the new
// ones.
void TutorialManager::LoadScriptText(const std::string& text)
{
    TextFileParser::Parse(text, *this);
    // A script whose last sequence is not closed would leave the pointer set, and `Update` would
    // start playing that sequence.
    current_ = nullptr;
    for (const auto& [number, sequence] : sequences_) {
        if (sequence->GetCommandCount() == 0)
            HandleError("sequence " + std::to_string(number) + " has no commands");
    }
}

void TutorialManager::HandleLine(const std::string& key, const std::string& value)
{
    if (key == "sequence") {
        auto& slot = sequences_[SequenceNumber(value)];
        if (!slot)
            slot = std::make_unique<TutorialSequence>();
        current_ = slot.get();
        return;
    }
    if (key == "endsequence") {
        current_ = nullptr;
        return;
    }
    const auto keyword = keywords_.find(key);
    // An unknown key is dropped without a report, so only a known command outside a sequence
    // counts as a fault.
    if (keyword == keywords_.end())
        return;
    if (!current_) {
        HandleError("\"" + key + "\" stands outside a sequence");
        return;
    }
    current_->AddCommand(CreateTutorialCommand(keyword->second, value));
}

void TutorialManager::HandleError(const std::string& message)
{
    errors_.push_back(message);
    Brisk::DebugLine("Tutorial script: %s.", message.c_str());
}

const TutorialSequence* TutorialManager::GetSequence(int32_t number) const
{
    const auto found = sequences_.find(number);
    return found == sequences_.end() ? nullptr : found->second.get();
}

// A known number starts over from its first command at the next `Update`, even if it is running
// now. An unknown number stops the running sequence.
void TutorialManager::StartSequence(int32_t number)
{
    const auto found = sequences_.find(number);
    current_ = found == sequences_.end() ? nullptr : found->second.get();
    if (current_)
        current_->Restart();
}

void TutorialManager::Update(float frameSeconds)
{
    // The step consumes the flag; only a command that completed itself as it started
    // leaves it set for the next step.
    if (!current_) {
        // A completion that arrives while nothing runs is dropped here, so that it does not end
        // the first command of a sequence started afterwards.
        completion_ = false;
        return;
    }
    if (current_->Step(frameSeconds, completion_, *this)) {
        // The state is settled before the host is called, so a callback from the closing window
        // finds no running sequence.
        current_ = nullptr;
        completion_ = false;
        if (host_)
            host_->CloseTutorialWnd(true);
    }
}

void TutorialManager::CompleteCurrent(bool fromNextButton)
{
    if (fromNextButton && current_) {
        const TutorialCommand* command = current_->CurrentCommand();
        // The next button cannot skip a command that waits for a player action; it does end a
        // delay.
        if (command && command->IsWaiting())
            return;
    }
    completion_ = true;
}

void TutorialManager::FlashNextButton()
{
    if (host_)
        host_->FlashNextButton();
}

void TutorialManager::SetName(const std::string& name, const std::string& text)
{
    names_[name] = text;
}

std::string TutorialManager::LookupName(const std::string& name) const
{
    const auto found = names_.find(name);
    // An unset name still yields a word, so a message that uses it is shown.
    return found == names_.end() ? "somewhere" : found->second;
}

// Without a host the two negated conditions hold and "OnPlanet" fails. A condition not listed here
// counts as true, so its block runs.
bool TutorialManager::TestCondition(const std::string& condition) const
{
    if (condition == "NotInStarSystem")
        return !(host_ && host_->IsInSpace());
    if (condition == "OnPlanet")
        return host_ && host_->IsOnPlanet();
    if (condition == "NotInWharfhold")
        return !(host_ && host_->IsPortScreenOpen());
    return true;
}

// An event counts only while the command that waits for it is current; it is not remembered for a
// later one.
bool TutorialManager::Hook(int32_t code)
{
    const TutorialCommand* command = current_ ? current_->CurrentCommand() : nullptr;
    if (!command || command->GetCode() != code)
        return false;
    CompleteCurrent(false);
    return true;
}
