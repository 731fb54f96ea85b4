#pragma once

#include <string>
#include <string_view>

// The names an update brings (the update file's own name and the name of every
// record) come from the server and may only name files inside the launcher's folder.
// A name is a relative path with "\" or "/" between its parts. It is refused when it
// is empty or longer than 1023 bytes, when it starts at the root, when it holds a ":"
// (a drive letter or a stream), a control character or a ".." part, or when one of
// its parts on disk is a symbolic link (which could lead out of the folder). The
// launcher's work files are named with a ":" (WorkFiles), so no accepted name can be
// one of them.
//
// An accepted name becomes the path to use on this system: slashes between the
// parts and, where a part exists on disk under another case, the name found on disk.
namespace UpdateName {

constexpr size_t kMaxLength = 1023;

// The path to use, or false with the reason (for the log) when the name is refused.
bool Check(std::string_view name, std::string& path, std::string& reason);

// Every test of Check but the one on disk, for a name that is only shown (the update
// file's own): false with the reason when the name could not be a plain name.
bool IsPlain(std::string_view name, std::string& reason);

// The symbolic-link part of the test alone, for a path made from a checked name
// (a work file beside it): true when no part of the path is a symbolic link.
bool FreeOfLinks(const std::string& path);

}  // namespace UpdateName
