#pragma once

#include "client/dialogs/RequestDialog.h"

#include <memory>

class TextEditWnd;

// "Apply Promo Code": a dialog with a six-character code field. Yes (its button or
// Enter) sends the code and keeps the dialog open for the server's verdict, which the
// premium store passes on: a rejected code lets the player try again, an accepted one
// turns yes into "Done", which then only closes. The key Y, when it reaches the dialog
// rather than the field, sends and closes as on every dialog.
class ApplyReferralCodeWnd : public RequestDialog {
public:
    static constexpr int32_t kCodeLength = 6;
    static constexpr const char* kRateLimited = "You have attempted to many codes in the last minute. Please wait 1 minute to try again.";
    static constexpr const char* kInvalid = "The code you entered is invalid. Try again?";
    static constexpr const char* kAccepted = "Promo code accepted! Please continue your purchase.";

    explicit ApplyReferralCodeWnd(const AreYouSureWndParams& params);
    ~ApplyReferralCodeWnd() override;

    void OnYes() override;
    bool OnCommand(int32_t sender) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;

    void ShowCodeRejected(bool rateLimited);
    void ShowCodeAccepted();

    bool IsAccepted() const { return accepted_; }
    TextEditWnd* GetCodeField() const { return code_; }

private:
    void ShowMessage(const std::string& text);

    std::unique_ptr<TextEditWnd> ownCode_;
    TextEditWnd* code_ = nullptr;
    bool accepted_ = false;
};
