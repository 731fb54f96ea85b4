/*
 * Scores how far a typed name is from a candidate by walking both in step and adding a penalty for
 * each differing position. The sum is then scaled by how many typed characters and pairs occur in
 * the candidate, and last adjusted for the difference in length. The walk uses up the candidate's
 * characters, so a repeated typed letter counts only as often as the candidate holds it.
 */
#include "game/galaxy/NameMatch.h"

#include "engine/core/StringUtil.h"
#include "engine/core/MathUtil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr std::size_t kLongestName = 255;
constexpr double kScoreCeiling = 1000000000.0;

// The characters and character pairs of the candidate that the typed name may still
// match; each is used up by one match.
class MatchPool {
public:
    explicit MatchPool(const std::string& text)
    {
        unsigned char previous = 0;
        for (char c : text) {
            const auto current = static_cast<unsigned char>(c);
            ++characters[current];
            // The first character is paired with 0, so an equal initial also counts as a pair.
            pairs.push_back(Pair(previous, current));
            previous = current;
        }
    }

    bool TakeCharacter(unsigned char c)
    {
        if (characters[c] == 0)
            return false;
        --characters[c];
        return true;
    }

    bool TakePair(unsigned char previous, unsigned char current)
    {
        // The order of the pairs doesn't matter, so a used one is overwritten by the last and the
        // list shortened.
        const auto found = std::find(pairs.begin(), pairs.end(), Pair(previous, current));
        if (found == pairs.end())
            return false;
        *found = pairs.back();
        pairs.pop_back();
        return true;
    }

private:
    static unsigned Pair(unsigned char previous, unsigned char current) { return static_cast<unsigned>(previous) << 8 | current; }

    std::array<int, 256> characters {};
    std::vector<unsigned> pairs;
};

double LimitedFactor(double matches, double length, double offset)
{
    // The cube of the unmatched share plus the offset. With offset 0.6, all matched gives 0.216,
    // while none matched gives 4.096, held to 3.
    return std::max(0.1, std::min(3.0, std::pow(1.0 - matches / length + offset, 3.0)));
}

}  // namespace

int NameMatchScore(const char* candidateText, const char* typedText, bool normalise, int limit, int maxLength)
{
    if (candidateText == nullptr || typedText == nullptr)
        return NameMatchNoMatch;
    const std::size_t cap = static_cast<std::size_t>(std::max(0, maxLength));
    std::string candidate(candidateText, strnlen(candidateText, cap));
    std::string typed(typedText, strnlen(typedText, cap));
    if (candidate.size() > kLongestName || typed.size() > kLongestName)
        return NameMatchNoMatch;
    if (normalise) {
        candidate = Brisk::NormalizeKey(candidate);
        typed = Brisk::NormalizeKey(typed);
    }
    const int n = static_cast<int>(candidate.size());
    const int m = static_cast<int>(typed.size());

    // Only the candidate's first m + 3 characters can be matched, so the far end of a long name
    // earns nothing.
    MatchPool pool(candidate.substr(0, static_cast<std::size_t>(std::min({n, m + 3, 256}))));
    auto at = [](const std::string& text, int k) { return static_cast<unsigned char>(text[static_cast<std::size_t>(k)]); };

    double score = 1.0;
    int characterMatches = 0;
    int pairMatches = 0;
    unsigned char previous = 0;
    auto matchTyped = [&](int k) {
        const unsigned char c = at(typed, k);
        if (pool.TakeCharacter(c))
            ++characterMatches;
        if (pool.TakePair(previous, c))
            ++pairMatches;
        previous = c;
    };

    const int compared = std::min(n, m);
    for (int k = 0; k < compared; ++k) {
        const unsigned char c = at(typed, k);
        if (c != at(candidate, k)) {
            // Early differences cost most: 2^11 + 7 = 2055 at the first position, falling to 2^5 +
            // 7 = 39 from the seventh on. If the typed character stands right beside its place,
            // the first position costs 519 instead.
            int power = std::max(5, 11 - k);
            const bool nextToIt = (k > 0 && c == at(candidate, k - 1)) || (k + 1 < n && c == at(candidate, k + 1));
            if (nextToIt)
                power -= 2;
            score += std::ldexp(1.0, std::clamp(power, 0, 25)) + 7.0;
        }
        matchTyped(k);
        // This is the running sum without the scaling and length steps, so it can't be compared
        // with a full score.
        if (limit > 0 && score > 5.0 * limit)
            return Brisk::SaturatingInt(score);
    }
    // Typed characters past the candidate's end can still match, until every candidate character
    // is used.
    for (int k = compared; k < m && characterMatches < n; ++k)
        matchTyped(k);

    // At least 1, so an empty typed name doesn't divide by zero.
    const double length = std::max(1, m);
    score = std::clamp(score * LimitedFactor(characterMatches, length, 0.6), 0.0, kScoreCeiling);
    score = std::clamp(score * LimitedFactor(pairMatches, length, 0.5), 0.0, kScoreCeiling);

    // An identical five-letter name ends at 1 x 0.216 x 0.125 x 0.6, about 0.016.
    if (m == n) {
        score *= 0.6;
    } else if (m < n) {
        const int shorter = n - m;
        // Three characters short gives 2 x score + 3; seven short gives 3 x score + 7.
        score = score + (shorter / 5 + 1) * score + shorter;
    } else {
        const int longer = m - n;
        // Against an eight-letter candidate, one extra character adds 42 and three add 168.
        score += std::max(5, 50 - n) * std::ldexp(1.0, std::min(longer - 1, 12));
    }
    return Brisk::SaturatingInt(score);
}
