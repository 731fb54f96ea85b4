/*
 * Carries what the character messages and the player's record change to screen parts that may be
 * absent. The HUD is fetched through its hook on each call and the profile through a reference
 * that empties when it closes, so a HUD made again is picked up and a missing one is skipped. The
 * captain list is the state kept here: messages fill it, and the radar's rows and the ships'
 * labels are drawn from it. Changing the list does not redraw the radar, so a rebuild has to
 * follow.
 */
#include "shell/screens/CharacterScreensDesk.h"

#include "engine/core/MathUtil.h"
#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"
#include "game/text/NumberFormat.h"
#include "hud/GameHud.h"
#include "hud/chat/StatusBar.h"
#include "hud/panels/EnergyBar.h"
#include "hud/panels/Radar.h"
#include "hud/panels/TextInfoBar.h"
#include "screens/player/CharacterWnd.h"

// Members are built in the order the header declares them: the hooks, captains and profile
// reference exist before the three service slots receive this object, and they are destroyed after
// the slots. Declaring a slot above them would let a message reach a desk that is only partly
// built.
CharacterScreensDesk::CharacterScreensDesk(Hooks hooks) : hooks_(std::move(hooks)), installed_(*this), captainsInstalled_(*this), displaysInstalled_(*this) {}

CharacterScreensDesk::~CharacterScreensDesk() = default;

GameHud* CharacterScreensDesk::GetHud() const
{
    return hooks_.hud ? hooks_.hud() : nullptr;
}

Radar* CharacterScreensDesk::GetRadar() const
{
    GameHud* hud = GetHud();
    return hud ? hud->GetRadar() : nullptr;
}

// Opening a profile through the hook does not set it here; the screen has to be registered by this
// call, or the profile methods below go on answering as if none were open.
void CharacterScreensDesk::SetProfile(CharacterWnd* profile)
{
    profile_ = profile;
}

CharacterWnd* CharacterScreensDesk::GetProfile() const
{
    return profile_.Get();
}

// -1 stands for no open profile, so callers can compare ids without testing for the screen first.
int32_t CharacterScreensDesk::ShownCharacterId() const
{
    return profile_ ? profile_->GetShownId() : -1;
}

// Hands out the profile's own record, not a copy: writes through the pointer change what the
// profile holds, and it must not be kept past the screen's closing.
ClientCharacter* CharacterScreensDesk::ShownCharacter()
{
    return profile_ ? &profile_->Record() : nullptr;
}

bool CharacterScreensDesk::IsShowingOtherPlayer() const
{
    return profile_ && profile_->IsOtherPlayer();
}

void CharacterScreensDesk::MarkShowingOtherPlayer()
{
    if (profile_)
        profile_->SetOtherPlayer(true);
}

void CharacterScreensDesk::RedrawCharacterScreen()
{
    if (profile_)
        profile_->Refresh();
}

// With no profile open the reader is not advanced, so the record's bytes are still unread when
// this returns.
void CharacterScreensDesk::ReadProfile(PacketReader& record)
{
    if (profile_)
        profile_->HandleProfilePacket(record);
}

void CharacterScreensDesk::OpenCharacterScreen(int32_t characterId)
{
    if (hooks_.openProfile)
        hooks_.openProfile(characterId);
    else
        Brisk::LogNotHandled("CharacterScreens", "OpenCharacterScreen");
}

// Clearing and adding touch only the list; the radar keeps its old rows until RebuildCaptainRows.
// A full update is therefore clear, add each captain, then rebuild once.
void CharacterScreensDesk::ClearCaptains()
{
    captains_.Clear();
}

void CharacterScreensDesk::AddCaptain(const CaptainEntry& captain)
{
    captains_.Add(captain);
}

void CharacterScreensDesk::RebuildCaptainRows()
{
    if (Radar* radar = GetRadar())
        radar->FillCaptainList(true);
}

void CharacterScreensDesk::ForgetCaptainOfShip(uint32_t objectId)
{
    if (captains_.RemoveByObjectId(objectId))
        RebuildCaptainRows();
}

bool CharacterScreensDesk::SetCaptainRankTitle(uint32_t characterId, const std::string& title)
{
    return captains_.SetRankTitle(characterId, title);
}

void CharacterScreensDesk::RefreshRadarCaptainName(uint32_t characterId)
{
    if (Radar* radar = GetRadar())
        radar->RefreshCaptainName(characterId);
}

void CharacterScreensDesk::LabelCaptainShip(uint32_t characterId, const std::string& rankTitle, std::optional<uint32_t> color,
                                            int32_t team)
{
    // The character id finds the captain, whose object id then names the ship to label. Rank
    // "Ensign" and name "Vale" give "Ensign Vale". An id not in the list ends the call without a
    // log entry.
    const CaptainEntry* captain = captains_.FindById(characterId);
    if (!captain)
        return;
    if (hooks_.labelShip)
        hooks_.labelShip(captain->objectId, rankTitle + " " + captain->name, color, team);
    else
        Brisk::LogNotHandled("CaptainsInSystem", "LabelCaptainShip");
}

