/*
 * Passes corporation messages to the open own-corporation screen or the open register, and keeps
 * two flags that the screens' setups read. The two finders below look the screen up anew for each
 * message, so no pointer is held past a screen's closing. Both openings go through the host's
 * window command, which leads to the opener registered for that kind.
 */
#include "shell/screens/CorporationAnswers.h"

#include "hud/chat/ChatLine.h"
#include "protocol/messages/CorpResults.h"
#include "screens/corporation/CorpWnd.h"
#include "screens/corporation/MyCorpWnd.h"
#include "shell/screens/ScreenHost.h"

namespace {

MyCorpWnd* FindOwnCorporation(const ScreenHost& screens)
{
    return screens.OpenScreen<MyCorpWnd>(ScreenKind::MyCorporation);
}

CorpWnd* FindRegister(const ScreenHost& screens)
{
    return screens.OpenScreen<CorpWnd>(ScreenKind::CorporationRegister);
}

} // namespace

CorporationAnswers::CorporationAnswers(ScreenHost& screens, ChatLine& chat)
    : screens_(screens)
    , chat_(chat)
    , installed_(*this)
{
}

void CorporationAnswers::SetCeoFlag(bool ceo)
{
    // A status update that repeats the flag stops here, so an open screen is told only of a
    // change.
    if (ceo == ceoFlag_)
        return;
    // Stored before the screen is told, so a question to IsPlayerCeo during SetLocked already gets
    // the new value.
    ceoFlag_ = ceo;
    if (MyCorpWnd* open = FindOwnCorporation(screens_))
        open->SetLocked(ceo);
}

void CorporationAnswers::PlayerStatusRead()
{
    if (CorpWnd* open = FindRegister(screens_))
        open->OnPlayerStatus();
}

void CorporationAnswers::OpenMyCorporation(int32_t id)
{
    // The flag must cover the whole window command, since the opener reads it while that runs and
    // then tells the screen not to ask for its information. Cleared straight after, it leaves
    // later openings to ask as usual.
    openingFromMessage_ = true;
    screens_.HandleWindowCommand(ScreenHistoryEntry { .kind = NumberOf(ScreenKind::MyCorporation), .argument = id }, true);
    openingFromMessage_ = false;
}

bool CorporationAnswers::IsMyCorporationOpen() const
{
    return FindOwnCorporation(screens_) != nullptr;
}

bool CorporationAnswers::IsRegisterOpen() const
{
    return FindRegister(screens_) != nullptr;
}

void CorporationAnswers::ClearMembers()
{
    if (MyCorpWnd* open = FindOwnCorporation(screens_))
        open->ClearMembers();
}

void CorporationAnswers::AddMember(int index, const CorporationMember& member, int list)
{
    // Only list 1 is passed as true; 0, 2 or another number is passed as false.
    if (MyCorpWnd* open = FindOwnCorporation(screens_))
        open->AddMember(index, member, list == 1);
}

void CorporationAnswers::SetCorporationInfo(const CorporationInfo& info)
{
    if (MyCorpWnd* open = FindOwnCorporation(screens_))
        open->SetCorpInfo(info);
}

void CorporationAnswers::HandleMyCorporationResult(uint8_t result, uint32_t /*value*/)
{
    if (MyCorpWnd* open = FindOwnCorporation(screens_))
        open->HandleResult(result);
}

void CorporationAnswers::SetCorporationDetails(const CorporationInfo& info)
{
    if (CorpWnd* open = FindRegister(screens_))
        open->SetCorpDetails(info.id, static_cast<int32_t>(info.logo), static_cast<int32_t>(info.primaryColor),
            static_cast<int32_t>(info.secondaryColor), info.motto);
}

void CorporationAnswers::HandleRegisterResult(uint8_t result, uint32_t /*value*/)
{
    if (CorpWnd* open = FindRegister(screens_))
        open->HandleResult(result);
}

void CorporationAnswers::ClearCorporations()
{
    if (CorpWnd* open = FindRegister(screens_))
        open->ClearCorporations();
}

void CorporationAnswers::AddCorporation(int32_t id, const std::string& name, int64_t value)
{
    if (CorpWnd* open = FindRegister(screens_))
        open->AddCorporation(id, name, CorpRankValue::FromUnits(value));
}

void CorporationAnswers::RefreshRegister()
{
    if (CorpWnd* open = FindRegister(screens_))
        open->RefreshRegister(true);
}

void CorporationAnswers::HandleCorporationResult(uint8_t result)
{
    chat_.AddLine(CorpResults::CorpResultText(result));
}

void CorporationAnswers::OpenRegister(std::optional<int32_t> selectCorpId)
{
    screens_.HandleWindowCommand(ScreenHistoryEntry { .kind = NumberOf(ScreenKind::CorporationRegister) }, false);
    // The register is looked up after the command because the opening may not have produced one.
    // The optional is tested and not the number in it, so an id of 0 still counts as a selection,
    // while an empty one opens the register with none pending.
    if (CorpWnd* opened = selectCorpId ? FindRegister(screens_) : nullptr)
        opened->SetPendingSelection(*selectCorpId);
}
