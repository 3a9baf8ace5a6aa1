#pragma once
// The screen's mouse pointer: the hourglass while the program works with the device, the normal
// pointer otherwise. The program sets it for the whole application; tests record it.
namespace plinkqv {

class ScreenPointer {
public:
    virtual ~ScreenPointer() = default;
    virtual void ShowHourglass() = 0;
    virtual void ShowNormalPointer() = 0;
};

}  // namespace plinkqv
