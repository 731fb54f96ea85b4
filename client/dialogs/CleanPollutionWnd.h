#pragma once

#include "client/dialogs/RequestDialog.h"

#include <memory>

class RichTextCheckBox;

// "Clean Pollution": a yes asks the refinery to clean pollution, paid from the galactic
// bank first unless the player unticked "Pay from galactic bank first.". A second box,
// "Don't show this again", lets the refinery screen skip the dialog from then on. Both
// choices are kept while one account plays; the client resets them when another
// account logs in.
class CleanPollutionWnd : public RequestDialog {
public:
    static constexpr int32_t kDontShowId = 11;
    static constexpr int32_t kBankFirstId = 12;

    explicit CleanPollutionWnd(const AreYouSureWndParams& params);
    ~CleanPollutionWnd() override;

    void OnYes() override;
    bool OnCommand(int32_t sender) override;
    void OnAttached() override;
    void OnChildClosed(Wnd* child) override;

    // Read by the refinery screen before it opens the dialog.
    static bool IsPromptSkipped();
    // Whether the cleaning is paid without the galactic bank (true unless unticked).
    static bool IsNotFromBank();
    // Back to the start of a run: another account logs in.
    static void ResetChoices();

    RichTextCheckBox* GetDontShowBox() const { return dontShow_; }
    RichTextCheckBox* GetBankFirstBox() const { return bankFirst_; }

private:
    std::unique_ptr<RichTextCheckBox> ownDontShow_, ownBankFirst_;
    RichTextCheckBox* dontShow_ = nullptr;
    RichTextCheckBox* bankFirst_ = nullptr;
};
