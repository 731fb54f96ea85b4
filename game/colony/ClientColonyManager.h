#pragma once

#include "game/colony/ClientColony.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

// The colonies of the player's holdings (personal and corporate) as the server
// lists them, keyed by location, with the count the server announced so that the
// holdings screen knows when its list is complete. The client object owns the one
// instance. Records are found by key each time; Clear deletes them all, so nothing
// may keep a record across it. Main thread only.
class ClientColonyManager {
public:
    ClientColonyManager();
    ~ClientColonyManager();
    ClientColonyManager(const ClientColonyManager&) = delete;
    ClientColonyManager& operator=(const ClientColonyManager&) = delete;

    ClientColony& FindOrCreate(int key, bool markReceived);
    ClientColony* Find(int key) const;
    void Remove(int key);
    bool WasReceived(int key) const { return received.count(key) != 0; }
    int GetReceivedCount() const { return static_cast<int>(received.size()); }
    int GetRecordCount() const { return static_cast<int>(records.size()); }
    void SetExpectedCount(int count);
    int GetExpectedCount() const { return expected; }
    void RecheckComplete();
    void Clear();

    bool AllRecordsPresent() const { return allPresent; }
    bool AllReceived() const { return allReceived; }
    int64_t GetLastChange() const { return lastChange; }

    int CountPersonalColonies(bool onlyCleanable) const;
    int CountOwnedCorporateColonies(bool onlyCleanable) const;

    // Every record in no particular order.
    template <typename Visit>
    void ForEach(Visit visit) const
    {
        for (const auto& [key, colony] : records)
            visit(*colony);
    }

private:
    bool IsCleanable(const ClientColony& colony) const;
    void ResetContainers();

    bool allPresent = false;
    bool allReceived = false;
    std::unordered_map<int, std::unique_ptr<ClientColony>> records;
    std::unordered_set<int> received;
    int expected = -1;
    int64_t lastChange = 0;
};
