/*
 * Keeps the clock and DST values behind the window and moves them between the user, the PC and the
 * device. Button actions that talk to the device run through DeviceRoad with a busy callback,
 * check the port, open it, pick registers or areas by protocol level, and close it again. Replies
 * pass the checks in the clock rules before they replace clock_ or dst_, so a refused reply
 * changes neither. Which controls are usable follows from three flags together: busy, clock shown
 * and DST ticked.
 */
#include "device/device_clock.h"

#include "link/modbus_codes.h"

namespace plinkqv {

// s_ is declared before road_, so the probe reference is ready when road_ is built from it. The
// busy callback captures `this`, so the object must stay at its address while the callback can
// run.
DeviceClock::DeviceClock(DeviceClockServices services, ClockWindowView& view)
    : s_(std::move(services)),
      view_(view),
      road_(s_.probe),
      busy_([this](bool busy) { SetBusy(busy); }) {}

void DeviceClock::Load() {
    // Defaults go in first because RestoreDstFields skips unusable slots, which would otherwise
    // keep values from the previous opening.
    dst_ = DstFields{};
    RestoreDstFields(s_.kept_dst, dst_);
    view_.ShowDstFields(dst_);
    SetDstEnabled(dst_.enabled);
    ReadSystemClock();
}

void DeviceClock::Close() {
    // One warning for each failed time, so two bad DST times show the same message twice.
    for (int failed = SaveDstFields(dst_, s_.kept_dst); failed > 0; --failed)
        Warn(kSetProperTimeText);
    s_.session.abort_comm = true;
}

void DeviceClock::SetBusy(bool busy) {
    // Set before the view calls, since ShowClock and SetDstEnabled consult Busy() to decide what
    // may be unlocked.
    busy_now_ = busy;
    view_.ClockControls_EnableDisable(!busy);
    // The end of a road unlocks the pickers only if they hold a value. After a read that brought
    // nothing they stay locked, and so does setting the device clock.
    view_.ClockPickers_EnableDisable(!busy && clock_shown_);
    view_.DstControl_EnableDisable(!busy && dst_.enabled);
}

void DeviceClock::Warn(int text_id) { s_.messages.Show(s_.texts.Text(text_id), MsgIcon::Warning); }

// During a road the pickers stay locked here; SetBusy(false) unlocks them later because
// clock_shown_ is now true.
void DeviceClock::ShowClock(const ClockValue& value) {
    clock_ = value;
    clock_shown_ = true;
    view_.ShowClockValue(clock_);
    view_.ClockPickers_EnableDisable(!Busy());
}

// clock_ keeps its last value while the pickers are empty, so clock_shown_ has to be consulted
// before treating it as what the window shows.
void DeviceClock::ShowNothingRead() {
    clock_shown_ = false;
    view_.ShowNoClockValue();
    view_.ClockPickers_EnableDisable(false);
}

void DeviceClock::ClockEdited(const ClockValue& value) {
    if (!IsValidPickerTime(value.hour, value.minute)) {
        // TimeEdit's change handler: a time it cannot take gives the PC's time.
        Warn(kSetProperTimeText);
        // Only the time is replaced. The date stays as last accepted, and the date passed in with
        // the refused time is dropped.
        const ClockValue now = LocalClockValue(s_.pc_clock.Now());
        clock_.hour = now.hour;
        clock_.minute = now.minute;
        clock_.second = now.second;
        view_.ShowClockValue(clock_);
        view_.FocusTimePicker(-1);
        return;
    }
    // A date outside the picker's range or a bad second is ignored without a message, and clock_
    // stays valid for the next write.
    if (IsValidClockValue(value)) clock_ = value;
}

void DeviceClock::DstEdited(const DstFields& fields) {
    DstFields edited = fields;
    edited.enabled = dst_.enabled;  // the box changes through SetDstEnabled
    // An index outside its list, such as -1 for no selection, falls back to the last accepted one,
    // so dst_ never takes an unusable index from an edit.
    for (size_t i = 0; i < edited.lists.size(); ++i)
        if (edited.lists[i] < 0 || edited.lists[i] >= DstListEntries(static_cast<int>(i)))
            edited.lists[i] = dst_.lists[i];
    if (edited.offset_hours < 0 || edited.offset_hours >= kDstOffsetHourEntries)
        edited.offset_hours = dst_.offset_hours;
    if (edited.offset_minutes < 0 || edited.offset_minutes >= kDstOffsetMinuteEntries)
        edited.offset_minutes = dst_.offset_minutes;
    // A DST time picker's change handler: a time it cannot take gives 12:00.
    int refused = -2;
    if (!IsValidPickerTime(edited.begin_hour, edited.begin_minute)) {
        Warn(kSetProperTimeText);
        edited.begin_hour = 12;
        edited.begin_minute = 0;
        refused = 0;
    }
    if (!IsValidPickerTime(edited.end_hour, edited.end_minute)) {
        Warn(kSetProperTimeText);
        edited.end_hour = 12;
        edited.end_minute = 0;
        refused = 1;
    }
    dst_ = edited;
    // The view is redrawn only when a time was replaced by 12:00.
    if (refused != -2) {
        view_.ShowDstFields(dst_);
        view_.FocusTimePicker(refused);
    }
}

void DeviceClock::SetDstEnabled(bool ticked) {
    dst_.enabled = ticked;
    view_.DstControl_EnableDisable(ticked && !Busy());
}

void DeviceClock::ReadSystemClock() { ShowClock(LocalClockValue(s_.pc_clock.Now())); }

void DeviceClock::TransferSystemClock() {
    // Must come first, because SetClock sends whatever clock_ holds.
    ReadSystemClock();
    SetClock();
}

void DeviceClock::SetClock() {
    DeviceRoad::Run(busy_, [this] {
        if (!s_.port_check.CheckCommPort()) return;
        // The probe gets a callback that starts this action anew; when it returns false, this run
        // ends without opening the port.
        if (!road_.ProbeDeviceModbusId([this] { SetClock(); })) return;
        if (!s_.port_check.CheckCommPort()) return;
        // Stop and Close leave this flag set, so it has to be cleared before a new exchange.
        s_.session.abort_comm = false;
        // The password is asked before the port is opened, so a refusal needs no close.
        if (!s_.guards.CheckDevicePassword()) return;
        if (s_.master.OpenCommPort() && s_.master.ProbeCommPort()) WriteDeviceClock();
        // Reached also when opening or probing failed, so the port is closed on those paths too.
        s_.master.CloseCommPort();
    });
}

void DeviceClock::ReadClock() {
    DeviceRoad::Run(busy_, [this] {
        // Emptied before the first check, so that every early return below leaves the pickers
        // empty rather than showing an older time.
        ShowNothingRead();
        if (!s_.port_check.CheckCommPort()) return;
        if (!road_.ProbeDeviceModbusId([this] { ReadClock(); })) return;
        if (!s_.port_check.CheckCommPort()) return;
        if (s_.master.OpenCommPort() && s_.master.ProbeCommPort()) {
            s_.session.abort_comm = false;
            ReadDeviceClock();
        }
        s_.master.CloseCommPort();
    });
}

bool DeviceClock::HasClockRegisters() {
    // A level that cannot be read counts as level 0.
    const Result<uint8_t, LinkResult> level = s_.areas.ReadFirmwareVersion();
    // The level is looked at only if the read succeeded, so a failed read never touches a missing
    // value.
    return level && *level > 0;
}

void DeviceClock::WriteDeviceClock() {
    // A write that fails says so once; nothing else follows from it.
    if (HasClockRegisters()) {
        const std::array<int16_t, 6> values = ClockRegisterValues(clock_);
        (void)Succeeded(s_.requests.WriteClockRegisters(RegClockCount, 2 * RegClockCount, values),
                        s_.messages);
    } else {
        const DeviceDateTime value{clock_.year, clock_.month,  clock_.day,
                                   clock_.hour, clock_.minute, clock_.second};
        // The time is written even if the date failed, with a pause between the two. Only one
        // result is reported: the date's if it failed, otherwise the time's.
        const LinkDone date = s_.areas.SetDeviceDateTime(value, AreaDate);
        s_.link_clock.Sleep(kDateTimeWritePause);
        const LinkDone time = s_.areas.SetDeviceDateTime(value, AreaTime);
        (void)Succeeded(date ? time : date, s_.messages);
    }
    s_.master.StopModbusTimeout();
}

void DeviceClock::ReadDeviceClock() {
    if (HasClockRegisters()) {
        const Result<ClockRegisters, LinkResult> registers = s_.requests.ReadClockRegisters();
        // A failed read and a refused reply both skip ShowClock, so the pickers stay as ReadClock
        // emptied them.
        if (Succeeded(registers, s_.messages)) ShowClockRegisters(*registers);
        s_.master.StopModbusTimeout();
        return;
    }
    // A level 0 device: its date and time texts, read back by the rules that wrote them; the
    // pickers take them together.
    const Result<std::string, LinkResult> date_text = s_.areas.GetDeviceDateTime(AreaDate);
    // An empty text ends the read without a further message, and the pickers stay empty.
    if (Succeeded(date_text, s_.messages) && !date_text->empty()) {
        auto format = [this](uint8_t day, uint8_t month, uint8_t year) {
            return s_.areas.FormatDateForLocale(day, month, year);
        };
        // The date is held in a local, so clock_ is untouched until the time has passed as well.
        std::optional<ClockValue> date = ReadDeviceDateText(*date_text, clock_, format);
        if (!date) {
            s_.master.StopModbusTimeout();
            Warn(kInvalidClockSettingsText);
            return;
        }
        const Result<std::string, LinkResult> time_text = s_.areas.GetDeviceDateTime(AreaTime);
        if (Succeeded(time_text, s_.messages) && !time_text->empty()) {
            // Passing *date as the current value makes the result carry the new date together with
            // the new time.
            std::optional<ClockValue> time =
                ReadDeviceTimeText(*time_text, *date, s_.locale.long_time_text);
            if (!time) {
                // The timeout is stopped before the message on both refusal paths, just as it is
                // at the normal end.
                s_.master.StopModbusTimeout();
                Warn(kInvalidClockSettingsText);
                return;
            }
            ShowClock(*time);
        }
    }
    s_.master.StopModbusTimeout();
}

void DeviceClock::DstExchange(const std::function<void()>& exchange) {
    // `exchange` is captured by reference, and SetDst's values are too, so the run must finish
    // before this call returns.
    DeviceRoad::Run(busy_, [this, &exchange] {
        if (s_.port_check.CheckCommPort()) {
            s_.session.abort_comm = false;
            if (s_.guards.CheckDevicePassword() && s_.master.OpenCommPort() &&
                s_.master.ProbeCommPort()) {
                // Tested with the port open because the level is read from the device. A level
                // that cannot be read also ends in the message that the firmware lacks the
                // feature.
                if (HasClockRegisters())
                    exchange();
                else
                    Warn(kFirmwareLacksFeatureText);
            }
        }
        // Closing and stopping the timeout happen on every path, including a failed port check or
        // a refused password.
        s_.master.CloseCommPort();
        s_.master.StopModbusTimeout();
    });
}

void DeviceClock::SetDst() {
    // Flag and values are taken before the road starts, so edits made during the exchange cannot
    // mix into what is written.
    const bool ticked = dst_.enabled;
    const std::array<int16_t, 13> values = DstRegisterValues(dst_);
    DstExchange([this, ticked, &values] {
        // An unticked box sends only the disable request; the prepared lists, times and offsets
        // are not sent.
        const LinkDone written =
            ticked ? s_.requests.WriteDstRegisters(RegDstCount, 2 * RegDstCount, values)
                   : s_.requests.WriteDstDisabled(1, 2);
        (void)Succeeded(written, s_.messages);
    });
}

void DeviceClock::ReadDst() {
    DstExchange([this] {
        const Result<DstRegisters, LinkResult> registers = s_.requests.ReadDstRegisters();
        if (Succeeded(registers, s_.messages)) ShowDstRegisters(*registers);
    });
}

void DeviceClock::Stop() {
    // The probe's flags are reset first, then the running exchange is told to end, and the port is
    // closed last.
    s_.state.probe.modbus_id_scan = false;
    s_.state.probe.modbus_id_probe = false;
    s_.state.probe.probe_attempt = kProbeAttemptClosed;
    s_.session.abort_comm = true;
    s_.master.CloseCommPort();
}

void DeviceClock::ShowClockRegisters(const ClockRegisters& registers) {
    // The six values go in together as one date and one time, or not at all.
    std::optional<ClockValue> value = ClockValueFromRegisters(registers);
    // A refused value leaves clock_ and the pickers untouched.
    if (!value) {
        Warn(kInvalidClockSettingsText);
        return;
    }
    ShowClock(*value);
}

void DeviceClock::ShowDstRegisters(const DstRegisters& registers) {
    // dst_ is passed as the current rule, so a reply with the box off clears only the tick and
    // keeps the lists and times.
    const DstReplyReading reading = ReadDstRegisters(registers, dst_);
    for (int text : reading.messages) Warn(text);
    if (!reading.fields) return;
    dst_ = *reading.fields;
    view_.ShowDstFields(dst_);
    // Inside a road this still disables the controls; SetBusy(false) enables them afterwards if
    // the new rule is ticked.
    view_.DstControl_EnableDisable(dst_.enabled && !Busy());
}

}  // namespace plinkqv
