#pragma once
// The firmware update window's logic (FirmwareUpdateDialog): the firmware file picked and read, the
// Start and Stop buttons, the window's closing, and the update sequences over the boot-loader
// link. The device's boot loader is linear (one erase, 240-byte blocks of the scratch image from
// address 1024 on) or two-region (two erases, 128-byte blocks of the firmware file into two
// regions of 32 KiB). Every block written is read back and compared, and the device is rebooted
// at the end. The window shows the state kept here and hands every click to it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "device/boot_link.h"
#include "link/link_state.h"
#include "link/port_readiness.h"
#include "localization/text_service.h"
#include "platform/file_chooser.h"
#include "platform/message_service.h"
#include "platform/screen_pointer.h"

namespace plinkqv {

inline constexpr int kUpdateFirmwareQuestionText = 4286;  // File > Update Firmware asks it
inline constexpr int kHoldOkKeyText = 328;
// A firmware file too short to be sent whole: %1 the bytes it has, %2 the bytes needed.
inline constexpr int kLinearImageShortText = 9201;    // the scratch image of a linear file
inline constexpr int kTwoRegionFileShortText = 9202;  // a two-region file

inline constexpr const char* kChangeCommSettingsText =
    "Change Comm Port settings on both Device and Application Software to \r\n"
    "Baud Rate <9600>, Parity <NONE>,Stop Bit <1> and then proceed.";
inline constexpr const char* kUpdateSuccessfulText = "Successful!";
inline constexpr const char* kConnectingNote = "Connecting...";
inline constexpr const char* kUpdatingNote = "Updating firmware...";
inline constexpr const char* kSeeHelpText = "See help for more detail.";
inline constexpr const char* kPressOkKeyText = "Also verify that OK key of device is pressed.";

// The progress bar of the window.
struct UpdateProgress {
    int min = 0;
    int max = 100;
    int value = 0;
    bool operator==(const UpdateProgress&) const = default;
};

// The window's controls as the logic wants them.
struct FirmwareControls {
    bool start_enabled = false;  // WriteHexFileButton
    bool stop_enabled = false;   // StopButton
    // Comm Port Settings, the file box and Browse.
    bool file_controls_enabled = true;
    bool progress_shown = false;  // ProgressBar
    bool note_shown = false;      // NoteLabel
    bool operator==(const FirmwareControls&) const = default;
};

class FirmwareWindowView {
public:
    virtual ~FirmwareWindowView() = default;
    virtual void ShowControls(const FirmwareControls& controls) = 0;
    virtual void ShowFileName(const std::string& name) = 0;  // FirmwareFileBox
    // VersionLabel and DateTimeLabel.
    virtual void ShowFileInfo(const std::string& version, const std::string& date_time) = 0;
    virtual void ShowNote(const std::string& note) = 0;  // NoteLabel
    virtual void ShowProgress(const UpdateProgress& progress) = 0;
    // The window out of sight at once when it is closed during an update.
    virtual void HideWindow() = 0;
};

struct FirmwareUpdateServices {
    BootLinkServices link;  // its own port, with the main link's clock, settings and flags
    PortReadiness& port_check;
    // The main link's line settings: they must be 9600,N,8,1 before an update starts.
    const SerialLineSettings& main_line;
    FileChooser& files;
    ScreenPointer& pointer;
    const TextService& texts;
    std::string program_folder;  // where the first .zlx is looked for and ZLX.bin is written
};

class FirmwareUpdate {
public:
    FirmwareUpdate(FirmwareUpdateServices services, FirmwareWindowView& view);
    ~FirmwareUpdate();
    FirmwareUpdate(const FirmwareUpdate&) = delete;
    FirmwareUpdate& operator=(const FirmwareUpdate&) = delete;

    // Loading: the first .zlx of the program folder by name in the file box; Start disabled.
    void Load();
    // Closing (Esc, the close box): a running update is told to end, quietly; true when the
    // window may go now, false when it goes once Start has returned.
    bool RequestClose();

    void Browse();
    void StartUpdate();
    void Stop();

    // The update procedure once the link is open.
    bool RunFirmwareUpdate(bool verify, const std::string& path);
    uint8_t QueryDeviceFamily();
    bool ConfirmFirmwareVersion();
    bool ConfirmFirmwareOverwrite();
    bool UpdateLinearFirmware(bool verify, const std::string& path);
    bool UpdateTwoRegionFirmware(bool verify, const std::string& path);

    // The progress operations of the sequences.
    void InitUpdateProgress();
    void StepUpdateProgress();
    void FillUpdateProgress();

    const FirmwareControls& Controls() const { return controls_; }
    // The window was closed during the update: it goes once Start has returned.
    bool Closing() const { return closing_; }
    bool device_info_answered = false;

private:
    class QuietWhenClosing;

    MsgAnswer Show(const std::string& text, MsgIcon icon = MsgIcon::None,
                   MsgButtons buttons = MsgButtons::Ok);
    void SetControls(const FirmwareControls& controls);
    void SetNote(const std::string& note);
    // The jump to the boot loader and the connect, failures not reported; the connect failure
    // box.
    bool EnterBootLoader();
    // The common steps of both sequences over the sequence's bytes from the first block on.
    struct Region {
        uint8_t write_command;
        uint8_t read_command;
        int32_t first_address;
        int32_t end_address;  // the blocks stay below it
        size_t block;         // data bytes per block
        size_t skip;          // bytes skipped behind every block
    };
    bool RunSequence(bool verify, const std::vector<uint8_t>& bytes, size_t header,
                     const std::vector<uint8_t>& erases, const std::vector<Region>& regions);
    bool SendBlocks(bool verify, const std::vector<uint8_t>& bytes, size_t& at,
                    const Region& region);
    bool BlockFailure(const char* what);

    FirmwareUpdateServices s_;
    FirmwareWindowView& view_;
    std::unique_ptr<QuietWhenClosing> quiet_;
    BootLink link_;
    FirmwareControls controls_;
    UpdateProgress progress_;
    std::string bin_file_name_;
    std::string version_;  // VersionLabel
    bool updating_ = false;
    bool closing_ = false;
};

// File > Update Firmware's question (4286, Yes and No, no icon): true on Yes.
bool ConfirmUpdateFirmware(MessageService& messages, const TextService& texts);

// The number of a version text: the digits of characters 1-2, 4-5 and 7-9 ("04.01.002" gives
// 401002); the file's version takes its first two, fourth and fifth and last three characters.
long DeviceVersionNumber(const std::string& text);
long FileVersionNumber(const std::string& text);

// The first "*.zlx" (any letter case) of a folder by name; empty when there is none.
std::string FirstFirmwareFile(const std::string& folder);

}  // namespace plinkqv
