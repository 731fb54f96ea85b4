/*
 * Searches and edits the list of captains by plain linear scans in list order. Duplicates are
 * allowed, so lookups and removal take the first match while a title change reaches each match.
 */
#include "hud/panels/CaptainList.h"

#include "game/tables/RankTitles.h"

#include <algorithm>

// The pointer goes into the vector: adding, removing or clearing entries can leave it dangling, so
// don't keep it.
const CaptainEntry* CaptainList::FindById(uint32_t characterId) const
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const CaptainEntry& e) { return e.characterId == characterId; });
    return found == entries_.end() ? nullptr : &*found;
}

const CaptainEntry* CaptainList::FindByObjectId(uint32_t objectId) const
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const CaptainEntry& e) { return e.objectId == objectId; });
    return found == entries_.end() ? nullptr : &*found;
}

bool CaptainList::RemoveByObjectId(uint32_t objectId)
{
    const auto found = std::find_if(entries_.begin(), entries_.end(), [&](const CaptainEntry& e) { return e.objectId == objectId; });
    if (found == entries_.end())
        return false;
    entries_.erase(found);
    return true;
}

bool CaptainList::SetRankTitle(uint32_t characterId, const std::string& title)
{
    bool found = false;
    // No early exit, since a captain may be listed twice.
    for (CaptainEntry& entry : entries_) {
        if (entry.characterId == characterId) {
            entry.rankTitle = title;
            found = true;
        }
    }
    return found;
}

uint32_t CaptainList::RowColor(const CaptainEntry& entry)
{
    // Inactive wins over the title, so such a row is grey whatever its rank.
    if (!entry.active)
        return 0x7A7A7A;
    return IsRankTitleName(entry.rankTitle) ? 0x0000B0 : 0x00B0B0;
}
