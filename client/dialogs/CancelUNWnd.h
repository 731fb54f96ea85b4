#pragma once

#include "client/dialogs/RequestDialog.h"

// "Cancel UN Protection": a yes asks the server to end the colony's U.N. protection.
class CancelUNWnd : public RequestDialog {
public:
    using RequestDialog::RequestDialog;
    void OnYes() override;
};
