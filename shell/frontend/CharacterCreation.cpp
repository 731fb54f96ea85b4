/*
 * Opens, replaces and closes the character-creation screen, and answers its questions by
 * forwarding each to a hook. The screen is handed over to `addWindow`, so only a plain pointer
 * stays here, and both closing paths must clear it. Each hook is tested before its call, because
 * calling an empty `std::function` throws.
 */
#include "shell/frontend/CharacterCreation.h"

#include "engine/core/ServiceSlot.h"
#include "engine/gfx/ScreenLayout.h"
#include "screens/player/CharCreateWnd.h"

CharacterCreation::CharacterCreation(Hooks hooks) : hooks_(std::move(hooks)) {}

CharacterCreation::~CharacterCreation() = default;

void CharacterCreation::OpenCharCreateWnd(int32_t tourneyPoints, bool /*flag*/)
{
    // Runs before the `addWindow` check, so the front end is cleared even when no screen can then
    // be opened.
    if (hooks_.makeRoom)
        hooks_.makeRoom();
    CloseCharCreateWnd();
    if (!hooks_.addWindow) {
        Brisk::LogNotHandled("CharacterCreation", "OpenCharCreateWnd");
        return;
    }
    int32_t x = 0, y = 0;
    Brisk::GlobalScreenLayout().CenterBox(CharCreateWnd::kWidth, CharCreateWnd::kHeight, x, y);
    // The cast relies on the hook returning the very window it was given; a null answer stays
    // null.
    charCreateWnd_ = static_cast<CharCreateWnd*>(
        hooks_.addWindow(std::make_unique<CharCreateWnd>(this, hooks_.sprites, tourneyPoints, x, y), kCharCreateWndZ, "character creation"));
    if (charCreateWnd_)
        charCreateWnd_->Invalidate();
}

void CharacterCreation::CloseCharCreateWnd()
{
    // The window's close notice comes back here; it closes once.
    CharCreateWnd* wnd = charCreateWnd_;
    // Cleared before `Close`, so a notice arriving during the call finds no pointer to match.
    charCreateWnd_ = nullptr;
    if (wnd)
        wnd->Close();
}

void CharacterCreation::OnCharCreateWndClosed(CharCreateWnd* wnd)
{
    // The comparison keeps a late notice from a replaced screen from clearing the pointer to its
    // successor.
    if (charCreateWnd_ == wnd)
        charCreateWnd_ = nullptr;
}

bool CharacterCreation::HasGameConnection() const
{
    return hooks_.gameConnectionUp && hooks_.gameConnectionUp();
}

std::string CharacterCreation::GetAccountName() const
{
    // An empty name may come from the hook itself or from its absence; the caller cannot tell
    // which.
    return hooks_.accountName ? hooks_.accountName() : std::string();
}

bool CharacterCreation::IsStaffAccount() const
{
    return hooks_.staffAccount && hooks_.staffAccount();
}

bool CharacterCreation::IsBlitzkriegGalaxy() const
{
    return hooks_.blitzkrieg && hooks_.blitzkrieg();
}

bool CharacterCreation::IsSoccerGame() const
{
    return hooks_.soccer && hooks_.soccer();
}

uint32_t CharacterCreation::GetMachineId() const
{
    return hooks_.machineId ? hooks_.machineId() : 0;
}

bool CharacterCreation::IsPlayerActive() const
{
    return hooks_.playerActive && hooks_.playerActive();
}

ClientOptions* CharacterCreation::GetOptions()
{
    return hooks_.options ? hooks_.options() : nullptr;
}

void CharacterCreation::ResetPlayerState()
{
    if (hooks_.resetPlayerState)
        hooks_.resetPlayerState();
    else
        Brisk::LogNotHandled("CharacterCreation", "ResetPlayerState");
}

void CharacterCreation::SetGalaxyListConnecting(bool connecting)
{
    if (hooks_.galaxyListConnecting)
        hooks_.galaxyListConnecting(connecting);
    else
        Brisk::LogNotHandled("CharacterCreation", "SetGalaxyListConnecting");
}

bool CharacterCreation::ShowGalaxyListNotice(const std::string& text)
{
    if (hooks_.galaxyListNotice)
        return hooks_.galaxyListNotice(text);
    // The hook may answer false too, so only this log entry shows that it was absent.
    Brisk::LogNotHandled("CharacterCreation", "ShowGalaxyListNotice");
    return false;
}
