/*
 * Builds a referral-code dialog and runs its exchange with the server. The constructor puts its
 * own message, title and buttons in place of the base dialog's and creates the code field, which
 * OnAttached hands over as a child window. A yes command sends the field's text; ShowCodeRejected
 * or ShowCodeAccepted then puts the verdict in the message sprite. accepted_ decides whether a
 * later yes command sends again or closes.
 */
#include "client/dialogs/ApplyReferralCodeWnd.h"

#include "protocol/requests/TradeRequests.h"
#include "ui/text/RichTextSprite.h"
#include "ui/text/TextEditWnd.h"
#include "ui/widgets/ButtonWnd.h"

namespace {

std::unique_ptr<ButtonWnd> AnswerButton(int32_t x, int32_t y, const std::string& text)
{
    ButtonLook look;
    look.skinName = "BlueButtonLarge";
    look.label = text;
    look.skinKind = ButtonLook::kSkinFrame;
    look.labelKind = ButtonLook::kLabelText;
    look.fontSize = 20;
    look.fontName = "Courier";
    return std::make_unique<ButtonWnd>(x, y, 85, 32, look);
}

}  // namespace

ApplyReferralCodeWnd::ApplyReferralCodeWnd(const AreYouSureWndParams& params) : RequestDialog(params)
{
    const int32_t x = GetX(), y = GetY(), width = GetWidth();
    ReplaceMessage(std::make_unique<RichTextSprite>(RichTextSpriteParams { .x = x + 20,
        .y = y + 56,
        .width = width - 40,
        .height = 77,
        .text = params.message,
        .fontName = "Courier",
        .fontSize = 18,
        .charWidth = -1,
        .color = kTextColor,
        .shadowDepth = 2,
        .systemMemory = true }));
    ReplaceTitle(std::make_unique<RichTextSprite>(RichTextSpriteParams { .x = x + 20,
        .y = y + 12,
        .width = width - 40,
        .height = 40,
        .text = params.title,
        .fontName = "Zarovuz bold",
        .fontSize = 28,
        .charWidth = 5,
        .color = kTextColor,
        .alignment = 1,
        .shadowDepth = 3,
        .systemMemory = true }));
    ReplaceYesButton(AnswerButton(x + 20, y + 208, params.yesText));
    // The 105 is the button's width of 85 plus a margin of 20: in a dialog 400 wide the button
    // spans 295 to 380 from the left edge.
    ReplaceNoButton(AnswerButton(x + width - 105, y + 208, params.noText));
    // Half the field's width of 80 is taken off the middle, which centres it.
    ownCode_ = std::make_unique<TextEditWnd>(TextEditWndParams { .x = x + width / 2 - 40,
        .y = y + 136,
        .width = 80,
        .height = 30,
        .fontName = "vt100",
        .fontSize = 24,
        .textXOffset = 5,
        .textYOffset = 5,
        .characterLimit = kCodeLength,
        .withFrame = true });
    code_ = ownCode_.get();
}

ApplyReferralCodeWnd::~ApplyReferralCodeWnd() = default;

void ApplyReferralCodeWnd::OnAttached()
{
    RequestDialog::OnAttached();
    if (ownCode_) {
        // release leaves ownCode_ empty, so a second call attaches nothing; code_ still points at
        // the field for later use.
        AttachChild(ownCode_.release(), 2, nullptr, false);
        code_->SetFocus();
    }
}

void ApplyReferralCodeWnd::OnChildClosed(Wnd* child)
{
    RequestDialog::OnChildClosed(child);
    // code_ does not own the field, so it must be cleared when the field closes; OnYes and
    // ShowCodeRejected test it before use.
    if (child == code_)
        code_ = nullptr;
}

void ApplyReferralCodeWnd::OnYes()
{
    if (accepted_ || !code_)
        return;
    TradeRequests::SendReferralCode(code_->GetText());
    if (RichTextSprite* message = GetMessage())
        message->RenderText();
}

// Yes stays open for the verdict until the code was accepted.
bool ApplyReferralCodeWnd::OnCommand(int32_t sender)
{
    if (sender != kYesId)
        return RequestDialog::OnCommand(sender);
    if (accepted_)
        Close();
    else
        OnYes();
    return true;
}

void ApplyReferralCodeWnd::ShowMessage(const std::string& text)
{
    if (RichTextSprite* message = GetMessage()) {
        message->SetText(text, false);
        message->RenderText();
        message->Invalidate();
    }
}

void ApplyReferralCodeWnd::ShowCodeRejected(bool rateLimited)
{
    ShowMessage(rateLimited ? kRateLimited : kInvalid);
    if (code_)
        code_->SetFocus();
}

void ApplyReferralCodeWnd::ShowCodeAccepted()
{
    ShowMessage(kAccepted);
    if (ButtonWnd* yes = GetYesButton())
        yes->SetText("Done");
    // Set even when there is no yes button; from here on OnYes sends nothing and a yes command
    // closes the dialog.
    accepted_ = true;
}
