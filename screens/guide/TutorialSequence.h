#pragma once

#include "screens/guide/TutorialCommand.h"

#include <cstdint>
#include <memory>
#include <vector>

// One numbered tutorial sequence: its commands in script order and where it stands.
// Index -1 is not started; an index past the last command is finished. A sequence
// without commands finishes at its first step. The running flag is cleared by a
// failed "If" and set again by "EndIf"; commands met while it is clear pass one per
// step without acting.
class TutorialSequence {
public:
    void AddCommand(std::unique_ptr<TutorialCommand> command);
    TutorialCommand* CurrentCommand() const;
    void SetActive(bool running) { running_ = running; }
    bool IsActive() const { return running_; }
    // Back to not started.
    void Restart();
    // One step at the manager's clock; true when the sequence has finished.
    bool Step(float frameSeconds, bool& completion, TutorialManager& manager);

    size_t GetCommandCount() const { return commands_.size(); }
    int32_t GetIndex() const { return index_; }

private:
    void Begin(TutorialManager& manager);

    std::vector<std::unique_ptr<TutorialCommand>> commands_;
    int32_t index_ = -1;
    int64_t startMs_ = 0;
    int64_t limitMs_ = 0;
    float elapsed_ = 0.0f;
    bool running_ = true;
};
