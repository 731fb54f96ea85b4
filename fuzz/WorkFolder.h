#pragma once

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

// For readers that take names relative to the current folder: a temporary folder of
// the fuzzer's own (made on first use, removed at exit) is the current folder while
// the object lives, and the folder libFuzzer started in (where it keeps the corpus)
// is current again when it goes. `prepare` runs once, inside, when the folder is new.
class WorkFolder {
public:
    template <typename Prepare>
    explicit WorkFolder(Prepare prepare)
        : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(Path());
        static const bool prepared = (prepare(), true);
        (void)prepared;
    }
    WorkFolder() : WorkFolder([] {}) {}
    ~WorkFolder() { std::filesystem::current_path(previous_); }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

private:
    static const char* Path()
    {
        static char folder[] = "/tmp/fuzz-work-XXXXXX";
        static const bool made = [] {
            if (!mkdtemp(folder))
                std::abort();
            std::atexit([] { std::filesystem::remove_all(folder); });
            return true;
        }();
        (void)made;
        return folder;
    }

    std::filesystem::path previous_;
};
