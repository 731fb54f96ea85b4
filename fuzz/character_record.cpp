// Feeds arbitrary bytes to the character record readers. The first byte picks the
// message (record or status update), the galaxy kind and the server build; the rest
// is the message. Every count must be bounded by the bytes that remain.
#include "engine/core/ServiceSlot.h"
#include "game/WorldClient.h"
#include "game/records/CharacterAwards.h"
#include "game/records/ClientCharacter.h"
#include "net/PacketReader.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

class FuzzClient : public WorldClient {
public:
    bool IsBlitzkriegGalaxy() const override { return blitzkrieg; }
    int32_t GetOwnCharacterId() const override { return 1; }
    int32_t GetServerBuild() const override { return build; }
    ClientCharacter* GetPlayerCharacter() override { return nullptr; }
    bool GetCorporationLock() const override { return false; }
    bool HasSinglePrimaryWeaponRule() const override { return false; }
    void OfferCredits() override {}
    void SetStatusFlag(uint8_t) override {}
    bool ConsumePendingNameColor(uint8_t, uint8_t, uint8_t) override { return false; }
    void KeepColonyBytes(const std::vector<uint8_t>&) override {}
    void SetExtraText(const std::string&) override {}
    void PlayAlertSound(int, float, int) override {}
    void SetBayDetail(int, const std::array<int32_t, 8>&) override {}

    bool blitzkrieg = false;
    int32_t build = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    FuzzClient client;
    client.blitzkrieg = (data[0] & 2) != 0;
    client.build = (data[0] & 4) != 0 ? 1300 : 1000;
    Brisk::ScopedService<WorldClient> installed(client);
    std::vector<uint8_t> message(data + 1, data + size);
    PacketReader reader(message.data(), message.size());
    ClientCharacter character;
    if (data[0] & 1)
        character.ReadStatusUpdate(reader);
    else
        character.ReadFromPacket(reader);
    if (character.GetAwards().size() > 256 || character.GetContractCorporations().size() > 256
        || character.GetContractCorporations().size() != character.GetContractCorporationNames().size())
        std::abort();
    AwardsText(character);
    character.Score();
    character.LastSeenText();
    return 0;
}
