#pragma once
// The application settings the link reads and changes: the Modbus ID, the port and the line
// settings, and the rewrite of Config.ini (which applies the line settings again).
#include <cstdint>
#include <string>

namespace plinkqv {

// The chosen line settings: the list index and the list text of each choice.
struct CommLineChoice {
    uint8_t baud_rate_index = 0;  // 9600, 4800, 2400, 1200
    std::string baud_rate = "9600";
    uint8_t parity_index = 0;  // "NONE", "EVEN", "ODD"
    std::string parity = "NONE";
    uint8_t stop_bit_index = 0;  // "1", "2"
    std::string stop_bit = "1";

    bool operator==(const CommLineChoice&) const = default;
};

// comm_port: bits 0-14 the COM number, bit 15 the USB cable; 0 = none chosen.
inline constexpr int kCommPortUsbBit = 0x8000;

class LinkSettings {
public:
    virtual ~LinkSettings() = default;
    virtual uint8_t ModbusId() const = 0;  // modbus_id
    virtual void SetModbusId(uint8_t id) = 0;
    virtual int16_t CommPort() const = 0;  // comm_port
    virtual void SetCommPort(int16_t port) = 0;
    virtual CommLineChoice LineChoice() const = 0;
    virtual void SetLineChoice(const CommLineChoice& choice) = 0;
    // big_endian: the device keeps 16-bit record fields high byte first.
    virtual bool BigEndian() const = 0;
    // Rewrites Config.ini and applies the line settings; failures are shown there.
    virtual bool WriteConfigIni() = 0;
};

// The serial settings text of a choice: baud rate, parity letter, 8 data bits, stop bits
// ("9600,N,8,1").
std::string CommSettingsText(const CommLineChoice& choice);

}  // namespace plinkqv
