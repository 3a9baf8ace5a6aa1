#pragma once
// The link's windows in the program: forwarded to the window set that shows them (the Transfer
// dialog's bar, the communication error dialog) once one is set; until then nothing is shown and
// the error dialog returns at once.
#include "link/link_windows.h"

namespace plinkqv {

class AppLinkWindows final : public LinkWindows {
public:
    void SetTarget(LinkWindows* target) { target_ = target; }

    void ShowTransferProgress(int min, int max, int value) override {
        if (target_) target_->ShowTransferProgress(min, max, value);
    }
    void ShowCommunicationErrorMsg() override {
        if (target_) target_->ShowCommunicationErrorMsg();
    }
    void CloseCommunicationErrorMsg() override {
        if (target_) target_->CloseCommunicationErrorMsg();
    }

private:
    LinkWindows* target_ = nullptr;
};

}  // namespace plinkqv
