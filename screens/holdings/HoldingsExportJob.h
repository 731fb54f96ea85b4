#pragma once

#include <atomic>
#include <memory>
#include <string>

// One holdings export written on a worker thread. The screen hands it the finished
// text, built on the main thread from the rows it owns; the worker owns that text and
// the outcome, shared with the screen, so the screen may close while the file is
// being written and the worker never reaches anything the screen had. `IsDone` and
// `WasWritten` are read by the screen's tick; the thread is detached and ends by
// itself.
class HoldingsExportJob {
public:
    struct Outcome {
        std::atomic<bool> done {false};
        std::atomic<bool> written {false};
    };

    // Starts the worker; the outcome is there at once and done once the worker ends.
    static std::shared_ptr<const Outcome> Start(std::string folder, std::string galaxyName, std::string text, bool overwrite);
};
