/*
 * Drives a firmware update from the choice of a file to the reboot of the device, and keeps a
 * window's controls, note and progress in step. Browse reads the header texts, unpacks the scratch
 * image and enables the start. StartUpdate opens the boot link, and RunFirmwareUpdate picks the
 * linear or the two-region way from what the device answers. Both ways check their bytes first and
 * then share RunSequence, which asks, erases, sends the blocks and reboots. A close request during
 * an update hides the window and silences its boxes while the run comes to its end.
 */
#include "device/firmware_update.h"

#include <algorithm>
#include <filesystem>
#include <utility>

#include "device/firmware_file.h"
#include "link/modbus_id_probe.h"
#include "link/modbus_master.h"
#include "platform/number_text.h"

namespace plinkqv {
namespace {

constexpr int kProgressMax = 512;
// The linear update sends the scratch image in blocks from address 1024 on, a block starting at
// every address up to 65535; the last one (at 65344) is partial and needs one byte at least.
constexpr size_t kLinearFirstAddress = 1024;
constexpr size_t kLinearBlockStartLimit = 65535;
// The integer division drops the remainder, which leaves the highest block start that does not
// pass the limit: 1024 + 64320 = 65344.
constexpr size_t kLinearLastBlock =
    kLinearFirstAddress +
    (kLinearBlockStartLimit - kLinearFirstAddress) / BclChunkLinear * BclChunkLinear;
// Offsets in the image equal device addresses, so one byte at address 65344 takes an image of
// 65345 bytes.
constexpr size_t kLinearImageNeeded = kLinearLastBlock + 1;
static_assert(kLinearLastBlock == 65344);
constexpr int32_t kRegionBytes = 32768;

// Only A to Z are folded, so ".ZLX" matches whatever the locale. A name that is nothing but the
// extension is refused.
bool HasFirmwareExtension(const std::string& name) {
    if (name.size() <= 4) return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return ext == ".zlx";
}

// Positions count from 0. A start past the end gives an empty text, where substr would throw.
std::string Mid(const std::string& text, size_t from, size_t count) {
    return from < text.size() ? text.substr(from, count) : std::string();
}

}  // namespace

// The boxes of a window that is closing are not shown: a question gets No.
class FirmwareUpdate::QuietWhenClosing : public MessageService {
public:
    // The flag is held by reference, so setting closing_ silences the next box without a further
    // call.
    QuietWhenClosing(MessageService& messages, const bool& closing)
        : messages_(messages), closing_(closing) {}
    using MessageService::Show;
    MsgAnswer Show(const std::string& text, MsgIcon icon, MsgButtons buttons,
                   const std::string& title) override {
        if (!closing_) return messages_.Show(text, icon, buttons, title);
        return buttons == MsgButtons::YesNo ? MsgAnswer::No : DefaultAnswer(buttons);
    }

private:
    MessageService& messages_;
    const bool& closing_;
};

bool ConfirmUpdateFirmware(MessageService& messages, const TextService& texts) {
    return messages.Show(texts.Text(kUpdateFirmwareQuestionText), MsgIcon::None,
                         MsgButtons::YesNo) == MsgAnswer::Yes;
}

// Joins the digit groups at positions 0, 3 and 6: "04.01.012" becomes "0401012", which is 401012.
long DeviceVersionNumber(const std::string& text) {
    return static_cast<long>(Val(Mid(text, 0, 2) + Mid(text, 3, 2) + Mid(text, 6, 3)));
}

// Takes the last three characters instead of those at position 6. For a nine-character text the
// result is the same as in DeviceVersionNumber, so the two numbers can be compared.
long FileVersionNumber(const std::string& text) {
    const std::string last = text.size() > 3 ? text.substr(text.size() - 3) : text;
    return static_cast<long>(Val(Mid(text, 0, 2) + Mid(text, 3, 2) + last));
}

// Directory order is unspecified, so the smallest name is taken to make the choice repeatable. A
// folder that cannot be opened gives an empty text.
std::string FirstFirmwareFile(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (HasFirmwareExtension(name) && entry.is_regular_file(error)) names.push_back(name);
    }
    if (names.empty()) return "";
    return *std::min_element(names.begin(), names.end());
}

