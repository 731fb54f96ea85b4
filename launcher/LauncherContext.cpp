#include "launcher/LauncherContext.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <limits>

#include "launcher/LauncherSettings.h"
#include "launcher/LauncherTexts.h"
#include "launcher/WorkFiles.h"
#include "platform/files/Path.h"
#include "platform/files/RegularFile.h"

namespace {

constexpr size_t kMaxVersionLine = 1023;
// The file holds one number; anything this large is not a version file.
constexpr uint64_t kMaxVersionFileBytes = 65536;

// The leading decimal number of a text as the C library reads one (blanks and a sign
// first), held to the 32-bit range; 0 without digits.
int32_t LeadingNumber(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
        value = std::min<int64_t>(value * 10 + (text[i] - '0'), int64_t{std::numeric_limits<int32_t>::max()} + 1);
    value = negative ? -value : value;
    if (value > std::numeric_limits<int32_t>::max())
        value = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

}  // namespace

int32_t LauncherContext::NextVersion() const
{
    return static_cast<int32_t>(static_cast<uint32_t>(installedVersion_) + 1u);
}

void LauncherContext::Fail(std::string_view caption, std::string_view text, Platform::MessageBoxIcon icon)
{
    ui_.ShowMessage(caption, text, icon, false);
    ForbidClientStart();
    PostQuit();
}

bool LauncherContext::ReadVersionFile()
{
    std::string text;
    if (Platform::ReadRegularFile(Platform::NativePath(LauncherSettings::kVersionFile), kMaxVersionFileBytes, text) !=
        Platform::FileRead::kRead) {
        Fail("Error!", LauncherTexts::NotInstalled());
        return false;
    }
    installedVersion_ = LeadingNumber(text.substr(0, std::min(text.find('\n'), kMaxVersionLine)));
    return true;
}

bool LauncherContext::WriteVersionFile()
{
    // Staged and renamed over the old file, so no crash can leave a version file that
    // reads as another version.
    int error = 0;
    if (!WorkFiles::ReplaceFile(Platform::NativePath(LauncherSettings::kVersionFile), std::to_string(installedVersion_), error)) {
        Fail("Error!", LauncherTexts::FatalError());
        return false;
    }
    return true;
}
