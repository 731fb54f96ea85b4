#pragma once

#include <cstdint>

namespace Brisk::SurfaceResult {

// Result codes of surface operations, numbered as the display layer's callers and
// logs have always seen them (0 is success).
constexpr int32_t kOk = 0;
constexpr int32_t kSurfaceBusy = int32_t(0x887601AEu);
constexpr int32_t kSurfaceLost = int32_t(0x887601C2u);
constexpr int32_t kInvalidParams = int32_t(0x80070057u);
// Added to a target's lock failure by Bitmap::LockTarget, so a caller can tell it
// from a failure on the source.
constexpr int32_t kTargetLockOffset = 7000000;

}  // namespace Brisk::SurfaceResult
