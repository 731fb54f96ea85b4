/*
 * Holds one record per location key, and beside it the set of keys whose data has arrived.
 * FindOrCreate and SetExpectedCount both end in RecheckComplete, so the announced count and the
 * records may come in either order. The two completion flags latch: once raised, they stay up
 * through Remove until Clear lowers them. The counting methods walk the records and read the
 * player's standing from a service slot that may be empty.
 */
#include "game/colony/ClientColonyManager.h"

#include "engine/core/ServiceSlot.h"
#include "game/PlayerStanding.h"
#include "game/colony/ColonyEconomy.h"

#include <ctime>

namespace {

constexpr size_t kInitialBuckets = 8;

int64_t Now()
{
    return static_cast<int64_t>(std::time(nullptr));
}

}  // namespace

ClientColonyManager::ClientColonyManager()
{
    Clear();
}

ClientColonyManager::~ClientColonyManager() = default;

void ClientColonyManager::ResetContainers()
{
    records = std::unordered_map<int, std::unique_ptr<ClientColony>>(kInitialBuckets);
    received = std::unordered_set<int>(kInitialBuckets);
    records.max_load_factor(1.0f);
    received.max_load_factor(1.0f);
}

ClientColony& ClientColonyManager::FindOrCreate(int key, bool markReceived)
{
    auto& slot = records[key];
    if (!slot) {
        slot = std::make_unique<ClientColony>();
        slot->SetRegistered(false);
        slot->SetLocationKey(key);
    }
    // Only the first arrival of a key moves lastChange; a repeated message for the same colony
    // leaves it alone.
    if (markReceived && received.insert(key).second)
        lastChange = Now();
    RecheckComplete();
    return *slot;
}

ClientColony* ClientColonyManager::Find(int key) const
{
    auto it = records.find(key);
    return it == records.end() ? nullptr : it->second.get();
}

void ClientColonyManager::Remove(int key)
{
    records.erase(key);
    received.erase(key);
}

void ClientColonyManager::SetExpectedCount(int count)
{
    expected = count;
    RecheckComplete();
}

void ClientColonyManager::RecheckComplete()
{
    // A negative count means none was announced. Without this return an empty list would pass both
    // tests, since 0 >= -1. An announced 0 raises both flags at once.
    if (expected < 0)
        return;
    if (static_cast<int>(records.size()) >= expected)
        allPresent = true;
    if (static_cast<int>(received.size()) >= expected)
        allReceived = true;
}

void ClientColonyManager::Clear()
{
    ResetContainers();
    expected = -1;
    allPresent = false;
    allReceived = false;
    lastChange = Now();
}

bool ClientColonyManager::IsCleanable(const ClientColony& colony) const
{
    const PlayerStanding* player = Brisk::ServiceSlot<PlayerStanding>::Get();
    // Without a standing both balances are 0, so no colony passes the test.
    const float credits = player ? static_cast<float>(player->Credits()) : 0.0f;
    const float bank = player ? static_cast<float>(player->BankBalance()) : 0.0f;
    return IsLargeHolding(colony.Data().pollution, credits, bank, colony.HasBuilding(2));
}

int ClientColonyManager::CountPersonalColonies(bool onlyCleanable) const
{
    int count = 0;
    for (const auto& [key, colony] : records)
        count += colony->IsPersonal() && (!onlyCleanable || IsCleanable(*colony));
    return count;
}

int ClientColonyManager::CountOwnedCorporateColonies(bool onlyCleanable) const
{
    const PlayerStanding* player = Brisk::ServiceSlot<PlayerStanding>::Get();
    const int self = player ? player->CharacterId() : 0;
    int count = 0;
    // With no standing self is 0, and the test for a nonzero owner keeps unowned colonies from
    // matching it.
    for (const auto& [key, colony] : records)
        count += !colony->IsPersonal() && colony->Data().ownerId != 0 && colony->Data().ownerId == self
                 && (!onlyCleanable || IsCleanable(*colony));
    return count;
}
