#pragma once
// The device's own area requests (function codes 100 and 101): whole memory areas moved in blocks
// of 240 bytes, and the records and one-frame requests built on them: the program image, the
// 8-byte settings record, the device information with its protocol level, the date and time of
// devices without clock registers, and the run-mode and PC-master commands. Every request is one
// ModbusTransaction on a port the caller has opened and probed (only the device settings exchange
// makes the port ready, opens and closes it itself), and gives what it read or why it failed. The
// multi-block transfers report their blocks to the progress sink of their caller, if any.
#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/session_flags.h"
#include "link/device_program_image.h"
#include "link/link_settings.h"
#include "link/modbus_master.h"
#include "link/port_readiness.h"
#include "link/transfer_progress.h"
#include "localization/text_service.h"
#include "platform/locale_formats.h"
#include "platform/message_service.h"
#include "platform/screen_pointer.h"

namespace plinkqv {

inline constexpr uint8_t RunModeRun = 1;
inline constexpr uint8_t RunModeStop = 3;

// The message for a short date format the date texts do not know (the language offset is added).
inline constexpr int kRegionalDateFormatText = 4225;

// The device's settings area, with the password as the program holds it.
struct DeviceSettingsRecord {
    uint16_t password = 0;
    uint8_t flags = 0;              // bit 1: the password is enabled
    uint8_t backlight = 0;          // 0 automatic, 1 on, 2 off
    uint8_t extension_modules = 0;  // bit 0 module A, bit 1 B, bit 2 C
    uint8_t run_state = 0;
    std::array<uint8_t, 2> spare{};  // written back as read

    bool operator==(const DeviceSettingsRecord&) const = default;
};

inline constexpr size_t kSettingsRecordBytes = 8;
inline constexpr uint8_t kPasswordEnabledFlag = 2;

// The record's bytes: its fields in order, the password low byte first. No byte-order handling:
// a big-endian device's password is swapped by the caller.
std::array<uint8_t, kSettingsRecordBytes> SettingsRecordBytes(const DeviceSettingsRecord& record);
DeviceSettingsRecord SettingsRecordFromBytes(std::span<const uint8_t, kSettingsRecordBytes> bytes);

// AreaTransferFrame requests with their CRC: [address, function, block type, area, block number,
// data count, data..., CRC low, CRC high].
std::vector<uint8_t> AreaReadFrame(uint8_t address, uint8_t block_type, uint8_t area);
std::vector<uint8_t> AreaWriteFrame(uint8_t address, uint8_t block_type, uint8_t area,
                                    uint8_t block_number, std::span<const uint8_t> data);

// The value SetDeviceDateTime sends.
struct DeviceDateTime {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

struct AreaRequestServices {
    ModbusMaster& master;
    LinkSettings& settings;  // modbus_id, big_endian
    SessionFlags& session;   // abort_comm
    MessageService& messages;
    const TextService& texts;
    PortReadiness& port_check;  // CheckCommPort
    ScreenPointer& pointer;
    LocaleFormats locale;
};

class AreaRequests {
public:
    explicit AreaRequests(AreaRequestServices services);

    // The number of blocks of a multi-block area (reply byte 4; 0 for a reply without it).
    Result<uint8_t, LinkResult> QueryAreaBlockCount(uint8_t area);
    // One block of a multi-block read: the whole reply, its data count at byte 5.
    LinkReply RequestAreaBlock(uint8_t block_type, uint8_t area);
    // A multi-block read: the bytes received. It fails after Stop, on a 0-byte block, on a block
    // that does not fit the blocks x 240 the device announced, or when the device starts the
    // program area over at block 2. Moves the progress over 0 .. blocks x 240.
    Result<std::vector<uint8_t>, LinkResult> ReadDeviceArea(uint8_t area,
                                                            ProgressSink* progress = nullptr);

    // One block write of bytes offset .. offset + count - 1; a retried block of type 1 goes out as
    // type 2.
    LinkDone WriteAreaBlock(uint8_t area, std::span<const uint8_t> bytes, uint8_t count,
                            size_t offset, uint8_t block_type, uint8_t block_number);
    // The first `length` bytes in blocks of 240: the first of type 4, the last (length mod 240
    // bytes) of type 3; a length under 240 goes as the first block alone. Fails on a failed block
    // or after Stop. Steps the progress by every block written.
    LinkDone WriteDeviceArea(uint8_t area, std::span<const uint8_t> bytes, size_t length,
                             ProgressSink* progress = nullptr);

    // The settings area, without byte-order handling. A read shorter than the record fails.
    Result<DeviceSettingsRecord, LinkResult> ReadSettingsRecord(ProgressSink* progress = nullptr);
    LinkDone WriteSettingsRecord(const DeviceSettingsRecord& record,
                                 ProgressSink* progress = nullptr);
    // The program area; the image is in the device's byte order. A read shorter than the image
    // fails; the write moves the progress over 0 .. 4258.
    Result<DeviceProgramImage, LinkResult> ReadProgramImage(ProgressSink* progress = nullptr);
    LinkDone WriteProgramImage(const DeviceProgramImage& image, ProgressSink* progress = nullptr);

    // The whole settings exchange: the port made ready, opened, probed and closed again, the
    // password in the program's byte order. No address probe runs here. A port that is not ready
    // or does not open fails with LinkRuntimeError, having shown why; an invalid reply shows the
    // link's failure text.
    Result<DeviceSettingsRecord, LinkResult> ReadDeviceSettings(ProgressSink* progress = nullptr);
    LinkDone WriteDeviceSettings(DeviceSettingsRecord record);

    // The protocol level: information byte 2 of the device information as two decimal digits
    // (0x12 gives 12); LinkBadReply when it holds a hexadecimal digit above 9.
    Result<uint8_t, LinkResult> ReadFirmwareVersion();

    // Devices of protocol level 0: the date (area 5) as FormatDateForLocale gives it ("" after
    // its message), or the time (any other area) in the long time format.
    Result<std::string, LinkResult> GetDeviceDateTime(uint8_t area);
    // Area 5: day, month, year mod 100; any other area: hour, minute, second.
    LinkDone SetDeviceDateTime(const DeviceDateTime& value, uint8_t area);
    // The device's date bytes as "dd/MM/yyyy", "MM/dd/yyyy" or "yyyy/MM/dd" after the order of
    // the system's short date format; a format outside the known ones shows 4225 and gives "".
    std::string FormatDateForLocale(uint8_t day, uint8_t month, uint8_t year);

    // RunModeRun or RunModeStop.
    LinkDone WriteDeviceRunMode(uint8_t value);
    // Puts the device under the PC's control for a simulation with the device.
    LinkDone WritePcMasterMode();

private:
    LinkReply Transaction(std::vector<uint8_t> request, bool repeat);
    // The device settings exchange around `exchange`: the port made ready, opened, probed and
    // closed again.
    template <typename Exchange>
    auto WithDevicePort(Exchange exchange) -> decltype(exchange());
    void SubscriptOutOfRange();

    AreaRequestServices s_;
};

}  // namespace plinkqv