void CharacterScreensDesk::PlayerStatusRead()
{
    if (hooks_.refreshCargoLists)
        hooks_.refreshCargoLists();
    else
        Brisk::LogNotHandled("CharacterScreens", "RefreshCargoLists");
    if (hooks_.playerStatusRead)
        hooks_.playerStatusRead();
}

// With no HUD the answer is false, so a false here does not mean there is a bar to write; callers
// test the bar as well.
bool CharacterScreensDesk::IsHudTextSuppressed() const
{
    const GameHud* hud = GetHud();
    return hud && hud->IsHudTextSuppressed();
}

int32_t CharacterScreensDesk::ExpRepFontSize(const std::string& experience, const std::string& reputation)
{
    const size_t length = experience.size() + reputation.size();
    // The lengths count every character of the two figures, separators included, but not the "Exp:
    // " and " / Rep: " labels. Figures of 9 and 10 characters make 19, which is over 18 and within
    // 22, so the size is 16.
    return length <= 18 ? 18 : length <= 22 ? 16 : 14;
}

void CharacterScreensDesk::ShowCharacterBars()
{
    const ClientCharacter* player = World::PlayerCharacter();
    // Suppression is tested here because ShowCredits does not test it; the two updates below make
    // that test themselves.
    if (player && player->WasReceived() && !IsHudTextSuppressed())
        ShowCredits(player->GetCredits());
    UpdateExpRepDisplay();
    UpdateNameDisplay();
}

// The amount shown is the argument, not the record's own figure; the record is asked only whether
// it has been received.
void CharacterScreensDesk::ShowCredits(int32_t credits)
{
    const GameHud* hud = GetHud();
    const ClientCharacter* player = World::PlayerCharacter();
    TextInfoBar* bar = hud ? hud->GetCharacterBars().credits : nullptr;
    if (bar && player && player->WasReceived())
        bar->SetText("$   " + FormatNumber(credits));
}

void CharacterScreensDesk::ShowWarpFuel(float gallons)
{
    const GameHud* hud = GetHud();
    // The fuel goes through the saturating conversion because a plain cast of a float outside the
    // integer's range is undefined.
    if (EnergyBar* bar = hud ? hud->GetCharacterBars().energy : nullptr)
        bar->SetWarpFuel(Brisk::SaturatingInt(gallons));
}

void CharacterScreensDesk::ShowStatusMessage(const std::string& text, double seconds)
{
    GameHud* hud = GetHud();
    if (StatusBar* bar = hud ? hud->GetStatusBar() : nullptr)
        bar->ShowMessage(text, static_cast<float>(seconds), false, false, false);
}

void CharacterScreensDesk::SetPlayerShipTeam(int32_t team)
{
    if (hooks_.playerShipTeam)
        hooks_.playerShipTeam(team);
    else
        Brisk::LogNotHandled("CharacterScreens", "SetPlayerShipTeam");
}

void CharacterScreensDesk::UpdateExpRepDisplay()
{
    const GameHud* hud = GetHud();
    const ClientCharacter* player = World::PlayerCharacter();
    TextInfoBar* bar = hud ? hud->GetCharacterBars().expRep : nullptr;
    if (!bar || !player || !player->WasReceived() || IsHudTextSuppressed())
        return;
    const std::string experience = FormatNumber(Brisk::SaturatingInt(player->GetExperience()));
    const std::string reputation = FormatNumber(Brisk::SaturatingInt(player->GetReputation()));
    // The size is chosen from the same two strings that are shown, so it has to be set again
    // whenever either figure changes length.
    bar->SetFontSize(ExpRepFontSize(experience, reputation));
    std::string text = "Exp: ";
    text.append(experience).append(" / Rep: ").append(reputation);
    bar->SetText(text);
}

void CharacterScreensDesk::UpdateNameDisplay()
{
    const GameHud* hud = GetHud();
    const ClientCharacter* player = World::PlayerCharacter();
    TextInfoBar* bar = hud ? hud->GetCharacterBars().name : nullptr;
    if (!bar || !player || IsHudTextSuppressed())
        return;
    std::string text = player->GetRankTitle();
    text.append(" ").append(player->GetName());
    bar->SetText(text);
}

// This signed form serves CharacterDisplays, the unsigned one CaptainsInSystem. It drops the
// list's answer, so a caller does not learn whether the captain was found.
void CharacterScreensDesk::SetCaptainRankTitle(int32_t characterId, const std::string& title)
{
    captains_.SetRankTitle(static_cast<uint32_t>(characterId), title);
}

void CharacterScreensDesk::RefreshRadarCaptainName(int32_t characterId)
{
    // The cast selects the unsigned overload. Without it the call would resolve to this same
    // method and recurse without end.
    RefreshRadarCaptainName(static_cast<uint32_t>(characterId));
}

void CharacterScreensDesk::AddChatLine(const std::string& text)
{
    if (GameHud* hud = GetHud())
        hud->AddChatLine(text);
}

void CharacterScreensDesk::RefreshGalaxyMarks()
{
    // A map opened later takes the colours from the record itself.
    if (hooks_.refreshFlagColors)
        hooks_.refreshFlagColors();
}
