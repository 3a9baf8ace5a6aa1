#pragma once
// The device clock window's logic (ClockSettingsDialog): it reads and sets the device clock and its
// daylight saving (DST) rule over the device link. Devices above protocol level 0 keep both in
// holding registers; level 0 devices have only the date and time areas and no DST rule. The
// window shows the state kept here and hands every user action to it; the clock fields start
// from the PC's time at each opening, the DST fields are kept between openings. Read Device
// Clock empties the clock fields until the device's date and time come in whole, so that a
// failed read never leaves the PC's time looking like the device's.
#include <functional>

#include "device/clock_rules.h"
#include "device/device_road.h"
#include "document/session_flags.h"
#include "link/area_requests.h"
#include "link/link_state.h"
#include "link/modbus_id_probe.h"
#include "link/modbus_master.h"
#include "link/port_readiness.h"
#include "link/session_guards.h"
#include "link/standard_requests.h"
#include "localization/text_service.h"
#include "platform/link_clock.h"
#include "platform/message_service.h"

namespace plinkqv {

// The pause between the date and the time write of a level 0 device.
inline constexpr std::chrono::milliseconds kDateTimeWritePause{20};

// What the window shows.
class ClockWindowView {
public:
    virtual ~ClockWindowView() = default;
    virtual void ShowClockValue(const ClockValue& value) = 0;  // DateEdit and TimeEdit
    virtual void ShowNoClockValue() = 0;                       // both empty: nothing read
    virtual void ShowDstFields(const DstFields& fields) = 0;   // DstCheck and the DST controls
    // Idle (true): the clock buttons but Set Device Clock, the DST box and buttons, Close and
    // Comm Port usable, StopButton hidden, normal pointer; busy (false): the reverse, with the
    // hourglass.
    virtual void ClockControls_EnableDisable(bool enable) = 0;
    // DateEdit, TimeEdit and Set Device Clock.
    virtual void ClockPickers_EnableDisable(bool enable) = 0;
    // The six DST lists, both DST time pickers and both offset lists.
    virtual void DstControl_EnableDisable(bool enable) = 0;
    // The focus to a time picker that refused its time: -1 TimeEdit, 0 or 1 a DST time picker.
    virtual void FocusTimePicker(int picker) = 0;
};

struct DeviceClockServices {
    ModbusMaster& master;
    ModbusIdProbe& probe;
    PortReadiness& port_check;
    StandardRequests& requests;  // the clock and DST registers
    AreaRequests& areas;         // the protocol level and the date and time areas
    SessionGuards& guards;       // the password gate
    SessionFlags& session;       // abort_comm
    LinkState& state;            // the probe's flags, for Stop
    LinkClock& link_clock;
    MessageService& messages;
    const TextService& texts;
    PcClock& pc_clock;
    LocaleFormats locale;       // how GetDeviceDateTime wrote the device's time
    KeptDstSettings& kept_dst;  // dst_settings
};

class DeviceClock {
public:
    DeviceClock(DeviceClockServices services, ClockWindowView& view);

    // Loading: the DST fields restored from the kept ones, the DST controls enabled as the box
    // says, the PC's date and time in the pickers.
    void Load();
    // Unloading: the DST fields kept, and a running exchange told to end.
    void Close();

    // The user's edits.
    void ClockEdited(const ClockValue& value);
    void DstEdited(const DstFields& fields);
    void SetDstEnabled(bool ticked);

    // What the buttons do.
    void SetClock();
    void ReadClock();
    void ReadSystemClock();
    void TransferSystemClock();
    void SetDst();
    void ReadDst();
    void Stop();

    // What the clock and DST register reads gave: into the pickers and the DST fields when it
    // passes their checks, else their messages.
    void ShowClockRegisters(const ClockRegisters& registers);
    void ShowDstRegisters(const DstRegisters& registers);

    const ClockValue& Clock() const { return clock_; }
    // Whether the pickers hold a date and time (the PC's, one read or one edited): false after
    // Read Device Clock until the device's clock comes in.
    bool ClockShown() const { return clock_shown_; }
    const DstFields& Dst() const { return dst_; }
    bool Busy() const { return busy_now_; }

private:
    void SetBusy(bool busy);
    void Warn(int text_id);
    // Into the pickers, usable again unless a road runs; or the pickers emptied and locked.
    void ShowClock(const ClockValue& value);
    void ShowNothingRead();
    // Whether the device has the clock and DST registers (a protocol level above 0).
    bool HasClockRegisters();
    void WriteDeviceClock();
    void ReadDeviceClock();
    // The DST roads: the password gate, the port, then by the protocol level.
    void DstExchange(const std::function<void()>& exchange);

    DeviceClockServices s_;
    ClockWindowView& view_;
    DeviceRoad road_;
    std::function<void(bool)> busy_;
    bool busy_now_ = false;
    ClockValue clock_;
    bool clock_shown_ = true;
    DstFields dst_;
};

}  // namespace plinkqv
