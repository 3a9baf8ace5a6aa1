#pragma once
// What the link shows in a window: the communication error dialog of the device-address probe.
namespace plinkqv {

class LinkWindows {
public:
    virtual ~LinkWindows() = default;
    // CommunicationErrorDialog, modal; returns once it has closed.
    virtual void ShowCommunicationErrorMsg() = 0;
    // Closes CommunicationErrorDialog when it is open.
    virtual void CloseCommunicationErrorMsg() = 0;
};

}  // namespace plinkqv