// The link gets *quiet_ as its message service, so its boxes fall silent on closing as well.
// quiet_ must be declared before link_ in the class, since it is dereferenced while link_ is
// built.
FirmwareUpdate::FirmwareUpdate(FirmwareUpdateServices services, FirmwareWindowView& view)
    : s_(std::move(services)),
      view_(view),
      quiet_(std::make_unique<QuietWhenClosing>(s_.link.messages, closing_)),
      link_(BootLinkServices{.port = s_.link.port,
                             .clock = s_.link.clock,
                             .settings = s_.link.settings,
                             .session = s_.link.session,
                             .state = s_.link.state,
                             .messages = *quiet_}) {}

// Defined here, where QuietWhenClosing is a complete type, so that quiet_ can delete it.
FirmwareUpdate::~FirmwareUpdate() = default;

// Goes through quiet_ and not straight to the message service, so that boxes stay away once the
// window is closing.
MsgAnswer FirmwareUpdate::Show(const std::string& text, MsgIcon icon, MsgButtons buttons) {
    return quiet_->Show(text, icon, buttons);
}

void FirmwareUpdate::SetControls(const FirmwareControls& controls) {
    controls_ = controls;
    view_.ShowControls(controls_);
}

void FirmwareUpdate::SetNote(const std::string& note) { view_.ShowNote(note); }

// Only puts the first file's name in place; the version text and the scratch image are made by
// Browse.
void FirmwareUpdate::Load() {
    progress_.value = 0;
    view_.ShowProgress(progress_);
    SetControls(FirmwareControls{});
    if (std::string first = FirstFirmwareFile(s_.program_folder); !first.empty()) {
        bin_file_name_ = first;
        view_.ShowFileName(bin_file_name_);
    }
}

// Answers whether the window may close now. While updating_ is set, StartUpdate is still on the
// call stack and using this object, so the answer is no and the window is only hidden.
bool FirmwareUpdate::RequestClose() {
    s_.link.session.abort_comm = true;
    if (!updating_) return true;
    // Set before the link is ended, so that a box raised from then on is answered without being
    // shown.
    closing_ = true;
    link_.EndForClosing();
    view_.HideWindow();
    return false;
}

void FirmwareUpdate::Browse() {
    const ChosenFile chosen = s_.files.ShowOpen(
        FileDialogSetup{.filter = "(*.ZLX)|*.zlx", .default_ext = "zlx", .must_exist = true});
    // A cancelled dialog leaves the former file, its texts and its scratch image untouched.
    if (chosen.result == kDialogCancelled) return;
    bin_file_name_ = chosen.file_name;
    view_.ShowFileName(bin_file_name_);
    s_.pointer.ShowHourglass();
    FirmwareControls controls = controls_;
    // Start stays disabled until the new file has been read and unpacked. The old image and
    // version go first, so that a failure on the way leaves nothing of the former file to send.
    controls.start_enabled = false;
    SetControls(controls);
    const std::string scratch = FirmwareScratchImagePath(s_.program_folder);
    DeleteFirmwareScratchImage(scratch);
    version_.clear();
    view_.ShowFileInfo("", "");
    // Turns a read error into a box and an empty text, so that an unreadable file and one with too
    // short a header are both caught by the test for empty texts below.
    auto shown_text = [this](const Result<std::string, FirmwareFileError>& read) {
        if (read) return *read;
        Show(FirmwareFileErrorText(read.error()), MsgIcon::Critical);
        return std::string();
    };
    version_ = shown_text(ReadFirmwareFileVersion(bin_file_name_));
    const std::string date_time = shown_text(ReadFirmwareFileDateTime(bin_file_name_));
    view_.ShowFileInfo(version_, date_time);
    bool usable = !version_.empty() && !date_time.empty();
    if (usable) {
        Result<void, FirmwareFileError> extracted = ExtractFirmwareImage(bin_file_name_, scratch);
        if (!extracted) Show(FirmwareFileErrorText(extracted.error()), MsgIcon::Critical);
        usable = extracted.ok();
    }
    controls.start_enabled = usable;
    SetControls(controls);
    s_.pointer.ShowNormalPointer();
}

