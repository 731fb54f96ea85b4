#pragma once

#include "tests/support/ScreenPixels.h"

#include <string>

namespace Platform {
class Surface;
}

namespace KvTest {

// The pixels of a surface, row by row, to compare as a drawing.
ScreenPixels SurfacePixels(const Platform::Surface& surface);

// A drawing compared with a picture checked into the source tree. The golden file is
// `relativePath` under the source folder (e.g. "tests/space/golden/burst.png"); the
// first run, finding none, writes it from the drawing (to be looked at and checked
// in) and says so. Colours are compared as RGB, alpha ignored. On a difference the
// drawing is written to the test output folder beside the message.
struct GoldenCheck {
    enum Outcome { Matches, Written, Differs, Unreadable };
    Outcome outcome = Unreadable;
    std::string message;
};

GoldenCheck CompareWithGoldenPng(const ScreenPixels& drawing, const std::string& relativePath);

}  // namespace KvTest
