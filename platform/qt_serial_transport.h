#pragma once
// The serial transport on a QSerialPort: received bytes reach it while the event loop runs, so the
// link waits through QtLinkClock.
#include <QSerialPort>

#include "platform/serial_transport.h"

namespace plinkqv {

class QtSerialTransport final : public SerialTransport {
public:
    // A failure names the device before the port's description:
    // "/dev/ttyUSB0: No such file or directory".
    Result<void, std::string> Open(const std::string& path,
                                   const SerialLineSettings& settings) override;
    void Close() override;
    bool IsOpen() const override;
    void DiscardInput() override;
    Result<void, std::string> Write(std::span<const uint8_t> bytes) override;
    void ReadAvailable(std::vector<uint8_t>& into) override;

private:
    QSerialPort port_;
};

}  // namespace plinkqv
