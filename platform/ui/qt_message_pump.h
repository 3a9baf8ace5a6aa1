#pragma once
// The program's message pump: the Qt event loop's pending events, processed once.
#include "platform/message_pump.h"

namespace plinkqv {

class QtMessagePump final : public MessagePump {
public:
    void PumpMessages() override;
};

}  // namespace plinkqv
