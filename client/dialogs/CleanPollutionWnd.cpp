/*
 * Asks whether to clean pollution and keeps two choices that outlive the dialog. They sit in
 * file-level variables: the constructor ticks the boxes from them, OnCommand writes each change
 * back at once, and OnYes sends the stored payment choice.
 */
#include "client/dialogs/CleanPollutionWnd.h"

#include "protocol/requests/ColonyRequests.h"
#include "ui/text/RichTextCheckBox.h"

namespace {

constexpr uint8_t kCleanPollution = 9;
constexpr uint32_t kCleanAmount = 10;

// Shared by every dialog of this class, so a choice holds even if the player then answers no.
bool promptSkipped = false;
bool notFromBank = true;

std::unique_ptr<RichTextCheckBox> ChoiceBox(int32_t x, int32_t y, const char* label, bool checked, int32_t id)
{
    auto box = std::make_unique<RichTextCheckBox>(RichTextCheckBox::Params {
        .x = x, .y = y, .width = 324, .height = 36, .label = label, .fontSize = 14, .boxSize = 20, .checked = checked });
    box->SetID(id);
    return box;
}

}  // namespace

CleanPollutionWnd::CleanPollutionWnd(const AreYouSureWndParams& params) : RequestDialog(params)
{
    ownDontShow_ = ChoiceBox(GetX() + 20, GetY() + 100, "Don't show this again", promptSkipped, kDontShowId);
    dontShow_ = ownDontShow_.get();
    // The box shows the opposite of the stored flag: with notFromBank at its starting value of
    // true, it opens unticked.
    ownBankFirst_ = ChoiceBox(GetX() + 256, GetY() + 100, "Pay from galactic bank first.", !notFromBank, kBankFirstId);
    bankFirst_ = ownBankFirst_.get();
}

CleanPollutionWnd::~CleanPollutionWnd() = default;

bool CleanPollutionWnd::IsPromptSkipped()
{
    return promptSkipped;
}

bool CleanPollutionWnd::IsNotFromBank()
{
    return notFromBank;
}

void CleanPollutionWnd::ResetChoices()
{
    promptSkipped = false;
    notFromBank = true;
}

void CleanPollutionWnd::OnAttached()
{
    RequestDialog::OnAttached();
    // After release the owning pointer is empty, so attaching again adds no second box; the raw
    // pointer stays for OnCommand.
    if (ownDontShow_)
        AttachChild(ownDontShow_.release(), 100, nullptr, false);
    if (ownBankFirst_)
        AttachChild(ownBankFirst_.release(), 110, nullptr, false);
}

void CleanPollutionWnd::OnChildClosed(Wnd* child)
{
    RequestDialog::OnChildClosed(child);
    if (child == dontShow_)
        dontShow_ = nullptr;
    if (child == bankFirst_)
        bankFirst_ = nullptr;
}

bool CleanPollutionWnd::OnCommand(int32_t sender)
{
    // A box that has closed has a null pointer, and its command then goes to the base dialog.
    if (sender == kDontShowId && dontShow_) {
        promptSkipped = dontShow_->IsChecked();
        return true;
    }
    if (sender == kBankFirstId && bankFirst_) {
        notFromBank = !bankFirst_->IsChecked();
        return true;
    }
    return RequestDialog::OnCommand(sender);
}

void CleanPollutionWnd::OnYes()
{
    ColonyRequests::SendGameAction(kCleanPollution, 0, kCleanAmount, notFromBank, 0);
}
