#pragma once

#include <string>

namespace KvTest {

// Why ImageMagick's `convert` cannot make the tests' pictures here; empty when it
// can. A program of that name is not enough: it must answer "-version" as
// ImageMagick does, so a stand-in that converts only some pictures (or none) is
// named as the cause instead of failing tests with wrong pixels. Asked once per
// process.
const std::string& ImageMagickProblem();

}  // namespace KvTest
