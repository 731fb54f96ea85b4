/*
 * Routes the server's corporation messages to two screens, the register and the own-corporation
 * screen, through the raw pointers register_ and myCorp_. A screen must be taken out with Forget
 * before it is destroyed, since the handlers that use the pointers test just for null. Setting or
 * forgetting a screen also recomputes whether the hub sits in the CorporationScreens slot. The CEO
 * flag is held here too, so it outlives both screens.
 */
#include "screens/corporation/CorporationScreensHub.h"

#include "engine/core/ServiceSlot.h"
#include "protocol/messages/CorpResults.h"
#include "screens/community/CommunityClient.h"
#include "screens/corporation/CorpWnd.h"
#include "screens/corporation/MyCorpWnd.h"
#include "ui/ScreenHistoryEntry.h"
#include "ui/WindowCommands.h"

CorporationScreensHub& CorporationScreensHub::Instance()
{
    static CorporationScreensHub hub;
    return hub;
}

void CorporationScreensHub::KeepInstalled(bool on)
{
    kept_ = on;
    UpdateInstallation();
}

void CorporationScreensHub::SetRegister(CorpWnd* screen)
{
    register_ = screen;
    UpdateInstallation();
}

void CorporationScreensHub::SetMyCorp(MyCorpWnd* screen)
{
    myCorp_ = screen;
    UpdateInstallation();
}

void CorporationScreensHub::Forget(const void* screen)
{
    // Matching by address lets one call serve both screens. An address held in neither pointer
    // clears nothing, so a screen that was already replaced cannot remove its successor.
    if (screen == register_)
        register_ = nullptr;
    if (screen == myCorp_)
        myCorp_ = nullptr;
    UpdateInstallation();
}

void CorporationScreensHub::UpdateInstallation()
{
    if (kept_ || register_ || myCorp_)
        Brisk::ServiceSlot<CorporationScreens>::Install(this);
    else
        Brisk::ServiceSlot<CorporationScreens>::Remove(this);
}

void CorporationScreensHub::SetCeoFlag(bool ceo)
{
    // An unchanged flag stops here, so repeated status updates leave the open screen's controls
    // alone.
    if (ceo == ceoFlag_)
        return;
    ceoFlag_ = ceo;
    if (myCorp_)
        myCorp_->SetLocked(ceo);
}

void CorporationScreensHub::PlayerStatusRead()
{
    if (register_)
        register_->OnPlayerStatus();
}

void CorporationScreensHub::OpenMyCorporation(int32_t id)
{
    WindowCommands* commands = Brisk::ServiceSlot<WindowCommands>::Get();
    if (!commands) {
        Brisk::LogNotHandled("WindowCommands", "HandleWindowCommand");
        return;
    }
    // The flag covers just the call that opens the screen, so IsOpeningFromMessage has to be asked
    // during that call; afterwards it reads false.
    openingFromMessage_ = true;
    commands->HandleWindowCommand(ScreenHistoryEntry {.kind = kMyCorpKind, .argument = id}, true);
    openingFromMessage_ = false;
}

void CorporationScreensHub::ClearMembers()
{
    if (myCorp_)
        myCorp_->ClearMembers();
}

void CorporationScreensHub::AddMember(int index, const CorporationMember& member, int list)
{
    // List 1 means the contractors; every other value lands among the members.
    if (myCorp_)
        myCorp_->AddMember(index, member, list == 1);
}

void CorporationScreensHub::SetCorporationInfo(const CorporationInfo& info)
{
    if (myCorp_)
        myCorp_->SetCorpInfo(info);
}

void CorporationScreensHub::HandleMyCorporationResult(uint8_t result, uint32_t /*value*/)
{
    if (myCorp_)
        myCorp_->HandleResult(result);
}

void CorporationScreensHub::SetCorporationDetails(const CorporationInfo& info)
{
    if (register_)
        register_->SetCorpDetails(info.id, static_cast<int32_t>(info.logo), static_cast<int32_t>(info.primaryColor), static_cast<int32_t>(info.secondaryColor),
                                  info.motto);
}

void CorporationScreensHub::HandleRegisterResult(uint8_t result, uint32_t /*value*/)
{
    if (register_)
        register_->HandleResult(result);
}

void CorporationScreensHub::ClearCorporations()
{
    if (register_)
        register_->ClearCorporations();
}

void CorporationScreensHub::AddCorporation(int32_t id, const std::string& name, int64_t value)
{
    if (register_)
        register_->AddCorporation(id, name, CorpRankValue::FromUnits(value));
}

void CorporationScreensHub::RefreshRegister()
{
    if (register_)
        register_->RefreshRegister(true);
}

void CorporationScreensHub::HandleCorporationResult(uint8_t result)
{
    if (CommunityClient* client = Brisk::ServiceSlot<CommunityClient>::Get())
        client->AddChatLine(CorpResults::CorpResultText(result));
    else
        Brisk::LogNotHandled("CommunityClient", "AddChatLine");
}
