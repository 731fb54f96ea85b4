#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class ClientCharacter;

// The client object as the world model's records see it: the player's identity and
// galaxy, and the few things the records hand back to it. The client implements it
// and installs it for its life. With none installed the queries answer as each says
// (an ordinary galaxy, no own character, server build 0) and the other calls are
// logged as not handled.
class WorldClient {
public:
    // A team-battle (Blitzkrieg) galaxy. None installed: false.
    virtual bool IsBlitzkriegGalaxy() const = 0;
    // The id of the player's own character. None installed: -1.
    virtual int32_t GetOwnCharacterId() const = 0;
    // The build number the server gave at log-in. None installed: 0.
    virtual int32_t GetServerBuild() const = 0;
    // The player's own character record, whose abilities fly the ship. None installed: null.
    virtual ClientCharacter* GetPlayerCharacter() = 0;
    // The corporation lock flag of the status update. None installed: false.
    virtual bool GetCorporationLock() const = 0;
    // The galaxy allows one primary weapon and one scanner. None installed: false.
    virtual bool HasSinglePrimaryWeaponRule() const = 0;

    // The player's credits changed: offer them to the open windows.
    virtual void OfferCredits() = 0;
    // A flag byte of the status update.
    virtual void SetStatusFlag(uint8_t flag) = 0;
    // True, and the pending change cleared, when a name-colour change is pending and
    // equals these bytes. None installed: false.
    virtual bool ConsumePendingNameColor(uint8_t red, uint8_t green, uint8_t blue) = 0;
    // The byte list of the status update that the colony screens read.
    virtual void KeepColonyBytes(const std::vector<uint8_t>& bytes) = 0;
    // The extra text of the player's status update.
    virtual void SetExtraText(const std::string& text) = 0;
    // Queues an alert sound of `kind` at `level` for an item.
    virtual void PlayAlertSound(int kind, float level, int itemCode) = 0;
    // The detail record of hardware bay 0-63.
    virtual void SetBayDetail(int bay, const std::array<int32_t, 8>& detail) = 0;

protected:
    ~WorldClient() = default;
};

// The calls of the records, through the installed client or with the answers and
// log lines stated above when none is installed.
namespace World {
bool IsBlitzkriegGalaxy();
int32_t OwnCharacterId();
int32_t ServerBuild();
ClientCharacter* PlayerCharacter();
bool CorporationLock();
bool SinglePrimaryWeaponRule();
// The player character's credits; 0 without one.
int32_t PlayerCredits();
void OfferCredits();
void SetStatusFlag(uint8_t flag);
bool ConsumePendingNameColor(uint8_t red, uint8_t green, uint8_t blue);
void KeepColonyBytes(const std::vector<uint8_t>& bytes);
void SetExtraText(const std::string& text);
void PlayAlertSound(int kind, float level, int itemCode);
void SetBayDetail(int bay, const std::array<int32_t, 8>& detail);
}  // namespace World
