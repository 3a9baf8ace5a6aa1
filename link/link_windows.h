#pragma once
// What the link shows in windows: the Transfer dialog's progress bar and the communication error
// dialog of the device-address probe. The workspace forwards these to the windows.
namespace plinkqv {

class LinkWindows {
public:
    virtual ~LinkWindows() = default;
    // The Transfer dialog's bar (only called while that dialog is loaded).
    virtual void ShowTransferProgress(int min, int max, int value) = 0;
    // frmCommunicationErrorMsg, modal; returns once it has closed.
    virtual void ShowCommunicationErrorMsg() = 0;
    // Closes frmCommunicationErrorMsg when it is open.
    virtual void CloseCommunicationErrorMsg() = 0;
};

}  // namespace plinkqv
