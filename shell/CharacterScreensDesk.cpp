/*
 * Passes requests about characters to whichever display holds the answer: the open character
 * profile, the captain list kept here, or the radar, status bar and chat of the HUD. The HUD is
 * fetched through a hook on each call and the profile pointer is tested before use, so with either
 * one absent a request does nothing or answers with a neutral value. Captain data stays in the
 * list, and the radar is told separately to rebuild or refresh its rows. Calls without a display
 * are only logged.
 */
#include "shell/CharacterScreensDesk.h"

#include "hud/GameHud.h"
#include "hud/chat/StatusBar.h"
#include "hud/panels/Radar.h"
#include "screens/player/CharacterWnd.h"

CharacterScreensDesk::CharacterScreensDesk(Hooks hooks) : hooks_(std::move(hooks)), installed_(*this), displaysInstalled_(*this) {}

CharacterScreensDesk::~CharacterScreensDesk() = default;

void CharacterScreensDesk::LogOnce(const char* call)
{
    // The insert succeeds only for a name not seen before, so a call repeated a hundred times
    // still writes one log line.
    if (unhandled_.insert(call).second)
        Brisk::LogNotHandled("CharacterDisplays", call);
}

GameHud* CharacterScreensDesk::GetHud() const
{
    // Both the hook and its result may be null, so callers test the pointer each time and don't
    // keep it.
    return hooks_.hud ? hooks_.hud() : nullptr;
}

Radar* CharacterScreensDesk::GetRadar() const
{
    GameHud* hud = GetHud();
    return hud ? hud->GetRadar() : nullptr;
}

int32_t CharacterScreensDesk::ShownCharacterId() const
{
    return profile_ ? profile_->GetShownId() : -1;
}

ClientCharacter* CharacterScreensDesk::ShownCharacter()
{
    // Points at the record the profile hands out, so don't hold it beyond the profile's life.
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
    // The list itself is already up to date here; without a radar only the drawing is skipped.
    if (Radar* radar = GetRadar())
        radar->FillCaptainList(true);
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

void CharacterScreensDesk::LabelCaptainShip(uint32_t characterId, const std::string& rankTitle, std::optional<uint32_t> /*color*/,
                                            int32_t /*team*/)
{
    // The label goes on a ship but the caller knows a character, so the captain list supplies the
    // object id and name. An id not in the list is ignored.
    const CaptainEntry* captain = captains_.FindById(characterId);
    if (!captain)
        return;
    // Title "Major" and name "Reyes" give the label "Major Reyes".
    if (hooks_.labelShip)
        hooks_.labelShip(captain->objectId, rankTitle + " " + captain->name);
    else
        Brisk::LogNotHandled("CharacterScreens", "LabelCaptainShip");
}

void CharacterScreensDesk::RefreshCargoLists()
{
    Brisk::LogNotHandled("CharacterScreens", "RefreshCargoLists");
}

bool CharacterScreensDesk::IsHudTextSuppressed() const
{
    const GameHud* hud = GetHud();
    return hud && hud->IsHudTextSuppressed();
}

void CharacterScreensDesk::ShowCredits(int32_t /*credits*/)
{
    LogOnce("ShowCredits");
}

void CharacterScreensDesk::ShowWarpFuel(float /*gallons*/)
{
    LogOnce("ShowWarpFuel");
}

void CharacterScreensDesk::ShowStatusMessage(const std::string& text, double seconds)
{
    GameHud* hud = GetHud();
    if (StatusBar* bar = hud ? hud->GetStatusBar() : nullptr)
        bar->ShowMessage(text, static_cast<float>(seconds), false, false, false);
}

void CharacterScreensDesk::SetPlayerShipTeam(int32_t /*team*/)
{
    LogOnce("SetPlayerShipTeam");
}

void CharacterScreensDesk::UpdateExpRepDisplay()
{
    LogOnce("UpdateExpRepDisplay");
}

void CharacterScreensDesk::UpdateNameDisplay()
{
    LogOnce("UpdateNameDisplay");
}

void CharacterScreensDesk::SetCaptainRankTitle(int32_t characterId, const std::string& title)
{
    captains_.SetRankTitle(static_cast<uint32_t>(characterId), title);
}

void CharacterScreensDesk::RefreshRadarCaptainName(int32_t characterId)
{
    // The cast selects the unsigned overload; without it this method would call itself without
    // end.
    RefreshRadarCaptainName(static_cast<uint32_t>(characterId));
}

void CharacterScreensDesk::AddChatLine(const std::string& text)
{
    if (GameHud* hud = GetHud())
        hud->AddChatLine(text);
}

void CharacterScreensDesk::RefreshGalaxyMarks()
{
    LogOnce("RefreshGalaxyMarks");
}
