/*
 * Asks the player to confirm logging out and shows what the stay offline will cost or risk. The
 * constructor builds the buttons, the notice and the check box; OnAttached hands them over as
 * children and fills the notice from one reading of the ship's parking. Log Out, Enter and L lead
 * to ConfirmLogOut, which may write the chat log, requests the log-out and then calls Close, while
 * Cancel calls Close alone. Close stores the check box's choice on either path. Children can close
 * earlier, so their raw pointers are tested before use.
 */
#include "screens/player/LogOutWnd.h"

#include "client/SessionExit.h"
#include "client/settings/ClientOptions.h"
#include "engine/core/ServiceSlot.h"
#include "game/WorldClient.h"
#include "game/records/ClientCharacter.h"
#include "game/settings/GalaxySettings.h"
#include "screens/player/LogOutNotices.h"
#include "screens/player/LogOutSession.h"
#include "ui/text/RichTextCheckBox.h"
#include "ui/text/RichTextSprite.h"
#include "ui/widgets/ButtonWnd.h"

namespace {

constexpr int32_t kNoticeX = 114;
constexpr int32_t kNoticeY = 146;
constexpr int32_t kNoticeWidth = 712;
constexpr int32_t kNoticeHeight = 200;
constexpr int32_t kNoticeFontSize = 18;
constexpr int32_t kButtonY = 362;
constexpr int32_t kLogOutX = 264;
constexpr int32_t kCancelX = 532;
constexpr int32_t kBoxX = 115;
constexpr int32_t kBoxY = 540;
constexpr int32_t kBoxWidth = 300;
constexpr int32_t kBoxHeight = 20;
constexpr int32_t kBoxFontSize = 16;
constexpr int32_t kBoxSize = 20;
constexpr int32_t kMostNoticeLines = 65535;

LogOutNotices::Figures GatherFigures(const ShipParking& parking, const LogOutWndSetup& setup)
{
    // Without a character the figures stay zero, which makes the tax its minimum of 1 and the
    // affordable stay 0 hours. Without settings the protection time stays at -1, which the notices
    // read as 15 days.
    LogOutNotices::Figures figures;
    if (const ClientCharacter* character = setup.world.GetPlayerCharacter()) {
        figures.experience = character->GetExperience();
        figures.reputation = character->GetReputation();
        figures.credits = character->GetCredits();
        figures.bank = character->GetBankBalance();
    }
    figures.colonyCredits = parking.hasColony ? parking.colonyCredits : 0;
    figures.hasStation = parking.hasStation;
    figures.innRate = parking.innRate;
    if (const GalaxySettings* settings = setup.settings)
        figures.colonyProtectionSeconds = settings->GetIntValue(GalaxySettings::kUNProtectionSecondsId);
    return figures;
}

// Without the galaxy's settings yet, the galaxy counts as one with U.N. protection.
LogOutNotices::GalaxyRules CurrentRules(const LogOutWndSetup& setup)
{
    LogOutNotices::GalaxyRules rules;
    rules.teamBattle = setup.world.IsBlitzkriegGalaxy();
    const GalaxySettings* settings = setup.settings;
    rules.unProtection = !settings || settings->IsUNProtectionFinite();
    return rules;
}

}  // namespace

// chatLogWasOn_ keeps the option as it stood when the window opened, so ConfirmLogOut can tell a
// fresh tick from one that was already there.
LogOutWnd::LogOutWnd(const LogOutWndSetup& setup)
    : InterfaceScreen(kTitle, kBorderMap, true, false), setup_(setup), options_(setup.options), chatLogWasOn_(setup.options.saveChatLog)
{
    SetLifetime(kLifetime);
    // Each child is held twice: the owning pointer keeps it until OnAttached releases it, and the
    // raw pointer is how the window reaches it afterwards.
    ownLogOut_ = ButtonWnd::LargeBlue(kLogOutX, kButtonY, "Log Out", kLogOutId);
    logOut_ = ownLogOut_.get();
    ownCancel_ = ButtonWnd::LargeBlue(kCancelX, kButtonY, "Cancel", kCancelId);
    cancel_ = ownCancel_.get();
    ownNotice_ = std::make_unique<RichTextSprite>(RichTextSpriteParams { .x = kNoticeX,
        .y = kNoticeY,
        .width = kNoticeWidth,
        .height = kNoticeHeight,
        .fontName = "Courier",
        .fontSize = kNoticeFontSize,
        .charWidth = -1,
        .color = kTitleColor,
        .shadowDepth = 2,
        .systemMemory = true });
    notice_ = ownNotice_.get();
    ownSaveChatLog_
        = std::make_unique<RichTextCheckBox>(RichTextCheckBox::Params { .x = kBoxX,
            .y = kBoxY,
            .width = kBoxWidth,
            .height = kBoxHeight,
            .label = "Save the chat log",
            .fontSize = kBoxFontSize,
            .boxSize = kBoxSize,
            .checked = chatLogWasOn_ });
    ownSaveChatLog_->SetID(kSaveChatLogId);
    saveChatLog_ = ownSaveChatLog_.get();
}

