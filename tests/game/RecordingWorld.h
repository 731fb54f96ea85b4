/*
 * Lets tests run world model code without the real client, sounds or session, and then look at
 * what that code asked for. Getters answer from public fields that a test sets beforehand, while
 * most other calls append their arguments to a vector or raise a counter. A test has to create the
 * object before it runs code that looks the service up, and reads the fields afterwards. Two calls
 * also change later answers: ConsumePendingNameColor and RebuildHardwareBar.
 */
#pragma once

#include "engine/core/ServiceSlot.h"
#include "game/CharacterDisplays.h"
#include "game/ShipDisplays.h"
#include "game/SoundEffects.h"
#include "game/WorldClient.h"

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Recording stand-ins for the client object, the sound manager and the in-space
// session, which live in layers above the world model. Each installs itself for the
// life of the test object and writes down what the records asked of it.
namespace GameTest {

class RecordingSounds : public SoundEffects {
public:
    void PlaySound(int soundId, int level) override { played.emplace_back(soundId, level); }
    std::vector<std::pair<int, int>> played;

private:
    // Declared after the recorded list, so it is built last and destroyed first. The service is
    // therefore withdrawn while the list still exists; moving this member above the list would
    // reverse that. The two classes below keep the same order.
    Brisk::ScopedService<SoundEffects> installed_ {*this};
};

class RecordingClient : public WorldClient {
public:
    bool IsBlitzkriegGalaxy() const override { return blitzkrieg; }
    int32_t GetOwnCharacterId() const override { return ownId; }
    int32_t GetServerBuild() const override { return serverBuild; }
    // Hands out the test's own pointer without taking ownership. It is null until a test sets it,
    // and the character must outlive its use through this client.
    ClientCharacter* GetPlayerCharacter() override { return character; }
    bool GetCorporationLock() const override { return corporationLock; }
    bool HasSinglePrimaryWeaponRule() const override { return singlePrimaryWeapon; }
    void OfferCredits() override { ++creditOffers; }
    void SetStatusFlag(uint8_t flag) override { statusFlags.push_back(flag); }
    // Answers true once for an exact match. With {10, 20, 30} pending, a call with 10, 20, 31
    // returns false and leaves the colour waiting; 10, 20, 30 returns true and clears it, so the
    // same call again returns false. The empty check has to come first, because the optional may
    // only be dereferenced when it holds a value.
    bool ConsumePendingNameColor(uint8_t red, uint8_t green, uint8_t blue) override
    {
        if (!pendingColor || *pendingColor != std::array<uint8_t, 3> {red, green, blue})
            return false;
        pendingColor.reset();
        return true;
    }
    // Keeps just the latest bytes, as SetExtraText does with its text, so an earlier call leaves
    // no trace. The alerts and bay details below are kept call by call.
    void KeepColonyBytes(const std::vector<uint8_t>& bytes) override { colonyBytes = bytes; }
    void SetExtraText(const std::string& text) override { extraText = text; }
    void PlayAlertSound(int kind, float level, int itemCode) override { alerts.push_back({kind, level, itemCode}); }
    void SetBayDetail(int bay, const std::array<int32_t, 8>& detail) override { bayDetails.emplace_back(bay, detail); }

    // PlayAlertSound fills this by position, so the fields must stay in the order of its
    // parameters.
    struct Alert {
        int kind;
        float level;
        int itemCode;
    };
    bool blitzkrieg = false;
    int32_t ownId = 7;
    int32_t serverBuild = 1300;
    ClientCharacter* character = nullptr;
    bool corporationLock = false;
    bool singlePrimaryWeapon = false;
    int creditOffers = 0;
    std::vector<uint8_t> statusFlags;
    std::optional<std::array<uint8_t, 3>> pendingColor;
    std::vector<uint8_t> colonyBytes;
    std::string extraText;
    std::vector<Alert> alerts;
    std::vector<std::pair<int, std::array<int32_t, 8>>> bayDetails;

private:
    Brisk::ScopedService<WorldClient> installed_ {*this};
};

// One object plays both display services, so a test of code that updates the character and the
// ship finds the results in one place. Order is kept within each list, but not between calls that
// go to different lists.
class RecordingSession final : public CharacterDisplays, public ShipDisplays {
public:
    // CharacterDisplays
    bool IsHudTextSuppressed() const override { return hudSuppressed; }
    void ShowCredits(int32_t credits) override { shownCredits.push_back(credits); }
    void ShowWarpFuel(float gallons) override { shownFuel.push_back(gallons); }
    // The second argument is dropped, so a test can check the text but not the number passed with
    // it. SetCaptainRankTitle likewise drops its id and keeps the title.
    void ShowStatusMessage(const std::string& text, double) override { statusMessages.push_back(text); }
    void SetPlayerShipTeam(int32_t team) override { teams.push_back(team); }
    void UpdateExpRepDisplay() override { ++expRepUpdates; }
    void UpdateNameDisplay() override { ++nameUpdates; }
    void SetCaptainRankTitle(int32_t, const std::string& title) override { captainTitles.push_back(title); }
    void RefreshRadarCaptainName(int32_t characterId) override { radarRefreshes.push_back(characterId); }
    void AddChatLine(const std::string& text) override { chatLines.push_back(text); }
    void RefreshGalaxyMarks() override { ++markRefreshes; }

    // ShipDisplays
    int GetMode() const override { return mode; }
    uint8_t GetShipControlFlags() const override { return controlFlags; }
    void SetShields(float points) override { shields.push_back(points); }
    void ChangePlayerHull(int model) override { hulls.push_back(model); }
    int HardwareBarSlots() const override { return barSlots; }
    // Besides noting the call, this updates the slot count that HardwareBarSlots returns. After a
    // rebuild with 6 and 2, barBuilds holds {6, 2} and the bar reports 6 slots, so code that
    // compares the count before rebuilding sees its own earlier change.
    void RebuildHardwareBar(int slotCount, int initialCount) override
    {
        barSlots = slotCount;
        barBuilds.emplace_back(slotCount, initialCount);
    }
    void ResetHardwareBarItems() override { ++barResets; }
    void EndDuel() override { ++duelEnds; }
    void RefreshCargoBar() override { ++cargoRefreshes; }
    void RedrawHud() override { ++hudRedraws; }

    bool hudSuppressed = false;
    std::vector<int32_t> shownCredits;
    std::vector<float> shownFuel;
    std::vector<std::string> statusMessages;
    std::vector<int32_t> teams;
    int expRepUpdates = 0;
    int nameUpdates = 0;
    std::vector<std::string> captainTitles;
    std::vector<int32_t> radarRefreshes;
    std::vector<std::string> chatLines;
    int markRefreshes = 0;

    int mode = 0;
    uint8_t controlFlags = 0;
    std::vector<float> shields;
    std::vector<int> hulls;
    // Starts at -1, which no real slot count equals, so a first comparison with a ship's slots
    // finds a difference.
    int barSlots = -1;
    std::vector<std::pair<int, int>> barBuilds;
    int barResets = 0;
    int duelEnds = 0;
    int cargoRefreshes = 0;
    int hudRedraws = 0;

private:
    // Each interface has its own service slot, so the object is installed twice. With one of the
    // two lines gone, calls through that interface would no longer reach this session.
    Brisk::ScopedService<CharacterDisplays> characterInstalled_ {*this};
    Brisk::ScopedService<ShipDisplays> shipInstalled_ {*this};
};

}  // namespace GameTest