void FirmwareUpdate::StartUpdate() {
    if (!s_.port_check.CheckCommPort()) return;
    // The update goes on only when the main line already has the boot loader's settings; they are
    // not changed here.
    if (!(s_.main_line == kBootLineSettings)) {
        Show(kChangeCommSettingsText, MsgIcon::Critical);
        return;
    }
    s_.pointer.ShowHourglass();
    switch (TakeProbeOutcome(s_.link.state.probe)) {
    case ProbeOutcome::GoOn: break;
    // The inner call resets the link and the pointer on the ways that need it, so this one leaves
    // at once.
    case ProbeOutcome::RunAgain: StartUpdate(); return;
    case ProbeOutcome::Stop: s_.pointer.ShowNormalPointer(); return;
    }
    if (link_.OpenBootLink()) {
        updating_ = true;
        SetControls({.start_enabled = false,
                     .stop_enabled = true,
                     .file_controls_enabled = false,
                     .progress_shown = true,
                     .note_shown = true});
        // Stop and RequestClose leave this flag raised, so it must be lowered before the run or an
        // earlier request would still stand.
        s_.link.session.abort_comm = false;
        progress_.value = 1;
        view_.ShowProgress(progress_);
        // The window's Verify box is always set: every block is read back.
        if (RunFirmwareUpdate(true, bin_file_name_))
            Show(kUpdateSuccessfulText, MsgIcon::Information);
        progress_.value = 1;
        view_.ShowProgress(progress_);
        SetControls({.start_enabled = true});
        // From here on RequestClose lets the window close at once.
        updating_ = false;
    }
    // Done whether or not the link opened.
    link_.ResetBootLink();
    s_.pointer.ShowNormalPointer();
}

// Only raises the flag; StartUpdate puts the controls back when its run returns.
void FirmwareUpdate::Stop() {
    s_.link.session.abort_comm = true;
    s_.pointer.ShowNormalPointer();
}

void FirmwareUpdate::InitUpdateProgress() {
    progress_ = {.min = 1, .max = kProgressMax, .value = 1};
    view_.ShowProgress(progress_);
}

void FirmwareUpdate::StepUpdateProgress() {
    // A two-region update steps 2 * 32768 / 128 = 512 times from a start of 1, so the last step
    // finds the bar full and the cap holds it there.
    if (progress_.value < progress_.max) ++progress_.value;
    view_.ShowProgress(progress_);
}

void FirmwareUpdate::FillUpdateProgress() {
    progress_.value = progress_.max;
    view_.ShowProgress(progress_);
}

// Silence is a normal answer here, so failure reports are switched off around the query. It
// returns 0 for a silent device and leaves device_info_answered for RunSequence, which decides by
// it whether the boot loader has still to be entered.
uint8_t FirmwareUpdate::QueryDeviceFamily() {
    link_.report_comm_failure = false;
    const std::string version = link_.SendReadDeviceInfoQuery();
    link_.report_comm_failure = true;
    device_info_answered = !version.empty();
    if (!device_info_answered) return 0;
    // Only the value 1 means two regions; another value is taken as linear.
    return link_.device_info[1] == 1 ? BclFamilyTwoRegion : BclFamilyLinear;
}

// Whether the jump worked is not looked at; the connect that follows decides. Failure reports are
// off on return, and both callers switch them on again after a successful entry.
bool FirmwareUpdate::EnterBootLoader() {
    link_.report_comm_failure = false;
    link_.SendJumpToBootLoader();
    if (link_.SendConnect()) return true;
    Show(std::string(kLinkFailureText) + "\r\n\r\n" + kPressOkKeyText, MsgIcon::Critical);
    return false;
}

bool FirmwareUpdate::RunFirmwareUpdate(bool verify, const std::string& path) {
    switch (QueryDeviceFamily()) {
    case BclFamilyLinear:
        link_.update_family = BclFamilyLinear;
        return UpdateLinearFirmware(verify, path);
    case BclFamilyTwoRegion:
        link_.update_family = BclFamilyTwoRegion;
        return UpdateTwoRegionFirmware(verify, path);
    default: break;
    }
    // A silent device: its boot loader may run already (after a failed update).
    if (!EnterBootLoader()) return false;
    bool updated;
    // Without device information the boot loader itself is asked: a positive answer means two
    // regions, otherwise the linear way is taken. The connection is already made, and RunSequence
    // does not enter the boot loader again because device_info_answered is false.
    if (link_.SendBootTypeQuery()) {
        link_.update_family = BclFamilyTwoRegion;
        updated = UpdateTwoRegionFirmware(verify, path);
    } else {
        link_.update_family = BclFamilyLinear;
        updated = UpdateLinearFirmware(verify, path);
    }
    link_.report_comm_failure = true;
    return updated;
}