LogOutWnd::~LogOutWnd() = default;

void LogOutWnd::OnAttached()
{
    InterfaceScreen::OnAttached();
    // release() empties the owning pointers, so from here on the window must not count on them to
    // reach or delete the children.
    AttachChild(ownLogOut_.release(), kNextChildSlot, nullptr, false);
    AttachChild(ownCancel_.release(), kNextChildSlot, nullptr, false);
    AttachChild(ownNotice_.release(), kNextChildSlot, nullptr, false);
    AttachChild(ownSaveChatLog_.release(), kNextChildSlot, nullptr, false);
    if (saveChatLog_)
        saveChatLog_->SetTooltip(kSaveChatLogTip, 0);
    FillNotice();
    // A confirmation takes the keyboard as the yes/no dialogs do: Enter and "L" are
    // its own, not the chat line's, while it is up.
    SetFocus();
}

void LogOutWnd::FillNotice()
{
    const LogOutSession* session = setup_.session;
    if (!session || !notice_)
        return;
    // Read once, so that the choice of notice and the figures in it describe the same moment.
    const ShipParking parking = session->GetParking();
    for (const std::string& line : LogOutNotices::Lines(CurrentRules(setup_), parking, GatherFigures(parking, setup_)))
        notice_->AddText(line, 0, false, false, kMostNoticeLines, true, true);
    // Rendered once, after the last line has been added.
    notice_->RenderText();
}

void LogOutWnd::OnChildClosed(Wnd* child)
{
    // Takes the pointer by reference and with a deduced type, so one lambda serves the different
    // child classes. A pointer left uncleared would pass the null tests in ConfirmLogOut and Close
    // after its child had closed.
    auto forget = [child](auto*& part) {
        if (part == child)
            part = nullptr;
    };
    forget(logOut_);
    forget(cancel_);
    forget(notice_);
    forget(saveChatLog_);
    InterfaceScreen::OnChildClosed(child);
}

bool LogOutWnd::OnCommand(int32_t sender)
{
    switch (sender) {
    case kLogOutId:
        ConfirmLogOut();
        return true;
    case kCancelId:
        Close();
        return true;
    // The check box needs no case of its own: its state is read when the window confirms or
    // closes.
    default:
        return InterfaceScreen::OnCommand(sender);
    }
}

bool LogOutWnd::OnChar(int32_t character)
{
    // The base class sees the character first, but its answer is dropped: this window reports
    // every character as handled.
    InterfaceScreen::OnChar(character);
    if (character == kEnter || character == 'L' || character == 'l')
        ConfirmLogOut();
    return true;
}

void LogOutWnd::ConfirmLogOut()
{
    // A second Enter or click after closing must not request the log-out again.
    if (IsClosed())
        return;
    // The log is written here only if the box was ticked while this window was up; if the option
    // was already on at opening, this step is skipped. A failed write is logged and does not stop
    // the log-out.
    if (saveChatLog_ && saveChatLog_->IsChecked() && !chatLogWasOn_) {
        LogOutSession* session = setup_.session;
        if (!session || !session->WriteChatLog())
            Brisk::LogNotHandled("LogOutSession", "WriteChatLog");
    }
    RequestSessionLogOut(false);
    Close();
}

void LogOutWnd::Close()
{
    if (IsClosed())
        return;
    // The box is read before the base class closes, since OnChildClosed may clear the pointer.
    // Comparing with the current option avoids a save when nothing changed.
    if (saveChatLog_) {
        const bool checked = saveChatLog_->IsChecked();
        if (checked != options_.saveChatLog) {
            options_.saveChatLog = checked;
            // A failed save keeps the old file; the record still holds the choice for
            // the save when the client ends.
            static_cast<void>(options_.Store());
        }
    }
    InterfaceScreen::Close();
    // Runs last, once the option has been stored and the base class has closed.
    if (closedCallback_)
        closedCallback_();
}
