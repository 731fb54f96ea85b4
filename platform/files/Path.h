#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Platform {

// Game paths are written the Windows way ("data\Interface\defs\About.def") and the
// game data comes from an installation whose names may differ from the code in case.
// NativePath turns such a path into one this file system can open: backslashes
// become slashes, and when the exact name is missing each component is matched
// without regard to case. A component that matches nothing is kept as written, so
// the answer is also the right name for a file about to be created.
std::string NativePath(std::string_view gamePath);
// The same for a path already known to be missing as written (its backslashes turned
// to slashes), as after an open that found nothing: the components are matched
// without the look-up of the whole path that NativePath starts with.
std::string NativePathOfMissing(std::string_view gamePath);
// For a native path ("data/ships/hull.png"): the same file name in the folder
// NativePathOfMissing last matched its folder to ("data/Ships"), while the names it
// replaced there are still missing as written (so the path as written cannot exist)
// and still the names it would take; empty when there is no such folder. A file that
// exists there is the one NativePathOfMissing would find (every folder on the way
// exists, and so does the file under its own name); one that does not is left to
// the whole look-up.
std::string NativePathInMatchedFolder(std::string_view nativePath);

// True when the pattern ("*.dat", "shot?.png") matches the name, ignoring ASCII case.
// '*' matches any run of characters, '?' exactly one.
bool WildcardMatch(std::string_view pattern, std::string_view name);

// The names (not paths) of the regular files in a folder that match a wildcard,
// sorted; an unreadable or missing folder answers an empty list.
std::vector<std::string> ListDirectory(std::string_view folder, std::string_view pattern);

}  // namespace Platform
