#pragma once

#include <string>

namespace KvTest {

// What a hostile or broken installation may hold where a regular file is expected:
// a folder, a link to the endless /dev/zero, a pipe nobody writes to.
enum class NonRegular { kFolder, kLinkToDevZero, kPipe };

constexpr NonRegular kNonRegularKinds[] = {NonRegular::kFolder, NonRegular::kLinkToDevZero, NonRegular::kPipe};

const char* NameOf(NonRegular kind);
// Makes one at `path` (whose parent folder exists); throws when it cannot.
void MakeNonRegular(const std::string& path, NonRegular kind);

}  // namespace KvTest
