/*
 * Answers the game code's questions about the player from the character record, the log-in and a
 * few stored fields, and passes alert sounds, credits and the CEO flag on to the sound code, the
 * open windows and the corporation screens. A name colour takes two steps: SetPendingNameColor
 * stores a clamped colour, and ConsumePendingNameColor clears it once it is called with that same
 * colour.
 */
#include "shell/services/PlayerServices.h"

#include "client/sound/SoundManager.h"
#include "game/tables/ItemCode.h"
#include "shell/screens/CorporationAnswers.h"
#include "shell/kvclient/KVClient.h"
#include "ui/WndRouting.h"

#include <algorithm>

namespace {

constexpr int kAlertSound = 43;
constexpr int kNukeAlertLevel = 180;
constexpr int kMissileAlertLevel = 165;
constexpr int kItemAlertLevel = 150;
constexpr float kMissileAlertDelay = 1.0f;

}  // namespace

// The three service slots are the class's last members, so they are set up after the fields they
// expose and torn down before them.
PlayerServices::PlayerServices(KVClient& client, CorporationAnswers& corporations)
    : client_(client), corporations_(corporations), worldInstalled_(*this), standingInstalled_(*this),
      colorInstalled_(*this)
{
}

void PlayerServices::ResetForLogin()
{
    // Dropping the flag is enough: ConsumePendingNameColor tests it before it looks at the stored
    // bytes.
    hasPendingColor_ = false;
    singlePrimaryWeapon_ = false;
    // The token balance is the last account's until the store hears this one's.
    character_.SetTokenBalance(0.0f);
}

void PlayerServices::ClearCeoFlag()
{
    // Goes through SetStatusFlag rather than writing the field, so that the corporation screens
    // hear of the change too.
    SetStatusFlag(0);
}

// ---------------------------------------------------------------- WorldClient

void PlayerServices::SetStatusFlag(uint8_t flag)
{
    statusFlag_ = flag;
    corporations_.SetCeoFlag(flag != 0);
}

bool PlayerServices::IsBlitzkriegGalaxy() const
{
    return client_.Login().IsBlitzkriegGalaxy();
}

int32_t PlayerServices::GetServerBuild() const
{
    return int32_t(client_.Login().ServerVersion());
}

void PlayerServices::OfferCredits()
{
    // The open windows from the top down, until one takes them.
    for (Brisk::DrawListElement* element : WndRouting::TopDown(client_.RootDrawList())) {
        if (element->OnClientBroadcast(character_.GetCredits()))
            return;
    }
}

void PlayerServices::SetPendingNameColor(int red, int green, int blue)
{
    hasPendingColor_ = true;
    // Clamped while still an int: 300 becomes 225 and -5 becomes 60, whereas narrowing first would
    // wrap 300 round to 44.
    pendingColor_[0] = uint8_t(std::clamp(red, 60, 225));
    pendingColor_[1] = uint8_t(std::clamp(green, 60, 225));
    pendingColor_[2] = uint8_t(std::clamp(blue, 60, 225));
}

void PlayerServices::SetPendingNameColor(uint8_t red, uint8_t green, uint8_t blue)
{
    // The casts pick the int overload, which clamps; without them this method would call itself
    // without end.
    SetPendingNameColor(int(red), int(green), int(blue));
}

bool PlayerServices::ConsumePendingNameColor(uint8_t red, uint8_t green, uint8_t blue)
{
    // The match is against the clamped colour: a request for 255, 0, 0 is stored as 225, 60, 60,
    // and only those values consume it. A mismatch leaves the request pending.
    if (!hasPendingColor_ || pendingColor_[0] != red || pendingColor_[1] != green || pendingColor_[2] != blue)
        return false;
    hasPendingColor_ = false;
    return true;
}

void PlayerServices::PlayAlertSound(int kind, float level, int itemCode)
{
    if (kind == 0 || kind == 1) {
        client_.Host().PlayAlertSound(kind);
        return;
    }
    SoundManager* manager = client_.Sound();
    if (kind != 2 || !manager)
        return;
    // For a missile the delay is fixed and `level` is ignored; for other items `level` is itself
    // the delay, with negative values raised to 0.
    if (IsMissileItem(itemCode))
        manager->QueueSound(kAlertSound, itemCode == ItemCode::Nuke ? kNukeAlertLevel : kMissileAlertLevel,
            kMissileAlertDelay);
    else
        manager->QueueSound(kAlertSound, kItemAlertLevel, std::max(0.0f, level));
}

void PlayerServices::SetBayDetail(int bay, const std::array<int32_t, 8>& detail)
{
    if (bay >= 0 && size_t(bay) < bayDetails_.size())
        bayDetails_[size_t(bay)] = detail;
}

int32_t PlayerServices::GetHardwareCharges(int bay) const
{
    // The count leads the record; an emptied bay's record holds 0 there.
    constexpr size_t kCountField = 0;
    return bay >= 0 && size_t(bay) < bayDetails_.size() ? bayDetails_[size_t(bay)][kCountField] : 0;
}

// ---------------------------------------------------------------- PlayerStanding

bool PlayerServices::IsAlliedCorporation(int corporationId) const
{
    const std::vector<int32_t>& contracts = character_.GetContractCorporations();
    return std::find(contracts.begin(), contracts.end(), corporationId) != contracts.end();
}

bool PlayerServices::HasTimedProtection() const
{
    // The galaxy's timed protection is one of its settings, which come with the
    // galaxy's settings table.
    return false;
}

int PlayerServices::ShipTeam() const
{
    // The ship's team comes with the session's ship statistics.
    return 0;
}
