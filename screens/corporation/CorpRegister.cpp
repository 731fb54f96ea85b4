/*
 * Keeps records_ sorted on insertion, with one sort choice shared by all registers.
 */
#include "screens/corporation/CorpRegister.h"

#include "engine/core/StringUtil.h"

#include <algorithm>

// After assigning a new choice, call Resort before Add, whose binary search needs records_ in the
// current order.
int& CorpRegister::SortChoice()
{
    static int choice = kByRank;
    return choice;
}

bool CorpRegister::Less(const Record& a, const Record& b)
{
    switch (SortChoice()) {
    case kByRank:
        return CorpRankValue::Greater(a.value, b.value);
    case kByName:
        return Brisk::CompareStringsNoCase(a.name, b.name);
    default:
        // An unknown choice makes all records equal, so Add appends.
        return false;
    }
}

void CorpRegister::Add(const Record& record)
{
    records_.insert(std::upper_bound(records_.begin(), records_.end(), record, Less), record);
}

void CorpRegister::Resort()
{
    std::stable_sort(records_.begin(), records_.end(), Less);
}
