// Feeds arbitrary bytes to the launcher as its "version.dat": a file within the bound
// is read without a message and the version it gives is written and read back
// unchanged; a larger one is the broken installation's error.
#include "fuzz/WorkFolder.h"
#include "launcher/LauncherContext.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

class CountingUi : public LauncherUi {
public:
    void SetStatusText(std::string_view) override {}
    void SetProgress(int) override {}
    void ShowMessage(std::string_view, std::string_view, Platform::MessageBoxIcon, bool) override { ++boxes; }
    int boxes = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const WorkFolder inside;  // the launcher reads its files from the current folder
    std::FILE* file = std::fopen("version.dat", "wb");
    if (!file || std::fwrite(data, 1, size, file) != size || std::fclose(file) != 0)
        std::abort();

    CountingUi ui;
    LauncherContext context(ui);
    const bool read = context.ReadVersionFile();
    if (read != (size <= 65536) || (ui.boxes == 0) != read || context.QuitPosted() == read)
        std::abort();
    if (!read)
        return 0;

    const int32_t version = context.InstalledVersion();
    LauncherContext again(ui);
    if (!context.WriteVersionFile() || !again.ReadVersionFile() || again.InstalledVersion() != version || ui.boxes != 0)
        std::abort();
    return 0;
}
