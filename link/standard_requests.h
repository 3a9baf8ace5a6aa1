#pragma once
// The standard Modbus requests the device answers: its inputs, keys and analog values read and
// its outputs written on every pass of the simulation with the device, its clock and daylight
// saving registers for the device clock window, and the report-slave-ID reply that tells an AC
// from a DC device. Also the communication-error query of the simulation with the device. Every
// request is one ModbusTransaction on a port the caller has opened and probed (only the
// communication-error query opens and closes the port itself); it gives what it read, or why it
// failed, and shows only the link's own messages. What the values mean to a window is the
// business of the window's owner.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "document/ladder_program.h"
#include "link/link_result.h"
#include "link/link_settings.h"
#include "link/link_state.h"
#include "link/modbus_codes.h"
#include "link/modbus_master.h"
#include "localization/text_service.h"
#include "platform/message_service.h"

namespace plinkqv {

// Messages of the monitoring and the model check (the language offset is added).
inline constexpr int kIncorrectAdcBaseText = 4252;  // 4253 extension A, 4254 B, 4255 C
inline constexpr int kSelectProperModelText = 4296;
inline constexpr int kDeviceCommErrorText = 327;  // shown by the caller of QueryDeviceCommError

// ShowModelName: the status bar and the toolbox show the program's model.
class ModelNameView {
public:
    virtual ~ModelNameView() = default;
    virtual void ShowModelName() = 0;
};

// What the model check needs on its own, for a program that is not (yet) the document: the
// Transfer dialog reads the device into a fresh program.
struct DeviceModelServices {
    ModbusMaster& master;
    LinkSettings& settings;  // modbus_id
    LinkState& state;        // adopt_model
    MessageService& messages;
    const TextService& texts;
    ModelNameView& model_name;
};

// True when the device's kind (AC or DC) suits the model of `program`, or was adopted into it
// (adopt_model, cleared by the adoption). A report that fails on an invalid reply says so.
bool CheckDeviceModel(const DeviceModelServices& services, LadderProgram& program);

struct StandardRequestServices {
    ModbusMaster& master;
    LinkSettings& settings;  // modbus_id
    MessageService& messages;
    const TextService& texts;
};

// The analog channels of the device, two per unit.
inline constexpr size_t kAnalogChannels = 8;
inline constexpr int kMaxAdcValue = 1023;
inline constexpr size_t kInputUnits = 4;  // the base unit and extensions A, B and C

// The digital poll's reading: each unit's eight inputs (bit 0 is input 1; base, A, B, C) and the
// device's eight keys (bit 0 is the first).
struct DeviceInputs {
    std::array<uint8_t, kInputUnits> units{};
    uint8_t keys = 0;
    bool operator==(const DeviceInputs&) const = default;
};
// The analog registers' raw values, 0 to 1023 each.
using AnalogValues = std::array<int16_t, kAnalogChannels>;
// The output coils: Q1-Q4 in bits 0-3 of the first byte, then four for each extension.
using DeviceOutputCoils = std::array<uint8_t, 2>;
// The clock registers from 256: day, month, year, hour, minute, second.
using ClockRegisters = std::array<uint16_t, RegClockCount>;
// The daylight saving registers from 262 (their low bytes carry the settings).
using DstRegisters = std::array<uint16_t, RegDstCount>;
// The report-slave-ID reply and its byte count (never 0).
struct SlaveIdReport {
    uint8_t byte_count = 0;
    std::vector<uint8_t> reply;
};

class StandardRequests {
public:
    explicit StandardRequests(StandardRequestServices services);

    // Function 2: the first `byte_count` data bytes of the reply.
    Result<std::vector<uint8_t>, LinkResult> ReadDiscreteInputs(uint16_t start, uint16_t count,
                                                                uint8_t byte_count);
    // Function 4, input registers 48-55. A value over 1023 shows its unit's message and fails
    // (LinkBadReply).
    Result<AnalogValues, LinkResult> ReadAnalogRegisters();
    // Function 15: the first `byte_count` of `bytes`.
    LinkDone WriteOutputCoils(uint16_t start, uint16_t count, uint8_t byte_count,
                              std::span<const uint8_t> bytes);

    // Function 3 on the clock (6 registers from 256) and daylight saving (13 from 262) registers.
    Result<ClockRegisters, LinkResult> ReadClockRegisters();
    Result<DstRegisters, LinkResult> ReadDstRegisters();
    // Function 16 from 256 and from 262, each value high byte first.
    LinkDone WriteClockRegisters(uint16_t register_count, uint8_t byte_count,
                                 std::span<const int16_t> values);
    LinkDone WriteDstRegisters(uint16_t register_count, uint8_t byte_count,
                               std::span<const int16_t> values);
    // Register 262 written with 0: daylight saving off.
    LinkDone WriteDstDisabled(uint16_t register_count, uint8_t byte_count);

    // Function 17; a reply with a byte count of 0 fails (LinkBadReply).
    Result<SlaveIdReport, LinkResult> ReportSlaveId();

    // One pass of device monitoring, in this order: the inputs and keys, the analog values
    // (ReadAnalogRegisters), (the scan), the outputs.
    Result<DeviceInputs, LinkResult> ReadDeviceInputs();
    LinkDone WriteDeviceOutputs(const DeviceOutputCoils& coils);

    // Opens the port, asks the device's communication error status and closes the port; true
    // when the device reports an error.
    Result<bool, LinkResult> QueryDeviceCommError();

private:
    LinkReply Transaction(std::vector<uint8_t>& request);
    Result<std::vector<uint8_t>, LinkResult> ReadRegisters(uint16_t start, uint16_t count);
    LinkDone WriteRegisters(uint16_t start, uint16_t register_count, uint8_t byte_count,
                            std::span<const int16_t> values);
    void SubscriptOutOfRange();

    StandardRequestServices s_;
};

}  // namespace plinkqv
