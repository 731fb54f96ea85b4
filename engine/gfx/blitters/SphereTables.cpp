/*
 * Checks a client's spans and texel indices before storing any of them, so an early return leaves
 * the members at their empty defaults, and finds the installed tables for the sphere blits.
 */
#include "engine/gfx/blitters/SphereTables.h"

#include "engine/core/ServiceSlot.h"
#include "engine/gfx/blitters/LazySphereTables.h"

#include <algorithm>

namespace Brisk {

SphereTables::SphereTables(const std::array<Span, kRows>& spans, std::vector<uint16_t> indices)
{
    int total = 0;
    for (const Span& span : spans) {
        if (span.start < 0 || span.width < 0 || span.start + span.width > kTextureSize)
            return;
        total += span.width;
    }
    if (indices.size() != size_t(total) * kPhases)
        return;
    if (std::any_of(indices.begin(), indices.end(), [](uint16_t index) { return index >= kTextureSize * kTextureSize; }))
        return;
    // The stride doubles as the running sum: widths 10, 14 and 18 give offsets 0, 10 and 24, and
    // it ends as the total checked above.
    for (int row = 0; row < kRows; ++row) {
        spanStart_[row] = spans[row].start;
        spanWidth_[row] = spans[row].width;
        rowOffset_[row] = phaseStride_;
        phaseStride_ += spans[row].width;
    }
    indices_ = std::move(indices);
}

const SphereTables* InstalledSphereTables(const char* call)
{
    const LazySphereTables* installed = ServiceSlot<LazySphereTables>::Get();
    if (!installed) {
        LogNotHandled("SphereTables", call);
        return nullptr;
    }
    return &installed->Get();
}

}  // namespace Brisk
