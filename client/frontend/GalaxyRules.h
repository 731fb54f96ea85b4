#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class Server;

// Which galaxies the list keeps out of sight and in what order it shows them. The
// rules look at a galaxy, the wall time and the logged-in account; they are pure, so
// a test fixes "now" and the account.
namespace GalaxyRules {

// What the rules need to know of the account looking at the list.
struct Viewer {
    int64_t now = 0;
    // Wall time the account was made.
    int64_t accountCreationTime = 0;
    bool staff = false;
    // The account holds the teacher flag.
    bool teacher = false;
    // The account is younger than 21 days.
    bool newAccount = false;
};

constexpr int32_t kSecondsPerDay = 86400;
constexpr int64_t kYearSeconds = 31536000;
constexpr int64_t kUnlimitedHideAge = 7776000;
constexpr int32_t kRebangMargin = 7200;
constexpr int32_t kBeginnerAccessValue = 200;
constexpr int kMostSortPasses = 1000;

// A galaxy closed to this account: an access value below -1 with the account's age
// above access value x 86400 seconds (a limit below zero, so every account is past
// it), an account neither staff nor a teacher, and the galaxy marked "--".
bool IsRestricted(const Server& galaxy, const Viewer& viewer);
// A galaxy that goes to the hidden list unless the player shows all.
bool IsHiddenGalaxy(const Server& galaxy, const Viewer& viewer);
// Orders the visible list: galaxies shown first, then by Server::Less; a bubble sort
// of at most kMostSortPasses passes, so equal galaxies keep their order.
void Sort(std::vector<std::unique_ptr<Server>>& galaxies, const Viewer& viewer);

}  // namespace GalaxyRules
