#pragma once
// The screen's pointer as the application's override cursor.
#include "platform/screen_pointer.h"

namespace plinkqv {

class QtScreenPointer : public ScreenPointer {
public:
    void ShowHourglass() override;
    void ShowNormalPointer() override;
};

}  // namespace plinkqv
