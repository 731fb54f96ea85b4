/*
 * Resolves typed destination text to a known star system or a port. Build fills a sorted map from
 * the galaxy's known systems; Lookup tries the exact key, then the special words, then a scored
 * scan of the keys around the text's place in that order. Lookup doesn't check that the map was
 * built, so Build must come first. After Invalidate the old entries stay until the next Build
 * clears them.
 */
#include "game/galaxy/GalaxyNameIndex.h"

#include "engine/core/StringUtil.h"
#include "game/galaxy/ClientGalaxy.h"
#include "game/galaxy/ClientStarSystem.h"
#include "game/galaxy/NameMatch.h"
#include "game/galaxy/PlanetDesignation.h"

namespace {

constexpr int kFuzzyPasses = 64;
constexpr int kFuzzyStartScore = 500;

}  // namespace

void GalaxyNameIndex::Build(const ClientGalaxy& galaxy)
{
    index.clear();
    const int entries = galaxy.GetStarSystemCount(false);
    for (int id = 0; id < entries; ++id) {
        const ClientStarSystem* system = galaxy.GetStarSystem(id);
        if (!system || !system->IsKnown())
            continue;
        std::string key = system->GetName();
        Brisk::ToLowerAscii(key);
        GalaxyLocation entry;
        entry.systemId = id;
        entry.x = system->GetX();
        entry.y = system->GetY();
        // When two systems have the same lower-cased name, the one with the higher id replaces the
        // other.
        index[key] = entry;
    }
    built = true;
}

GalaxyLocation GalaxyNameIndex::Lookup(std::string& text, int& status) const
{
    Brisk::ToLowerAscii(text);
    if (auto exact = index.find(text); exact != index.end()) {
        status = Exact;
        return exact->second;
    }
    // Without a known "sol" this falls through to the neighbour scan.
    if (text == "earth") {
        if (auto sol = index.find("sol"); sol != index.end()) {
            status = Earth;
            return sol->second;
        }
    } else if (IsPortWord(text) > 0) {
        status = Port;
        GalaxyLocation port;
        port.targetKind = TargetKindPort;
        return port;
    }

    // Walk outward from the text's sorted position, the forward neighbour first.
    auto forward = index.lower_bound(text);
    auto backward = forward;
    // With no key before the text there is nothing to step back to, and decrementing begin() would
    // be undefined.
    bool backwardDone = backward == index.begin();
    if (!backwardDone)
        --backward;
    // A key must score below this to count at all, and a tie keeps the key considered earlier.
    int bestScore = kFuzzyStartScore;
    const std::pair<const std::string, GalaxyLocation>* best = nullptr;
    auto consider = [&](const auto& entry) {
        const int score = NameMatchScore(entry.first.c_str(), text.c_str(), true, 0, 256);
        if (score < bestScore) {
            bestScore = score;
            best = &entry;
        }
    };
    // At most 64 keys are scored on each side, so a close name sorted further away is not found.
    for (int pass = 0; pass < kFuzzyPasses; ++pass) {
        if (forward != index.end()) {
            consider(*forward);
            ++forward;
        }
        if (!backwardDone) {
            consider(*backward);
            if (backward == index.begin())
                backwardDone = true;
            else
                --backward;
        }
    }
    if (!best) {
        status = NotFound;
        return {};
    }
    status = Fuzzy;
    text = best->first;
    return best->second;
}