// Asks only when the file is not newer. A device that gives no version leaves nothing to compare,
// so the update goes on.
bool FirmwareUpdate::ConfirmFirmwareVersion() {
    link_.report_comm_failure = false;
    const std::string device = link_.SendReadDeviceInfoQuery();
    link_.report_comm_failure = true;
    if (device.empty()) return true;
    const long device_number = DeviceVersionNumber(device);
    const long file_number = FileVersionNumber(version_);
    // A file of "04.01.000" against a device of "04.00.012" compares 401000 with 400012 and passes
    // without a question.
    if (file_number > device_number) return true;
    const std::string sentence = file_number < device_number
                                     ? "Firmware in the device is of higher version."
                                     : "Firmware in the device is of same version.";
    return Show(sentence + "\r\n" + "Do you still want to continue?", MsgIcon::Question,
                MsgButtons::YesNo) == MsgAnswer::Yes;
}

// On a closing window the answer is No, so a run that gets this far ends before the erase.
bool FirmwareUpdate::ConfirmFirmwareOverwrite() {
    return Show("Firmware version - " + version_ +
                    " will overwrite the present firmware in device.\r\n"
                    "If you still want to continue release OK key of device and press Yes button.",
                MsgIcon::Information, MsgButtons::YesNo) == MsgAnswer::Yes;
}

bool FirmwareUpdate::UpdateLinearFirmware(bool verify, const std::string& path) {
    InitUpdateProgress();
    auto file = ReadFirmwareBytes(path);
    if (!file) {
        Show(FirmwareFileErrorText(file.error()));
        return false;
    }
    if (file->size() < 3 || std::string(file->begin(), file->begin() + 3) != "TRQ") return false;
    // The bytes sent come from the scratch image that Browse unpacked; the picked file is read
    // only for its leading mark.
    auto image = ReadFirmwareBytes(FirmwareScratchImagePath(s_.program_folder));
    if (!image) {
        Show(FirmwareFileErrorText(image.error()));
        return false;
    }
    // An image that cannot be sent whole is refused before anything is erased.
    if (image->size() < kLinearImageNeeded) {
        Show(s_.texts.Text(kLinearImageShortText,
                           {std::to_string(image->size()), std::to_string(kLinearImageNeeded)}),
             MsgIcon::Critical);
        return false;
    }
    // Starting at offset 1024 for address 1024 keeps image offsets and addresses equal. The end
    // address is one past the limit because SendBlocks stops below it.
    return RunSequence(verify, *image, kLinearFirstAddress, {BclCmdEraseFlash},
                       {Region{.write_command = BclCmdWriteFlash,
                               .read_command = BclCmdReadFlash,
                               .first_address = static_cast<int32_t>(kLinearFirstAddress),
                               .end_address = static_cast<int32_t>(kLinearBlockStartLimit + 1),
                               .block = BclChunkLinear,
                               .skip = 0}});
}

bool FirmwareUpdate::UpdateTwoRegionFirmware(bool verify, const std::string& path) {
    InitUpdateProgress();
    auto file = ReadFirmwareBytes(path);
    if (!file) {
        Show(FirmwareFileErrorText(file.error()));
        return false;
    }
    // Only a file that holds all 512 blocks is sent: a shorter one is refused with its reason
    // before anything is erased.
    if (file->size() < kTwoRegionFileBytes) {
        Show(s_.texts.Text(kTwoRegionFileShortText,
                           {std::to_string(file->size()), std::to_string(kTwoRegionFileBytes)}),
             MsgIcon::Critical);
        return false;
    }
    if (!ValidateFirmwareFile(*file)) return false;
    // Both regions cover addresses 0 to 32767 and differ only in their commands. The 4 + 6 = 10
    // bytes after a block's data are stepped over and not sent.
    auto region = [](uint8_t write, uint8_t read) {
        return Region{.write_command = write,
                      .read_command = read,
                      .first_address = 0,
                      .end_address = kRegionBytes,
                      .block = kTwoRegionBlockData,
                      .skip = kTwoRegionBlockCheck + kTwoRegionBlockFurther};
    };
    return RunSequence(verify, *file, kTwoRegionHeaderBytes, {BclCmdEraseFirst, BclCmdEraseSecond},
                       {region(BclCmdWriteRegion1, BclCmdReadRegion1),
                        region(BclCmdWriteRegion2, BclCmdReadRegion2)});
}

