#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TutorialManager;
class TutorialSequence;

// The commands' codes, as the keyword table gives them.
enum TutorialCode : int32_t {
    kTutorialMessage = 1,
    kTutorialDelay = 2,
    kTutorialWaitFirst = 3,
    kTutorialWaitForGalaxyMap = 7,
    kTutorialWaitLast = 14,
    kTutorialFlashMoveButton = 15,
    kTutorialIf = 21,
    kTutorialEndIf = 22,
};

// One command of a tutorial sequence: its code, its time in milliseconds and the
// sequence that owns it. `Execute` does the command's own action and reports its time
// limit; a waiting command (codes 3 to 14) ends only through its event hook.
class TutorialCommand {
public:
    // An empty value means 30 seconds.
    static constexpr float kDefaultMs = 30000.0f;

    TutorialCommand(int32_t code, float value) : code_(code), value_(value) {}
    virtual ~TutorialCommand() = default;

    virtual void Execute(TutorialManager& manager, int64_t& limitMs);

    int32_t GetCode() const { return code_; }
    float GetValue() const { return value_; }
    bool IsWaiting() const { return code_ >= kTutorialWaitFirst && code_ <= kTutorialWaitLast; }
    TutorialSequence* GetOwner() const { return owner_; }
    void SetOwner(TutorialSequence* owner) { owner_ = owner; }

private:
    int32_t code_;
    float value_;
    TutorialSequence* owner_ = nullptr;
};

// Shows its text, with each "$$name$$" replaced by the manager's value for the name,
// in a new tutorial window. The names are filled in afresh at each run; a "$$" without
// its closing pair leaves the text unshown.
class TutorialCommandMessage : public TutorialCommand {
public:
    explicit TutorialCommandMessage(std::string text) : TutorialCommand(kTutorialMessage, 0.0f), text_(std::move(text)) {}
    void Execute(TutorialManager& manager, int64_t& limitMs) override;
    const std::string& GetText() const { return text_; }

private:
    std::string text_;
};

// Runs the commands up to the next "EndIf" only when its condition holds; blocks do
// not nest, the first "EndIf" resumes.
class TutorialCommandIf : public TutorialCommand {
public:
    explicit TutorialCommandIf(std::string condition) : TutorialCommand(kTutorialIf, 0.0f), condition_(std::move(condition)) {}
    void Execute(TutorialManager& manager, int64_t& limitMs) override;
    const std::string& GetCondition() const { return condition_; }

private:
    std::string condition_;
};

class TutorialCommandEndIf : public TutorialCommand {
public:
    TutorialCommandEndIf() : TutorialCommand(kTutorialEndIf, 0.0f) {}
    void Execute(TutorialManager& manager, int64_t& limitMs) override;
};

// The command of a code with its value text: "Message" keeps the text, "If" the
// condition, every other code reads the text as milliseconds (empty: 30000; not a
// number: 0).
std::unique_ptr<TutorialCommand> CreateTutorialCommand(int32_t code, const std::string& value);

// The text with its placeholders filled in from left to right; false when a "$$"
// has no closing pair.
bool FillTutorialPlaceholders(std::string& text, const TutorialManager& manager);
