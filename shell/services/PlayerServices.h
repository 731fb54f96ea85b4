#pragma once

#include "engine/core/ServiceSlot.h"
#include "game/PlayerStanding.h"
#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"
#include "screens/player/ColorPickerClient.h"
#include "screens/player/ShipColorAllowance.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CorporationAnswers;
class KVClient;

// The player as the records, the handlers and the colour picker see them: the player's
// own character record and id, the standing the records compare owners with, the
// status update's CEO flag (handed on to the corporation screens), the bay details of
// the modules message, the alert sounds and the name colour asked for. It installs
// itself as WorldClient, PlayerStanding and ColorPickerClient for its life. Settings
// no message carries yet (timed protection, the ship's team, the single-primary-weapon
// rule) answer as absent; a bay outside 0-63 is ignored and has no charges.
class PlayerServices : public WorldClient, public PlayerStanding, public ColorPickerClient {
public:
    PlayerServices(KVClient& client, CorporationAnswers& corporations);
    ~PlayerServices() override = default;
    PlayerServices(const PlayerServices&) = delete;
    PlayerServices& operator=(const PlayerServices&) = delete;

    // A new log-in: the name colour asked for, the weapon rule and the token balance go.
    void ResetForLogin();
    // A galaxy left: the player is nobody's CEO until the next status update.
    void ClearCeoFlag();

    // WorldClient.
    bool IsBlitzkriegGalaxy() const override;
    int32_t GetOwnCharacterId() const override { return ownCharacterId_; }
    int32_t GetServerBuild() const override;
    ClientCharacter* GetPlayerCharacter() override { return &character_; }
    bool GetCorporationLock() const override { return statusFlag_ != 0; }
    bool HasSinglePrimaryWeaponRule() const override { return singlePrimaryWeapon_; }
    void OfferCredits() override;
    // The status update's flag: the player is the CEO of the corporation.
    void SetStatusFlag(uint8_t flag) override;
    bool ConsumePendingNameColor(uint8_t red, uint8_t green, uint8_t blue) override;
    void KeepColonyBytes(const std::vector<uint8_t>& bytes) override { colonyBytes_ = bytes; }
    void SetExtraText(const std::string& text) override { extraText_ = text; }
    const std::string& ExtraText() const { return extraText_; }
    void PlayAlertSound(int kind, float level, int itemCode) override;
    void SetBayDetail(int bay, const std::array<int32_t, 8>& detail) override;
    // The count field of a bay's detail record: the charges left of a compound mine
    // there (0 for a bay outside 0-63 or one no details came for).
    int32_t GetHardwareCharges(int bay) const;
    // The player's own character id from the galaxy's log-in reply; the character
    // record is the player's own, so it carries the id too (colonies, planets and
    // defences compare their owners with it).
    void SetOwnCharacterId(int32_t id)
    {
        ownCharacterId_ = id;
        character_.SetId(id);
    }
    // Stores a name colour asked for, each part kept within 60..225.
    void SetPendingNameColor(int red, int green, int blue);

    // PlayerStanding.
    int CharacterId() const override { return character_.GetId(); }
    int CorporationId() const override { return character_.GetCorporationId(); }
    bool IsAlliedCorporation(int corporationId) const override;
    float Reputation() const override { return character_.GetReputation(); }
    double Credits() const override { return character_.GetCredits(); }
    double BankBalance() const override { return character_.GetBankBalance(); }
    bool HasTimedProtection() const override;
    int ShipTeam() const override;

    // What the player holds towards a custom ship colour. No message the client reads
    // carries the ship-colour credits or the free ship-colour period, so both count as
    // none: a colour needs the tokens for it, and every change asks its price first.
    // The tokens are the balance the store's answers last gave the player's record.
    ShipColorAllowance ShipColor() const { return ShipColorAllowance {.credits = 0, .tokens = character_.GetTokenBalance(), .freeSeconds = 0}; }
    // ColorPickerClient.
    bool IsShipColorChangeFree() const override { return ShipColor().IsFree(); }
    bool IsNameColorPending() const override { return hasPendingColor_; }
    void SetPendingNameColor(uint8_t red, uint8_t green, uint8_t blue) override;

private:
    KVClient& client_;
    CorporationAnswers& corporations_;
    ClientCharacter character_;
    int32_t ownCharacterId_ = -1;
    uint8_t statusFlag_ = 0;
    // No message sets it yet; it is cleared with the player's state.
    bool singlePrimaryWeapon_ = false;
    std::vector<uint8_t> colonyBytes_;
    std::string extraText_;
    std::array<std::array<int32_t, 8>, 64> bayDetails_{};
    bool hasPendingColor_ = false;
    uint8_t pendingColor_[3] = {0, 0, 0};

    Brisk::ScopedService<WorldClient> worldInstalled_;
    Brisk::ScopedService<PlayerStanding> standingInstalled_;
    Brisk::ScopedService<ColorPickerClient> colorInstalled_;
};