// The questions and the entry into the boot loader come before the erases, and the erases before
// the first block, so a refusal or a failed entry leaves the program memory as it was.
bool FirmwareUpdate::RunSequence(bool verify, const std::vector<uint8_t>& bytes, size_t header,
                                 const std::vector<uint8_t>& erases,
                                 const std::vector<Region>& regions) {
    SetNote(kConnectingNote);
    if (!ConfirmFirmwareVersion()) return false;
    Show(s_.texts.Text(kHoldOkKeyText), MsgIcon::Information);
    // A device that did not answer was already connected by RunFirmwareUpdate before this call.
    if (device_info_answered) {
        if (!EnterBootLoader()) return false;
        link_.report_comm_failure = true;
    }
    link_.ResetBootLink();
    link_.OpenBootLink();
    if (!ConfirmFirmwareOverwrite()) {
        // The device is in its boot loader by now, and without a reboot the refusal would leave it
        // there.
        link_.SendReboot();
        return false;
    }
    SetNote(kUpdatingNote);
    for (uint8_t erase : erases) {
        if (!link_.SendErase(erase)) {
            Show(std::string("Failed to erase program memory. Try again.\r\n") + kSeeHelpText,
                 MsgIcon::Critical);
            return false;
        }
    }
    // SendBlocks copies from begin() + at, so the starting offset must not lie past the end.
    if (bytes.size() < header) return false;
    // Kept outside the loop, so that the second region goes on where the first ended: 64 + 256 *
    // 138 = 35392.
    size_t at = header;
    for (const Region& region : regions)
        if (!SendBlocks(verify, bytes, at, region)) return false;
    // The blocks are written by now, so a failed reboot still counts as an updated device and only
    // asks for a manual reset.
    if (link_.SendReboot())
        FillUpdateProgress();
    else
        Show(std::string("Unable to reboot. Reset the device manually by power ON.") + kSeeHelpText,
             MsgIcon::Critical);
    return true;
}

// The result is false in every case, so SendBlocks can report and leave in one statement.
bool FirmwareUpdate::BlockFailure(const char* what) {
    Show(std::string(what) + kSeeHelpText, MsgIcon::Critical);
    return false;
}

bool FirmwareUpdate::SendBlocks(bool verify, const std::vector<uint8_t>& bytes, size_t& at,
                                const Region& region) {
    for (int32_t address = region.first_address; address < region.end_address;
         address += static_cast<int32_t>(region.block)) {
        BclBuffer data;
        BclBuffer read_back;
        // Places that a partial block does not fill stay at 255.
        data.fill(255);
        read_back.fill(255);
        // The inner min keeps the unsigned subtraction from wrapping. A linear image of 65345
        // bytes gives n = 1 at offset 65344.
        const size_t n = std::min(region.block, bytes.size() - std::min(at, bytes.size()));
        std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), n, data.begin());
        at += n;
        // A block whose trailing bytes are cut off is not sent. With a skip of 0 this cannot
        // happen, as n never passes the end.
        if (at + region.skip > bytes.size()) return false;
        at += region.skip;
        const auto count = static_cast<int16_t>(n);
        if (!link_.WriteData(region.write_command, data, count, address))
            return BlockFailure("Unable to write into program memory. ");
        if (verify) {
            // A result of 0 means that the read failed.
            if (link_.ReadData(region.read_command, read_back, count, address) == 0)
                return BlockFailure("Unable to read the programmed data. ");
            // Only the bytes sent are compared, so the filling behind a partial block plays no
            // part.
            if (!std::equal(data.begin(), data.begin() + count, read_back.begin()))
                return BlockFailure("Verification of the programmed data is failed. ");
        }
        // Comes after the read-back, so a block that fails verification does not move the bar.
        StepUpdateProgress();
    }
    return true;
}

}  // namespace plinkqv
