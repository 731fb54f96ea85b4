#pragma once

#include <functional>

class LauncherContext;
struct UpdateJournal;

// Called after each step of an update that changes the disk (a file staged, the
// journal saved, a file put in place or removed, the version put in place, the
// journal removed). Nothing but a test that stops the process there needs it.
using UpdateStepHook = std::function<void()>;

// Puts a saved journal's update in place: every staged file over its target, every
// removal, then the staged "version.dat"; then the journal goes. A staged file that
// is no longer there was put in place by an earlier, interrupted run, so running a
// journal twice is the same as running it once. A step that fails for another reason
// shows its message, forbids the client's start and posts quit, and the journal stays
// for the next start. Sets the context's installed version on success.
bool CommitUpdate(LauncherContext& context, const UpdateJournal& journal, const UpdateStepHook& afterStep);

// Run by each start before it talks to the server. A journal found is finished
// (CommitUpdate); a damaged one is not acted on at all: the installation is reported
// broken and false answered (the client must not start on a half-updated folder,
// and no guess of what the journal said is safe). Then the leftovers of an update
// that never reached its journal are removed, so that the update is applied afresh.
bool FinishInterruptedUpdate(LauncherContext& context);
