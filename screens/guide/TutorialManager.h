#pragma once

#include "screens/guide/TextFileParser.h"
#include "screens/guide/TutorialSequence.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TutorialHost;

// The tutorial: the numbered sequences of the script "Data/tutorial.txt", the one
// that runs now (one at a time, started by the server or by "/tutorial n") and the
// hooks through which the game reports the player's actions. `Update` steps the
// running sequence once a frame; a hook, or ">> Next" outside a waiting command, ends
// the current command at the next step.
//
// A missing script leaves the tutorial empty (a line on standard output). Faults in
// the script (nesting past the parser's bound, an unclosed tag, a command outside a
// sequence, a sequence without commands) are kept in `GetErrors` and written to
// "debug.log"; the command is dropped and an empty sequence just finishes.
class TutorialManager : public TextFileParserCallback {
public:
    static constexpr const char* kScriptPath = "Data/tutorial.txt";
    using Clock = std::function<int64_t()>;

    // Reads `scriptPath` (none when empty); the clock defaults to the millisecond clock.
    explicit TutorialManager(const std::string& scriptPath = kScriptPath, Clock clock = {});
    ~TutorialManager() override;

    void LoadScript(const std::string& path);
    void LoadScriptText(const std::string& text);
    void HandleLine(const std::string& key, const std::string& value) override;
    void HandleError(const std::string& message) override;

    void SetHost(TutorialHost* host) { host_ = host; }
    TutorialHost* GetHost() const { return host_; }

    void StartSequence(int32_t number);
    void Update(float frameSeconds);
    void CompleteCurrent(bool fromNextButton);
    void FlashNextButton();
    void ClearCurrentSequence() { current_ = nullptr; }
    void SetName(const std::string& name, const std::string& text);
    std::string LookupName(const std::string& name) const;
    bool TestCondition(const std::string& condition) const;

    bool OnShipMoved() { return Hook(3); }
    bool OnGoto() { return Hook(4); }
    bool OnDockedAtPort() { return Hook(5); }
    bool OnLandedOnPlanet() { return Hook(6); }
    bool OnGalaxyMapOpened() { return Hook(7); }
    bool OnMissionsOpened() { return Hook(8); }
    bool OnEnterMode() { return Hook(9); }
    bool OnMoveButtonPressed() { return Hook(10); }
    bool OnAutopilotToSystem() { return Hook(11); }
    bool OnResourceBought() { return Hook(12); }
    bool OnEnteredStarSystem() { return Hook(13); }
    bool OnMerchantDocked() { return Hook(14); }

    int64_t Now() const { return clock_(); }
    TutorialSequence* GetCurrentSequence() const { return current_; }
    const TutorialSequence* GetSequence(int32_t number) const;
    const std::vector<std::string>& GetErrors() const { return errors_; }
    bool IsCompletionSet() const { return completion_; }

private:
    bool Hook(int32_t code);

    std::map<int32_t, std::unique_ptr<TutorialSequence>> sequences_;
    std::map<std::string, int32_t> keywords_;
    std::map<std::string, std::string> names_;
    TutorialSequence* current_ = nullptr;
    bool completion_ = false;
    TutorialHost* host_ = nullptr;
    Clock clock_;
    std::vector<std::string> errors_;
};
