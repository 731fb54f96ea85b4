/*
 * Sorts up to one block of background stars, eight at a time, with AVX2 instructions. Each star
 * ends with a bit in the plain mask, a bit in the unseen mask, or no bit at all, and the last
 * group needs the caller's own per-star handling. For a plain star the pixel offset and finished
 * colour are ready to store. The availability check has to succeed before the marking is called.
 */
#include "client/StarLanes.h"

#include "platform/system/SimdLevel.h"

#include <immintrin.h>

#include <cstddef>

static_assert(sizeof(StarFieldBackground::Star) == 16 && offsetof(StarFieldBackground::Star, x) == 0 && offsetof(StarFieldBackground::Star, y) == 4 &&
                  offsetof(StarFieldBackground::Star, colour) == 8 && offsetof(StarFieldBackground::Star, starClass) == 12,
              "eight stars are read as four 32-byte rows of x, y, colour, class");

bool StarLanes::Available()
{
    // The marking function is compiled for AVX2 whatever the rest of the build targets, so running
    // it on a processor without AVX2 would stop on an illegal instruction.
    return Platform::ActiveSimdLevel() >= Platform::SimdLevel::kAvx2;
}

__attribute__((target("avx2"))) void StarLanes::MarkAvx2(const StarFieldBackground::Star* stars, size_t count, const Brisk::Rect& clip, int32_t stride,
                                                              Block& out)
{
    // The loop below only ORs bits in, so leftovers from an earlier block would survive without
    // this. It also leaves words past a short count at zero.
    for (size_t word = 0; word < kBlock / 32; ++word)
        out.plain[word] = out.unseen[word] = 0;
    count = count < kBlock ? count : kBlock;
    // The unpacking below leaves the stars in the lanes as 0, 2, 4, 6, 1, 3, 5, 7;
    // this puts them back in order.
    const __m256i inOrder = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    const __m256 magnitude = _mm256_castsi256_ps(_mm256_set1_epi32(0x7FFFFFFF));
    // StarFieldBackground's Plottable: |x| and |y| under 1e8 (false for NaN).
    const __m256 far = _mm256_set1_ps(1.0e8f);
    // WhollyInside: left < x < right - 1 and top < y < bottom - 1.
    const __m256i left = _mm256_set1_epi32(clip.left), right = _mm256_set1_epi32(clip.right), rightInside = _mm256_set1_epi32(clip.right - 1);
    const __m256i top = _mm256_set1_epi32(clip.top), bottom = _mm256_set1_epi32(clip.bottom), bottomInside = _mm256_set1_epi32(clip.bottom - 1);
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i areaBits = _mm256_set1_epi32(static_cast<int32_t>(StarFieldBackground::kAreaBits));
    // In the flying area and not dimmed: the area and full-colour bits all set.
    const __m256i stateBits = _mm256_set1_epi32(static_cast<int32_t>(StarFieldBackground::kAreaBits | StarFieldBackground::kFullColourBits));
    const __m256i rgb = _mm256_set1_epi32(static_cast<int32_t>(StarFieldBackground::kRgbBits));
    const __m256i opaque = _mm256_set1_epi32(static_cast<int32_t>(0xFF000000u));
    // One pixel: the classes below the next to last.
    const __m256i wide = _mm256_set1_epi32(StarFieldBackground::kClasses - 2);
    const __m256i rowPixels = _mm256_set1_epi32(stride);
    // Only whole groups of eight are read. With a count of 20, stars 16 to 19 get no bit in either
    // mask, and their offsets and colours are not written.
    for (size_t i = 0; i + 8 <= count; i += 8) {
        const auto* rows = reinterpret_cast<const __m256i*>(stars + i);
        const __m256i a = _mm256_loadu_si256(rows), b = _mm256_loadu_si256(rows + 1);
        const __m256i c = _mm256_loadu_si256(rows + 2), d = _mm256_loadu_si256(rows + 3);
        // Unpacking works within each 128-bit half, so two rounds turn four rows of star pairs
        // into one register per field.
        const __m256i xy0 = _mm256_unpacklo_epi32(a, b), state0 = _mm256_unpackhi_epi32(a, b);
        const __m256i xy1 = _mm256_unpacklo_epi32(c, d), state1 = _mm256_unpackhi_epi32(c, d);
        const __m256 x = _mm256_castsi256_ps(_mm256_unpacklo_epi64(xy0, xy1));
        const __m256 y = _mm256_castsi256_ps(_mm256_unpackhi_epi64(xy0, xy1));
        const __m256i colour = _mm256_unpacklo_epi64(state0, state1);
        const __m256i starClass = _mm256_unpackhi_epi64(state0, state1);
        // The bound also keeps the conversion to integers below, and the additions of one, within
        // 32 bits.
        const __m256 plottable = _mm256_and_ps(_mm256_cmp_ps(_mm256_and_ps(x, magnitude), far, _CMP_LT_OQ),
                                               _mm256_cmp_ps(_mm256_and_ps(y, magnitude), far, _CMP_LT_OQ));
        // A lane not plottable converts to the indefinite integer; its mask is clear anyway.
        const __m256i px = _mm256_cvttps_epi32(x), py = _mm256_cvttps_epi32(y);
        const __m256i inside = _mm256_and_si256(_mm256_and_si256(_mm256_cmpgt_epi32(px, left), _mm256_cmpgt_epi32(rightInside, px)),
                                                _mm256_and_si256(_mm256_cmpgt_epi32(py, top), _mm256_cmpgt_epi32(bottomInside, py)));
        // A dimmed star such as 0xF0123456 passes this test but fails the next, which needs the
        // whole top byte set.
        const __m256i inArea = _mm256_cmpeq_epi32(_mm256_and_si256(colour, areaBits), areaBits);
        const __m256i settled = _mm256_cmpeq_epi32(_mm256_and_si256(colour, stateBits), stateBits);
        const __m256i small = _mm256_cmpgt_epi32(wide, starClass);
        const __m256i plain = _mm256_and_si256(_mm256_and_si256(_mm256_castps_si256(plottable), inside), _mm256_and_si256(settled, small));
        // Placed where none of its pixels (a pixel each way at most) meets the clip.
        const __m256i outside = _mm256_or_si256(_mm256_or_si256(_mm256_cmpgt_epi32(left, _mm256_add_epi32(px, one)), _mm256_cmpgt_epi32(px, right)),
                                                _mm256_or_si256(_mm256_cmpgt_epi32(top, _mm256_add_epi32(py, one)), _mm256_cmpgt_epi32(py, bottom)));
        // The area bits are required because a star without them is drawn on the ring, not at its
        // own position. With a clip left of 10, px 8 is outside, but px 9 could still touch column
        // 10.
        const __m256i unseen = _mm256_and_si256(_mm256_and_si256(_mm256_castps_si256(plottable), inArea), outside);
        // Counted in pixels, not bytes: row 3, column 12 at a stride of 800 gives 2412. It has
        // meaning only where the plain bit is set.
        const __m256i offset = _mm256_add_epi32(_mm256_mullo_epi32(py, rowPixels), px);
        // The top byte holds state flags rather than alpha, so it is replaced.
        const __m256i stored = _mm256_or_si256(_mm256_and_si256(colour, rgb), opaque);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out.offsets + i), _mm256_permutevar8x32_epi32(offset, inOrder));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out.colours + i), _mm256_permutevar8x32_epi32(stored, inOrder));
        const auto plainBits = static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_permutevar8x32_epi32(plain, inOrder))));
        const auto unseenBits = static_cast<uint32_t>(_mm256_movemask_ps(_mm256_castsi256_ps(_mm256_permutevar8x32_epi32(unseen, inOrder))));
        // Since i is a multiple of 8, the eight bits never straddle two words: star 43 comes from
        // i = 40 and lands in word 1, bit 11.
        out.plain[i / 32] |= plainBits << (i % 32);
        // A plain star is never unseen: it lies inside the clip.
        out.unseen[i / 32] |= unseenBits << (i % 32);
    }
}
