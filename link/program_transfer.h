#pragma once
// The Transfer dialog's work: the whole program carried between the PC and the device. PC > Device
// writes the program into the device's program area and its extension modules into the settings
// record; Device > PC reads the device's program into a fresh untitled one and makes it the
// document only when everything was read. Each direction runs the device guards, the address
// probe, the model check and the area transfers in a fixed order, and Stop ends it on its failure
// path. The dialog shows the state through TransferView; the area transfers move its bar.
#include <chrono>
#include <string>

#include "document/ladder_program.h"
#include "document/session_flags.h"
#include "link/area_requests.h"
#include "link/link_settings.h"
#include "link/link_state.h"
#include "link/modbus_id_probe.h"
#include "link/modbus_master.h"
#include "link/port_readiness.h"
#include "link/session_guards.h"
#include "link/transfer_progress.h"
#include "localization/text_service.h"
#include "platform/link_clock.h"
#include "platform/message_service.h"
#include "platform/screen_pointer.h"

namespace plinkqv {

// Texts of the transfers (the language offset is added to the ids).
inline constexpr int kWritingDeviceText = 4297;
inline constexpr int kDeviceWrittenText = 4298;
inline constexpr int kDeviceWriteFailedText = 4299;
inline constexpr int kProgramDownloadedText = 4300;
inline constexpr const char* kReadingDeviceText = "Reading from the device. Please wait...";
inline constexpr const char* kDeviceReadText = "Device data has been read successfully.";
inline constexpr const char* kProgramReadText = "The program has been read successfully.";
inline constexpr const char* kDeviceReadFailedText =
    "Unable to read data from the Device. Please try again.";
inline constexpr const char* kSaveChangesQuestion = "Do you want to save the changes you made?";

inline constexpr int kTransferHelpContext = 280;

// What TransferDialog shows.
class TransferView {
public:
    virtual ~TransferView() = default;
    // cmd_stop shown exactly while the buttons are off; pc_to_leg, leg_to_pc, ExitButton and
    // PortSettingsButton enabled as given.
    virtual void EnableTransferButtons(bool enabled) = 0;
    virtual void SetStatusLine(const std::string& text) = 0;  // StatusLabel
    virtual void ShowProgressBar(bool shown) = 0;             // ProgressBar
    // The bar's range and value as the area transfers moved them.
    virtual void ShowTransferProgress(int min, int max, int value) = 0;
    // The bar put back to `value` before a transfer (its range starts there at the latest).
    virtual void SetProgressValue(int value) = 0;
    // The dialog's own mouse pointer (the screen's goes through ScreenPointer).
    virtual void SetDialogHourglass(bool hourglass) = 0;
};

// The pauses that let the device settle; both let events through and end at Stop.
struct TransferTiming {
    std::chrono::milliseconds BeforeWriteMs{2500};  // after the device has left run mode
    std::chrono::milliseconds BeforeReadMs{1000};
};

struct ProgramTransferServices {
    ModbusMaster& master;
    ModbusIdProbe& probe;
    AreaRequests& areas;
    SessionGuards& guards;
    PortReadiness& port_check;  // CheckCommPort
    LinkSettings& settings;     // big_endian, modbus_id
    LinkState& state;           // adopt_model, the probe's flags
    SessionFlags& session;      // abort_comm, program_modified
    LinkClock& clock;
    MessageService& messages;
    const TextService& texts;
    ScreenPointer& pointer;
    LadderProgram& program;  // the document
    DeviceSessionView& session_view;
    TransferTiming timing{};
};

class ProgramTransfer {
public:
    ProgramTransfer(ProgramTransferServices services, TransferView& view);

    // The dialog's unload closes the port when it is open.
    void FormUnload();
    // Activation: the status line is emptied.
    void FormActivate();

    // pc_to_leg and leg_to_pc. Both start with the buttons off and end, on every path, with them
    // on again.
    void PcToDevice();
    void DeviceToPc();
    // cmd_stop: the running transfer fails at its current request or pause.
    void Stop();

private:
    // The dialog's bar as the area transfers of this dialog's clicks move it.
    class Bar final : public ProgressSink {
    public:
        explicit Bar(TransferView& view) : view_(view) {}
        void SetProgressRange(int16_t min, int16_t max) override;
        void StepProgress(int16_t step) override;
        void Reset();

    private:
        TransferView& view_;
        TransferProgress progress_;
    };

    void RunPcToDevice();
    void RunDeviceToPc();
    bool OpenAndProbe();
    void ClosePort();
    void PointersNormal();
    void ResetProgress();
    // Whether the click goes on after a step that `passed` or not. After Stop it ends on its
    // failure path (the abort flag alone also follows a link failure, so Stop keeps its own
    // flag); a failed step has shown its own message.
    bool GoesOn(bool passed);
    bool EndedByStop() { return !GoesOn(true); }
    bool ModelSuits(LadderProgram& program);
    void WriteFailed();
    void ReadFailed();

    ProgramTransferServices s_;
    TransferView& view_;
    Bar bar_{view_};
    bool stopped_ = false;  // Stop pressed during this click
    void (ProgramTransfer::*failure_path_)() = &ProgramTransfer::WriteFailed;
};

}  // namespace plinkqv
