#include "platform/files/Path.h"

#include "platform/files/RegularFile.h"

#include <algorithm>
#include <cctype>
#include <dirent.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Platform {
namespace {

bool Exists(const std::string& path)
{
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

char Lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool NameEqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

// The entry of `folder` whose name equals `name` without regard to case; the
// first in directory order wins when several differ only in case.
std::string FindIgnoringCase(const std::string& folder, std::string_view name)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return {};
    std::string found;
    while (const dirent* entry = ::readdir(dir)) {
        if (NameEqualsIgnoringCase(entry->d_name, name)) {
            found = entry->d_name;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

// The real names found by folder scans, by folder and lower-case name: the data
// files' folders differ from the code's names in case ("ships" for "Ships"), and
// every file opened under such a folder would scan it again. A remembered name is
// used only while it still exists, so a renamed or removed entry is looked for anew.
//
// It also keeps, by folder path as written, the folder path the last full match gave
// when some of its names were replaced ("data/ships" gave "data/Ships"), with each
// replaced name's exact path and the name taken for it, so that a file under that
// folder can be opened there at once. Such a folder is offered only while every
// exact name it replaced is still missing and every name taken is still the one
// this memory holds; a caller that then opens the file has proved the rest (every
// folder of the path exists, and so does the file under its own name).
class CaseMatchMemory {
public:
    // `kept` says whether the answer is a name this memory now holds.
    std::string Find(const std::string& folder, std::string_view name, bool& kept)
    {
        const std::string key = Key(folder, name);
        kept = false;
        {
            const std::lock_guard<std::mutex> hold(mutex_);
            const auto known = names_.find(key);
            if (known != names_.end() && Exists(folder + known->second)) {
                kept = true;
                return known->second;
            }
        }
        std::string real = FindIgnoringCase(folder.empty() ? "." : folder, name);
        const std::lock_guard<std::mutex> hold(mutex_);
        if (real.empty()) {
            names_.erase(key);
        } else if (names_.size() < kMostNames || names_.count(key)) {
            names_[key] = real;
            kept = true;
        }
        return real;
    }

    // One name replaced on the way to a folder: the exact path that was missing, and
    // the key and name this memory gave for it.
    struct Replaced {
        std::string exactPath;
        std::string key;
        std::string name;
    };

    void RememberFolder(const std::string& written, const std::string& resolved, std::vector<Replaced> replaced)
    {
        const std::lock_guard<std::mutex> hold(mutex_);
        if (folders_.size() < kMostFolders || folders_.count(written))
            folders_[written] = MatchedFolder { resolved, std::move(replaced) };
    }

    std::string FolderFor(const std::string& written)
    {
        std::string resolved;
        std::vector<std::string> exactPaths;
        {
            const std::lock_guard<std::mutex> hold(mutex_);
            const auto found = folders_.find(written);
            if (found == folders_.end())
                return {};
            for (const Replaced& name : found->second.replaced) {
                const auto known = names_.find(name.key);
                if (known == names_.end() || known->second != name.name)
                    return {};
                exactPaths.push_back(name.exactPath);
            }
            resolved = found->second.resolved;
        }
        for (const std::string& exact : exactPaths)
            if (Exists(exact))
                return {};
        return resolved;
    }

    static std::string Key(const std::string& folder, std::string_view name)
    {
        std::string key = folder;
        key += '\0';
        for (const char c : name)
            key += Lower(c);
        return key;
    }

private:
    // Enough for every folder and file name of an installation; past it names are
    // looked for without being kept.
    static constexpr size_t kMostNames = 4096;
    static constexpr size_t kMostFolders = 1024;

    struct MatchedFolder {
        std::string resolved;
        std::vector<Replaced> replaced;
    };

    std::mutex mutex_;
    std::unordered_map<std::string, std::string> names_;
    std::unordered_map<std::string, MatchedFolder> folders_;
};

CaseMatchMemory& SharedCaseMatches()
{
    static CaseMatchMemory memory;
    return memory;
}

}  // namespace

std::string NativePath(std::string_view gamePath)
{
    std::string path(gamePath);
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty() || Exists(path))
        return path;
    return NativePathOfMissing(path);
}

std::string NativePathOfMissing(std::string_view gamePath)
{
    std::string path(gamePath);
    std::replace(path.begin(), path.end(), '\\', '/');
    if (path.empty())
        return path;

    // Rebuild component by component, taking the real name where the case differs.
    std::string resolved;
    size_t start = 0;
    if (path[0] == '/') {
        resolved = "/";
        start = 1;
    }
    bool matching = true;
    // The folder's names replaced so far, all of them kept by the memory.
    std::vector<CaseMatchMemory::Replaced> replaced;
    bool rememberable = true;
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string_view part(path.data() + start, end - start);
        std::string candidate = resolved + std::string(part);
        if (matching && !part.empty() && part != "." && part != ".." && !Exists(candidate)) {
            bool kept = false;
            std::string real = SharedCaseMatches().Find(resolved, part, kept);
            if (real.empty()) {
                matching = false;
            } else {
                if (end != path.size()) {
                    rememberable = rememberable && kept;
                    replaced.push_back(CaseMatchMemory::Replaced { candidate, CaseMatchMemory::Key(resolved, part), real });
                }
                candidate = resolved + real;
            }
        }
        resolved = candidate;
        if (end == path.size())
            break;
        // A folder found whole with some of its names replaced is offered to the next
        // file under it (NativePathInMatchedFolder).
        if (matching && rememberable && !replaced.empty() && path.find('/', end + 1) == std::string::npos)
            SharedCaseMatches().RememberFolder(path.substr(0, end), resolved, replaced);
        resolved += '/';
        start = end + 1;
    }
    return resolved;
}

std::string NativePathInMatchedFolder(std::string_view nativePath)
{
    const size_t slash = nativePath.rfind('/');
    if (slash == std::string_view::npos || slash == 0)
        return {};
    const std::string folder = SharedCaseMatches().FolderFor(std::string(nativePath.substr(0, slash)));
    if (folder.empty())
        return {};
    return folder + std::string(nativePath.substr(slash));
}

bool WildcardMatch(std::string_view pattern, std::string_view name)
{
    // Iterative match with one back-tracking point for the last '*'.
    size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || Lower(pattern[p]) == Lower(name[n]))) {
            ++p;
            ++n;
        } else if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

std::vector<std::string> ListDirectory(std::string_view folder, std::string_view pattern)
{
    std::vector<std::string> names;
    std::string native = NativePath(folder);
    DIR* dir = ::opendir(native.empty() ? "." : native.c_str());
    if (!dir)
        return names;
    while (const dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (!WildcardMatch(pattern, name))
            continue;
        std::string full = native.empty() ? name : native + "/" + name;
        if (IsRegularFile(full))
            names.push_back(name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace Platform
