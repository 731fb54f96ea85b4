/*
 * Copies a galaxy record into the list's own form, ranks two galaxies against each other and tests
 * the status text for two fixed values, ignoring case.
 */
#include "client/frontend/Server.h"

#include "client/frontend/GalaxyRecord.h"
#include "engine/core/StringUtil.h"

// The age becomes a fixed start time: received at 1,000,000 with age 3,600, it starts at 996,400.
Server::Server(const GalaxyRecord& record, int64_t now)
    : name(record.name), hostAddress(record.hostAddress), port(record.port), statusText(record.statusText), age(record.age),
      topPlayerScore(record.topPlayerScore), topCorporationScore(record.topCorporationScore), playersOnline(record.playersOnline),
      extraValue(record.extraValue), startTime(now - record.age), length(record.length), galaxyId(record.galaxyId),
      accessValue(record.accessValue), topPlayerName(record.topPlayerName), topCorporationName(record.topCorporationName),
      description(record.description), bangingFlag(record.bangingFlag), rebangFlag(record.rebangFlag ? 1 : 0)
{
}

bool Server::Less(const Server& other) const
{
    // A galaxy never entered has visit time 0 and so follows the visited ones. Equal galaxies are
    // not less either way, as a sort requires.
    if (lastVisitTime != other.lastVisitTime)
        return lastVisitTime > other.lastVisitTime;
    const bool shortStatus = statusText.size() <= 2;
    const bool otherShortStatus = other.statusText.size() <= 2;
    if (shortStatus != otherShortStatus)
        return shortStatus;
    return galaxyId > other.galaxyId;
}

bool Server::HasMayHideStatus() const
{
    return Brisk::EqualsNoCase(statusText, kMayHideStatus);
}

bool Server::IsDown() const
{
    return Brisk::EqualsNoCase(statusText, kDownStatus);
}
