/*
 * Decides from a galaxy's access value, name, age and length, and from the viewer, whether the
 * list hides it, and orders the list by that answer. IsRestricted and IsHiddenGalaxy share the
 * access limit test, and both spare a galaxy without the may-hide status. Sort calls
 * IsHiddenGalaxy once per galaxy and then works on the stored answers.
 */
#include "client/frontend/GalaxyRules.h"

#include "client/frontend/Server.h"
#include "game/settings/GalaxySettings.h"

#include <string>
#include <utility>

namespace GalaxyRules {

namespace {

// Past the account-age limit of a restricted galaxy; the limit is counted in 64 bits
// so no access value can overflow it.
bool BeyondAccessLimit(const Server& galaxy, const Viewer& viewer)
{
    return galaxy.accessValue < -1 && viewer.now - viewer.accountCreationTime > int64_t{galaxy.accessValue} * kSecondsPerDay && !viewer.staff
        && !viewer.teacher;
}

bool IsBeginnerGalaxy(const Server& galaxy)
{
    // The value test also takes in negative access values, so a galaxy restricted by its access
    // value counts as a beginner galaxy too.
    return galaxy.accessValue < kBeginnerAccessValue || galaxy.name.find("Settlers") != std::string::npos
        || galaxy.name.find("Pax") != std::string::npos;
}

}  // namespace

bool IsRestricted(const Server& galaxy, const Viewer& viewer)
{
    return BeyondAccessLimit(galaxy, viewer) && galaxy.HasMayHideStatus();
}

bool IsHiddenGalaxy(const Server& galaxy, const Viewer& viewer)
{
    if (!galaxy.HasMayHideStatus())
        return false;
    // This exception comes before the age rules and the access limit, so for a new account it
    // overrides both.
    if (viewer.newAccount && IsBeginnerGalaxy(galaxy))
        return false;
    const int64_t age = viewer.now - galaxy.startTime;
    const int32_t length = galaxy.length;
    bool hidden = false;
    // A timed galaxy of ten days (864000 seconds) can be hidden only once its age passes 288000
    // seconds. A length from 0 up to one day matches neither branch, which leaves only the access
    // limit to hide it.
    if (length >= kSecondsPerDay)
        hidden = age > length / 3 && age < kYearSeconds && age - length <= ClockOffsetForSpan(length) - kRebangMargin;
    else if (length < 0)
        hidden = age >= kUnlimitedHideAge && age < kYearSeconds;
    return hidden || BeyondAccessLimit(galaxy, viewer);
}

void Sort(std::vector<std::unique_ptr<Server>>& galaxies, const Viewer& viewer)
{
    if (galaxies.size() < 2)
        return;
    // Whether a galaxy is hidden does not change while sorting: work it out once.
    std::vector<std::pair<bool, std::unique_ptr<Server>>> entries;
    entries.reserve(galaxies.size());
    for (std::unique_ptr<Server>& galaxy : galaxies) {
        // The answer must be taken before the next line moves the galaxy out of the caller's
        // vector, which leaves a null pointer there until the final loop refills it.
        const bool hidden = IsHiddenGalaxy(*galaxy, viewer);
        entries.emplace_back(hidden, std::move(galaxy));
    }
    // The pass limit guarantees an end even if Less gives contradictory answers; a pass without a
    // swap ends the sort early.
    for (int pass = 0; pass < kMostSortPasses; ++pass) {
        bool swapped = false;
        for (size_t i = 0; i + 1 < entries.size(); ++i) {
            auto& [earlierHidden, earlier] = entries[i];
            auto& [laterHidden, later] = entries[i + 1];
            if ((earlierHidden && !laterHidden) || (earlierHidden == laterHidden && later->Less(*earlier))) {
                std::swap(entries[i], entries[i + 1]);
                swapped = true;
            }
        }
        if (!swapped)
            break;
    }
    for (size_t i = 0; i < entries.size(); ++i)
        galaxies[i] = std::move(entries[i].second);
}

}  // namespace GalaxyRules
