#pragma once

#include "screens/corporation/CorpRankValue.h"

#include <cstdint>
#include <string>
#include <vector>

// The corporations of the galactic register in the order the register screen shows
// them: by rank value (highest first) or by name (case-insensitive, a prefix first).
// A record goes after those that compare equal to it, so equal records keep the order
// the server sent them in. The sort choice lives for the client's run.
class CorpRegister {
public:
    enum Sort { kByRank = 0, kByName = 1 };

    struct Record {
        int32_t id = 0;
        std::string name;
        CorpRankValue::Split value;
    };

    static int& SortChoice();

    void Clear() { records_.clear(); }
    void Add(const Record& record);
    // Sorts again by the current choice, keeping the order of equal records.
    void Resort();
    const std::vector<Record>& Records() const { return records_; }

private:
    static bool Less(const Record& a, const Record& b);

    std::vector<Record> records_;
};
