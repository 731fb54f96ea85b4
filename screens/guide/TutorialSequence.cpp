/*
 * Steps a sequence through its commands, once a frame. The first step executes the first command,
 * and later ones check the time limit and the completion flag before moving on by at most one
 * command. A command's limit is written by its own `Execute`, so start time and limit belong to
 * the command executed last.
 */
#include "screens/guide/TutorialSequence.h"

#include "screens/guide/TutorialManager.h"

void TutorialSequence::AddCommand(std::unique_ptr<TutorialCommand> command)
{
    if (!command)
        return;
    command->SetOwner(this);
    commands_.push_back(std::move(command));
}

TutorialCommand* TutorialSequence::CurrentCommand() const
{
    if (index_ < 0 || static_cast<size_t>(index_) >= commands_.size())
        return nullptr;
    return commands_[static_cast<size_t>(index_)].get();
}

void TutorialSequence::Restart()
{
    // The running flag is raised too, as an earlier run may have been left inside a failed "If".
    index_ = -1;
    startMs_ = 0;
    limitMs_ = 0;
    elapsed_ = 0.0f;
    running_ = true;
}

void TutorialSequence::Begin(TutorialManager& manager)
{
    index_ = 0;
    startMs_ = manager.Now();
    // Needs at least one command; `Step` checks that before calling.
    commands_.front()->Execute(manager, limitMs_);
}

bool TutorialSequence::Step(float frameSeconds, bool& completion, TutorialManager& manager)
{
    if (index_ < 0) {
        if (commands_.empty())
            return true;
        Begin(manager);
    }
    TutorialCommand* command = CurrentCommand();
    if (!command)
        return true;
    elapsed_ += frameSeconds;
    const int64_t now = manager.Now();
    // The limit must be exceeded: started at 10000 with a limit of 1500, a command is still in
    // time at 11500 and over it at 11501.
    if (now - startMs_ > limitMs_) {
        const bool delay = command->GetCode() == kTutorialDelay;
        // A delay skipped inside a false "If" passes without blinking.
        if (delay && running_) {
            // An expired delay does not end. It makes the next button blink and starts its time
            // again, until a completion arrives.
            manager.FlashNextButton();
            startMs_ = now;
        }
        // Commands skipped by a failed "If" are not executed, so the "If" command's start time and
        // zero limit still apply and each is over time at once.
        if (!((command->IsWaiting() || delay) && running_))
            completion = true;
    }
    if (!completion)
        return false;
    ++index_;
    command = CurrentCommand();
    if (!command)
        return true;
    // Must come before the test of the flag below, or the "EndIf" would itself be skipped and the
    // rest of the sequence with it.
    if (command->GetCode() == kTutorialEndIf)
        running_ = true;
    // Cleared before the new command runs, so a command that completes itself at
    // once (the galaxy map already open) moves on at the next step.
    completion = false;
    if (running_) {
        startMs_ = manager.Now();
        command->Execute(manager, limitMs_);
    }
    return false;
}
