#pragma once
// The window system's pending messages, let through once: a loop that runs inside a command's
// handler calls it every pass so that the Stop commands, the timers and the windows stay served.
namespace plinkqv {

class MessagePump {
public:
    virtual ~MessagePump() = default;
    virtual void PumpMessages() = 0;
};

}  // namespace plinkqv
