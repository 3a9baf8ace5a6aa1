#pragma once
// The firmware update over a FakeZelmo with a boot loader on the virtual clock, a recorder of the
// window's view, and firmware files made to measure.
#include <cstdint>
#include <string>
#include <vector>

#include "device/firmware_file.h"
#include "device/firmware_update.h"
#include "link/link_graph.h"
#include "localization/text_service.h"
#include "tests/support/device_request_doubles.h"
#include "tests/support/fakes.h"
#include "tests/support/link_doubles.h"
#include "tests/support/link_graph_doubles.h"
#include "tests/support/port_doubles.h"
#include "tests/support/session_guard_doubles.h"
#include "tests/support/test_support.h"

namespace plinkqv::test {

// The common header: "TRQ", the date and time bytes, the version text.
inline std::vector<uint8_t> FirmwareHeader(const std::string& version, size_t size,
                                           const std::string& magic = "TRQ") {
    std::vector<uint8_t> header(size, 0);
    for (size_t i = 0; i < 3 && i < magic.size(); ++i) header[i] = static_cast<uint8_t>(magic[i]);
    const uint8_t stamp[] = {18, 5, 11, 13, 5, 9};
    std::copy(std::begin(stamp), std::end(stamp), header.begin() + 3);
    for (size_t i = 0; i < 9 && i < version.size() && 9 + i < size; ++i)
        header[9 + i] = static_cast<uint8_t>(version[i]);
    return header;
}

// Image byte k of the firmware files the tests send.
inline uint8_t ImageByte(size_t k) { return static_cast<uint8_t>((k * 7 + k / 251) & 0xFF); }

// A linear file: records of `record` bytes carrying `image_bytes` image bytes in all.
inline std::vector<uint8_t> LinearFirmwareFile(const std::string& version,
                                               size_t image_bytes = 65536, size_t record = 240) {
    std::vector<uint8_t> file = FirmwareHeader(version, kLinearRecordsStart);
    for (size_t k = 0; k < image_bytes; k += record) {
        const size_t n = std::min(record, image_bytes - k);
        file.push_back(static_cast<uint8_t>(n & 0xFF));
        file.push_back(static_cast<uint8_t>(n >> 8));
        for (size_t i = 0; i < n; ++i) file.push_back(ImageByte(k + i));
    }
    return file;
}

// A two-region file of `blocks` correct blocks; block k's data is image bytes 128 k on.
inline std::vector<uint8_t> TwoRegionFirmwareFile(const std::string& version, int blocks = 512) {
    std::vector<uint8_t> file = FirmwareHeader(version, kTwoRegionHeaderBytes);
    for (int k = 0; k < blocks; ++k) {
        uint32_t sum = 5;
        for (size_t i = 0; i < kTwoRegionBlockData; ++i) {
            const uint8_t byte = ImageByte(k * kTwoRegionBlockData + i);
            sum += byte;
            file.push_back(byte);
        }
        for (uint8_t check : ExtractByteFromLong(sum)) file.push_back(check);
        for (size_t i = 0; i < kTwoRegionBlockFurther; ++i) file.push_back(0xEE);
    }
    return file;
}

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    WriteBytes(path, std::string(bytes.begin(), bytes.end()));
}

class RecordingFirmwareWindow : public FirmwareWindowView {
public:
    void ShowControls(const FirmwareControls& shown) override { controls = shown; }
    void ShowFileName(const std::string& name) override { file_name = name; }
    void ShowFileInfo(const std::string& shown_version, const std::string& shown_date) override {
        version = shown_version;
        date_time = shown_date;
    }
    void ShowNote(const std::string& note) override { notes.push_back(note); }
    void ShowProgress(const UpdateProgress& progress) override { values.push_back(progress.value); }
    void HideWindow() override { hidden = true; }

    FirmwareControls controls;
    std::string file_name, version, date_time;
    std::vector<std::string> notes;
    std::vector<int> values;  // the progress bar's value after every change
    bool hidden = false;
};

struct FirmwareRig {
    explicit FirmwareRig(FakeBootLoader::Kind kind = FakeBootLoader::Kind::Linear) {
        // An address that is no boot command, so the log tells the two kinds of frame apart.
        link.device.modbus_id = link.settings.modbus_id = 5;
        link.device.boot_loader.emplace(kind);
        link.device.SetFirmwareVersion("04.01.000");
        link.device.SetInfoByte1(kind == FakeBootLoader::Kind::TwoRegion ? 1 : 0);
    }

    FakeBootLoader& Loader() { return *link.device.boot_loader; }
    // The file written to the folder and picked with Browse.
    void Browse(const std::vector<uint8_t>& file, const std::string& name = "update.zlx") {
        WriteFile(folder.File(name), file);
        files.Choose(folder.File(name));
        update.Browse();
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const auto& m : link.messages.messages) shown.push_back(m.text);
        return shown;
    }
    // The boot frames sent with this command byte.
    std::vector<std::vector<uint8_t>> Sent(uint8_t command) const {
        std::vector<std::vector<uint8_t>> frames;
        for (const FakeFrame& frame : link.device.log)
            if (!frame.request.empty() && frame.request[0] == command)
                frames.push_back(frame.request);
        return frames;
    }

    MemoryLinkParts link;
    TextService texts;
    ScriptedPortSettings port_settings;
    SerialLineSettings main_line{};
    RecordingScreenPointer pointer;
    ScriptedFileChooser files;
    ScratchFolder folder;
    // The main link's graph, whose port check the update runs first.
    LadderProgram program;
    CompiledNetwork network;
    ErrorList errors{texts};
    RecordingSessionView session_view;
    ScriptedPasswordPrompt prompt;
    LinkGraph graph = BuildLinkGraph(
        RigGraphParts(link, *this, {.view = session_view, .dump_folder = folder.path()}));
    PortReadiness& port_check = *graph.port_check;
    RecordingFirmwareWindow view;
    FirmwareUpdateServices Services() {
        return {.link = {.port = link.port,
                         .clock = link.clock,
                         .settings = link.settings,
                         .session = link.session,
                         .state = link.state,
                         .messages = link.messages},
                .port_check = port_check,
                .main_line = main_line,
                .files = files,
                .pointer = pointer,
                .texts = texts,
                .program_folder = folder.path()};
    }
    FirmwareUpdate update{Services(), view};
};

}  // namespace plinkqv::test
