#pragma once
// The serial line under the Modbus link: a port opened by path with its line settings, written in
// whole frames and read as bytes arrive. The program uses a real port; tests put a device object
// or a pseudo-terminal at the far end.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/result.h"

namespace plinkqv {

enum class SerialParity : char { None = 'N', Even = 'E', Odd = 'O', Mark = 'M', Space = 'S' };
enum class SerialStopBits { One, OneAndHalf, Two };

struct SerialLineSettings {
    int baud_rate = 9600;
    SerialParity parity = SerialParity::None;
    int data_bits = 8;
    SerialStopBits stop_bits = SerialStopBits::One;

    bool operator==(const SerialLineSettings&) const = default;
};

class SerialTransport {
public:
    virtual ~SerialTransport() = default;

    // Opens `path` with `settings`; a failure gives the port's own description and leaves the
    // port closed.
    virtual Result<void, std::string> Open(const std::string& path,
                                           const SerialLineSettings& settings) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Drops the bytes received and not yet read.
    virtual void DiscardInput() = 0;
    virtual Result<void, std::string> Write(std::span<const uint8_t> bytes) = 0;
    // Appends the bytes received since the last read; nothing when the port is closed.
    virtual void ReadAvailable(std::vector<uint8_t>& into) = 0;
};

}  // namespace plinkqv
