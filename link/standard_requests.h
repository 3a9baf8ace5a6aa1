#pragma once
// The standard Modbus requests the device answers: its inputs, keys and analog values read and
// its outputs written on every pass of the simulation with the device, its clock and daylight
// saving registers for the device clock window, and the report-slave-ID reply that tells an AC
// from a DC device. Also the communication-error query of the simulation with the device. Every
// request is one ModbusTransaction on a port the caller has opened and probed; only the
// communication-error query opens and closes the port itself.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "checker/signal_image.h"
#include "document/ladder_program.h"
#include "link/link_settings.h"
#include "link/link_state.h"
#include "link/modbus_master.h"
#include "localization/text_service.h"
#include "platform/message_service.h"

namespace plinkqv {

// Messages of the monitoring and the model check (the language offset is added).
inline constexpr int kIncorrectAdcBaseText = 4252;  // 4253 extension A, 4254 B, 4255 C
inline constexpr int kSelectProperModelText = 4296;
inline constexpr int kDeviceCommErrorText = 327;  // shown by the caller of QueryDeviceCommError

// I_O_form, the I/O window of the simulation: its input check boxes Check1 (0-7 I, 8-15 J,
// 16-23 K, 24-31 L) and its analog scroll bars HScroll1 (0-7, two per unit).
class IoFormView {
public:
    virtual ~IoFormView() = default;
    virtual void SetInputCheck(int index, bool ticked) = 0;
    virtual int AnalogScrollMax(int channel) const = 0;
    virtual void SetAnalogScroll(int channel, int value) = 0;
};

// run_text_form in its run role, the device screen, with its eight key buttons.
class RunTextFormView {
public:
    virtual ~RunTextFormView() = default;
    virtual bool IsVisible() const = 0;
    virtual void ZKeyButton_MouseDown(int16_t index, int16_t button, int16_t shift, float x,
                                      float y) = 0;
    virtual void ZKeyButton_MouseUp(int16_t index, int16_t button, int16_t shift, float x,
                                    float y) = 0;
};

// frmClockSettings, the device clock window: it takes the clock and daylight saving replies.
class ClockSettingsView {
public:
    virtual ~ClockSettingsView() = default;
    // The clock registers' reply; the first value's low byte is at `position`.
    virtual void SetClockSettings(std::span<const uint8_t> reply, int position) = 0;
    virtual void SetDSTSettings(std::span<const uint8_t> reply) = 0;
};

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
    LinkSettings& settings;  // gbytModbusID
    LinkState& state;        // gblnAdoptModel
    MessageService& messages;
    const TextService& texts;
    ModelNameView& model_name;
};

// True when the device's kind (AC or DC) suits the model of `program`, or was adopted into it
// (gblnAdoptModel, cleared by the adoption).
bool CheckDeviceModel(const DeviceModelServices& services, LadderProgram& program);

struct StandardRequestServices {
    ModbusMaster& master;
    LinkSettings& settings;  // gbytModbusID
    LinkState& state;        // gblnAdoptModel
    MessageService& messages;
    const TextService& texts;
    LadderProgram& program;       // gintModel, gintExtModules
    SimulationState& simulation;  // gintSignalImage, gintAnalogInputs
    IoFormView& io_form;
    RunTextFormView& run_text_form;
    ClockSettingsView& clock_settings;
    ModelNameView& model_name;
};

// The analog channels of the device, two per unit.
inline constexpr size_t kAnalogChannels = 8;
inline constexpr int kMaxAdcValue = 1023;

class StandardRequests {
public:
    explicit StandardRequests(StandardRequestServices services);

    // Function 2: `byte_count` data bytes of the reply into `bytes`.
    bool ReadDiscreteInputs(uint16_t start, uint16_t count, uint8_t byte_count,
                            std::span<uint8_t> bytes);
    // Function 4, input registers 48-55. A value over 1023 shows its unit's message and gives
    // false; the channels before it are stored.
    bool ReadAnalogRegisters(std::array<int16_t, kAnalogChannels>& values);
    // Function 15: the first `byte_count` of `bytes`.
    bool WriteOutputCoils(uint16_t start, uint16_t count, uint8_t byte_count,
                          std::span<const uint8_t> bytes);

    // Function 3 on the clock (6 registers from 256) and daylight saving (13 from 262) registers;
    // the reply goes to the clock window, nothing on failure.
    void ReadClockRegisters();
    void ReadDstRegisters();
    // Function 16 from 256 and from 262, each value high byte first.
    bool WriteClockRegisters(uint16_t register_count, uint8_t byte_count,
                             std::span<const int16_t> values);
    bool WriteDstRegisters(uint16_t register_count, uint8_t byte_count,
                           std::span<const int16_t> values);
    // Register 262 written with 0: daylight saving off.
    bool WriteDstDisabled(uint16_t register_count, uint8_t byte_count);

    // Function 17: the reply's byte count, 0 on failure.
    uint8_t ReportSlaveId(std::vector<uint8_t>& reply);
    // True when the device's kind (AC or DC) suits the program's model, or was adopted.
    bool CheckDeviceModel();

    // One pass of device monitoring, called in this order: inputs, analog values, (the scan),
    // outputs.
    bool PollDeviceDigitalInputs();
    bool PollDeviceAnalogInputs();
    bool WriteDeviceOutputs();

    // Opens the port, asks the device's communication error status and closes the port; true
    // when the device reports an error.
    bool QueryDeviceCommError();

private:
    bool Transaction(std::vector<uint8_t>& request, std::vector<uint8_t>& reply);
    bool ReadRegisters(uint16_t start, uint16_t count, std::vector<uint8_t>& reply);
    bool WriteRegisters(uint16_t start, uint16_t register_count, uint8_t byte_count,
                        std::span<const int16_t> values);
    void SubscriptOutOfRange();

    StandardRequestServices s_;
};

}  // namespace plinkqv
