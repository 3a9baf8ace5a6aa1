#include "platform/qt_serial_transport.h"

namespace plinkqv {
namespace {

QSerialPort::Parity QtParity(SerialParity parity) {
    switch (parity) {
    case SerialParity::Even: return QSerialPort::EvenParity;
    case SerialParity::Odd: return QSerialPort::OddParity;
    case SerialParity::Mark: return QSerialPort::MarkParity;
    case SerialParity::Space: return QSerialPort::SpaceParity;
    case SerialParity::None: break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits QtStopBits(SerialStopBits stop_bits) {
    switch (stop_bits) {
    case SerialStopBits::OneAndHalf: return QSerialPort::OneAndHalfStop;
    case SerialStopBits::Two: return QSerialPort::TwoStop;
    case SerialStopBits::One: break;
    }
    return QSerialPort::OneStop;
}

// The port's description of a failure, after the device it names: a port that went away shows
// which one it was.
std::string PortFailure(const std::string& path, const QSerialPort& port) {
    return path + ": " + port.errorString().toStdString();
}

}  // namespace

Result<void, std::string> QtSerialTransport::Open(const std::string& path,
                                                  const SerialLineSettings& settings) {
    if (port_.isOpen()) port_.close();
    port_.setPortName(QString::fromStdString(path));
    if (!port_.open(QIODevice::ReadWrite)) return Err(PortFailure(path, port_));
    // Each setting is applied to the open port, so that the one the port refuses is named.
    bool applied = port_.setBaudRate(settings.baud_rate) &&
                   port_.setDataBits(static_cast<QSerialPort::DataBits>(settings.data_bits)) &&
                   port_.setParity(QtParity(settings.parity)) &&
                   port_.setStopBits(QtStopBits(settings.stop_bits)) &&
                   port_.setFlowControl(QSerialPort::NoFlowControl);
    if (!applied) {
        std::string error = PortFailure(path, port_);
        port_.close();
        return Err(error);
    }
    return Ok();
}

void QtSerialTransport::Close() {
    if (port_.isOpen()) port_.close();
}

bool QtSerialTransport::IsOpen() const { return port_.isOpen(); }

void QtSerialTransport::DiscardInput() {
    if (!port_.isOpen()) return;
    port_.clear(QSerialPort::Input);
    port_.readAll();
}

Result<void, std::string> QtSerialTransport::Write(std::span<const uint8_t> bytes) {
    if (!port_.isOpen()) return Err(std::string("Port is closed"));
    qint64 size = static_cast<qint64>(bytes.size());
    if (port_.write(reinterpret_cast<const char*>(bytes.data()), size) != size)
        return Err(port_.errorString().toStdString());
    // Out now rather than at the next pass of the event loop.
    port_.flush();
    return Ok();
}

void QtSerialTransport::ReadAvailable(std::vector<uint8_t>& into) {
    if (!port_.isOpen()) return;
    QByteArray bytes = port_.readAll();
    into.insert(into.end(), bytes.begin(), bytes.end());
}

}  // namespace plinkqv
