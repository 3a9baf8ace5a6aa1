#include "link/area_requests.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "link/modbus_codes.h"

namespace plinkqv {
namespace {

constexpr size_t kCrcBytes = 2;
constexpr size_t kBlockTypeByte = 2;
constexpr size_t kAreaByte = 3;
constexpr size_t kBlockNumberByte = 4;
constexpr size_t kDataCountByte = 5;
constexpr size_t kFirmwareLevelByte = 17;  // information byte 2 of the device information
// The progress of the program write: the image and room for the settings record around it.
constexpr int16_t kProgramWriteProgressMax = 4258;

// The reply's bytes before its CRC.
size_t ReplyBodyBytes(const std::vector<uint8_t>& reply) {
    return reply.size() >= kCrcBytes ? reply.size() - kCrcBytes : 0;
}

std::string TwoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

// The short date formats the date texts know, by the order they put the fields in.
enum class DateOrder { DayFirst, MonthFirst, YearFirst };
struct KnownDateFormat {
    const char* format;
    DateOrder order;
};
constexpr KnownDateFormat kKnownDateFormats[] = {
    {"dd/MMM/yy", DateOrder::DayFirst},    {"dd-MMM-yy", DateOrder::DayFirst},
    {"dd.MMM.yy", DateOrder::DayFirst},    {"dd-MM-yyyy", DateOrder::DayFirst},
    {"dd/MM/yyyy", DateOrder::DayFirst},   {"dd.MM.yyyy", DateOrder::DayFirst},
    {"dd-MMM-yyyy", DateOrder::DayFirst},  {"dd/MMM/yyyy", DateOrder::DayFirst},
    {"dd.MMM.yyyy", DateOrder::DayFirst},  {"dd-MM-yy", DateOrder::DayFirst},
    {"dd/MM/yy", DateOrder::DayFirst},     {"dd.MM.yy", DateOrder::DayFirst},
    {"M/d/yyyy", DateOrder::MonthFirst},   {"M-d-yyyy", DateOrder::MonthFirst},
    {"M.d.yyyy", DateOrder::MonthFirst},   {"M-d-yy", DateOrder::MonthFirst},
    {"M/d/yy", DateOrder::MonthFirst},     {"M.d.yy", DateOrder::MonthFirst},
    {"MM-dd-yyyy", DateOrder::MonthFirst}, {"MM/dd/yyyy", DateOrder::MonthFirst},
    {"MM.dd.yyyy", DateOrder::MonthFirst}, {"MM-dd-yy", DateOrder::MonthFirst},
    {"MM/dd/yy", DateOrder::MonthFirst},   {"MM.dd.yy", DateOrder::MonthFirst},
    {"yy-MM-dd", DateOrder::YearFirst},    {"yy/MM/dd", DateOrder::YearFirst},
    {"yy.MM.dd", DateOrder::YearFirst},    {"yyyy/MM/dd", DateOrder::YearFirst},
    {"yyyy-MM-dd", DateOrder::YearFirst},  {"yyyy.MM.dd", DateOrder::YearFirst},
};

bool FitsByte(int value) { return value >= 0 && value <= 0xFF; }

}  // namespace

std::array<uint8_t, kSettingsRecordBytes> SettingsRecordBytes(const DeviceSettingsRecord& record) {
    return {static_cast<uint8_t>(record.password & 0xFF),
            static_cast<uint8_t>(record.password >> 8),
            record.flags,
            record.backlight,
            record.extension_modules,
            record.run_state,
            record.spare[0],
            record.spare[1]};
}

DeviceSettingsRecord SettingsRecordFromBytes(std::span<const uint8_t, kSettingsRecordBytes> bytes) {
    DeviceSettingsRecord record;
    record.password = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
    record.flags = bytes[2];
    record.backlight = bytes[3];
    record.extension_modules = bytes[4];
    record.run_state = bytes[5];
    record.spare = {bytes[6], bytes[7]};
    return record;
}

std::vector<uint8_t> AreaReadFrame(uint8_t address, uint8_t block_type, uint8_t area) {
    std::vector<uint8_t> frame{address, FcReadArea, block_type, area, 0, 0, 0, 0};
    AppendCrc(frame);
    return frame;
}

std::vector<uint8_t> AreaWriteFrame(uint8_t address, uint8_t block_type, uint8_t area,
                                    uint8_t block_number, std::span<const uint8_t> data) {
    const size_t count = std::min<size_t>(data.size(), std::numeric_limits<uint8_t>::max());
    std::vector<uint8_t> frame(kAreaHeaderBytes + count + kCrcBytes, 0);
    frame[0] = address;
    frame[1] = FcWriteArea;
    frame[kBlockTypeByte] = block_type;
    frame[kAreaByte] = area;
    frame[kBlockNumberByte] = block_number;
    frame[kDataCountByte] = static_cast<uint8_t>(count);
    for (size_t i = 0; i < count; ++i) frame[kAreaHeaderBytes + i] = data[i];
    AppendCrc(frame);
    return frame;
}

AreaRequests::AreaRequests(AreaRequestServices services) : s_(std::move(services)) {}

void AreaRequests::SubscriptOutOfRange() {
    s_.messages.Show(kSubscriptOutOfRange, MsgIcon::Warning);
}

bool AreaRequests::Transaction(std::vector<uint8_t> request, std::vector<uint8_t>& reply,
                               bool repeat) {
    return s_.master.ModbusTransaction(request, reply, repeat);
}

uint8_t AreaRequests::QueryAreaBlockCount(uint8_t area, std::vector<uint8_t>& reply) {
    if (!Transaction(AreaReadFrame(s_.settings.ModbusId(), BlockTypeQuery, area), reply, false))
        return 0;
    return reply.size() > kBlockNumberByte ? reply[kBlockNumberByte] : 0;
}

uint8_t AreaRequests::RequestAreaBlock(uint8_t block_type, uint8_t area,
                                       std::vector<uint8_t>& reply) {
    if (!Transaction(AreaReadFrame(s_.settings.ModbusId(), block_type, area), reply, false))
        return 0;
    return reply.size() > kDataCountByte ? reply[kDataCountByte] : 0;
}

uint16_t AreaRequests::ReadDeviceArea(uint8_t area, std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> reply;
    const uint8_t n = QueryAreaBlockCount(area, reply);
    if (n == 0) return 0;
    const size_t capacity = size_t{n} * AreaBlockSize;
    s_.master.SetTransferProgressRange(
        0, static_cast<int16_t>(std::min<size_t>(capacity, std::numeric_limits<int16_t>::max())));
    bytes.assign(capacity, 0);
    size_t p = 0;
    int k = 0;  // blocks requested after the first
    uint8_t c = RequestAreaBlock(BlockTypeFirst, area, reply);
    for (;;) {
        s_.master.StepTransferProgress(c);
        if (c == 0) return 0;
        // A block larger than a block, past the area, or shorter than its count is refused.
        if (c > AreaBlockSize || p + c > capacity) return 0;
        if (ReplyBodyBytes(reply) < kAreaHeaderBytes + c) {
            SubscriptOutOfRange();
            return 0;
        }
        std::copy_n(reply.begin() + kAreaHeaderBytes, c,
                    bytes.begin() + static_cast<std::ptrdiff_t>(p));
        p += c;
        if (k + 1 == n || reply[kBlockTypeByte] == BlockTypeLast) return static_cast<uint16_t>(p);
        if (s_.session.gblnAbortComm) return 0;
        ++k;
        c = RequestAreaBlock(BlockTypeNext, area, reply);
        // The device started the program's blocks over.
        if (k >= 2 && reply.size() > kBlockNumberByte && reply[kAreaByte] == AreaProgramImage &&
            reply[kBlockTypeByte] == BlockTypeNext && reply[kBlockNumberByte] == 2)
            return 0;
    }
}

bool AreaRequests::WriteAreaBlock(uint8_t area, std::span<const uint8_t> bytes, uint8_t count,
                                  size_t offset, uint8_t block_type, uint8_t block_number) {
    if (offset > bytes.size() || bytes.size() - offset < count) {
        SubscriptOutOfRange();
        return false;
    }
    std::vector<uint8_t> reply;
    return Transaction(AreaWriteFrame(s_.settings.ModbusId(), block_type, area, block_number,
                                      bytes.subspan(offset, count)),
                       reply, true);
}

bool AreaRequests::WriteDeviceArea(uint8_t area, std::span<const uint8_t> bytes, size_t length) {
    const size_t n = length / AreaBlockSize + 1;
    const size_t last_count = length % AreaBlockSize;
    // Block numbers are bytes on the wire.
    if (n > std::numeric_limits<uint8_t>::max()) {
        SubscriptOutOfRange();
        return false;
    }
    size_t written = std::min(length, AreaBlockSize);
    if (!WriteAreaBlock(area, bytes, static_cast<uint8_t>(written), 0, BlockTypeFirst, 1))
        return false;
    for (size_t g = 2;; ++g) {
        s_.master.StepTransferProgress(static_cast<int16_t>(written));
        if (g > n) return true;
        const bool last = g == n;
        written = last ? last_count : AreaBlockSize;
        const bool sent =
            WriteAreaBlock(area, bytes, static_cast<uint8_t>(written), (g - 1) * AreaBlockSize,
                           last ? BlockTypeLast : BlockTypeNext, static_cast<uint8_t>(g));
        if (s_.session.gblnAbortComm || !sent) return false;
    }
}

bool AreaRequests::ReadSettingsRecord(DeviceSettingsRecord& record) {
    std::vector<uint8_t> bytes;
    const uint16_t m = ReadDeviceArea(AreaSettings, bytes);
    if (m < kSettingsRecordBytes) return false;
    record = SettingsRecordFromBytes(
        std::span<const uint8_t, kSettingsRecordBytes>(bytes.data(), kSettingsRecordBytes));
    return true;
}

bool AreaRequests::WriteSettingsRecord(const DeviceSettingsRecord& record) {
    const std::array<uint8_t, kSettingsRecordBytes> bytes = SettingsRecordBytes(record);
    return WriteDeviceArea(AreaSettings, bytes, bytes.size());
}

bool AreaRequests::ReadProgramImage(DeviceProgramImage& image) {
    std::vector<uint8_t> bytes;
    const uint16_t m = ReadDeviceArea(AreaProgramImage, bytes);
    if (m < kDeviceImageBytes) return false;
    std::copy_n(bytes.begin(), kDeviceImageBytes, image.bytes.begin());
    return true;
}

bool AreaRequests::WriteProgramImage(const DeviceProgramImage& image) {
    s_.master.SetTransferProgressRange(0, kProgramWriteProgressMax);
    return WriteDeviceArea(AreaProgramImage, image.bytes, image.bytes.size());
}

bool AreaRequests::ReadWriteDeviceSettings(DeviceSettingsRecord& record, bool read) {
    s_.pointer.ShowHourglass();
    bool done = false;
    if (s_.port_check.CheckCommPort()) {
        if (s_.master.OpenCommPort() && s_.master.ProbeCommPort()) {
            s_.session.gblnAbortComm = false;
            const bool big_endian = s_.settings.BigEndian();
            if (read) {
                done = ReadSettingsRecord(record);
                if (done) SwapWordIfBigEndian(record.password, big_endian);
            } else {
                SwapWordIfBigEndian(record.password, big_endian);
                done = WriteSettingsRecord(record);
            }
        }
        s_.master.CloseCommPort();
        s_.master.StopModbusTimeout();
    }
    s_.pointer.ShowNormalPointer();
    return done;
}

uint8_t AreaRequests::ReadFirmwareVersion() {
    std::vector<uint8_t> reply;
    if (!Transaction(AreaReadFrame(s_.settings.ModbusId(), BlockTypeQuery, AreaDeviceInfo), reply,
                     false))
        return 0;
    if (ReplyBodyBytes(reply) <= kFirmwareLevelByte) {
        SubscriptOutOfRange();
        return 0;
    }
    // Written as hexadecimal digits and read back as a decimal number.
    const uint8_t level = reply[kFirmwareLevelByte];
    const int tens = level >> 4;
    const int ones = level & 0x0F;
    if (tens > 9 || ones > 9) return 0;
    return static_cast<uint8_t>(10 * tens + ones);
}

std::string AreaRequests::GetDeviceDateTime(uint8_t area) {
    std::vector<uint8_t> reply;
    if (!Transaction(AreaReadFrame(s_.settings.ModbusId(), BlockTypeQuery, area), reply, false))
        return "";
    if (ReplyBodyBytes(reply) < kAreaHeaderBytes + 3) {
        SubscriptOutOfRange();
        return "";
    }
    const uint8_t a = reply[6], b = reply[7], c = reply[8];
    if (area == AreaDate) return FormatDateForLocale(a, b, c);
    // A time the device cannot have stays as it came.
    if (a > 23 || b > 59 || c > 59 || !s_.locale.long_time_text)
        return TwoDigits(a) + ":" + TwoDigits(b) + ":" + TwoDigits(c);
    return s_.locale.long_time_text(a, b, c);
}

bool AreaRequests::SetDeviceDateTime(const DeviceDateTime& value, uint8_t area) {
    const bool date = area == AreaDate;
    const int fields[3] = {date ? value.day : value.hour, date ? value.month : value.minute,
                           date ? value.year % 100 : value.second};
    std::vector<uint8_t> data;
    for (int field : fields) {
        if (!FitsByte(field)) {
            SubscriptOutOfRange();
            return false;
        }
        data.push_back(static_cast<uint8_t>(field));
    }
    std::vector<uint8_t> reply;
    return Transaction(AreaWriteFrame(s_.settings.ModbusId(), BlockTypeQuery, area, 0, data), reply,
                       false);
}

std::string AreaRequests::FormatDateForLocale(uint8_t day, uint8_t month, uint8_t year) {
    const std::string format = s_.locale.short_date_format ? s_.locale.short_date_format() : "";
    const auto known =
        std::find_if(std::begin(kKnownDateFormats), std::end(kKnownDateFormats),
                     [&format](const KnownDateFormat& f) { return format == f.format; });
    if (known == std::end(kKnownDateFormats)) {
        s_.messages.Show(s_.texts.Text(kRegionalDateFormatText), MsgIcon::None);
        return "";
    }
    const std::string d = TwoDigits(day), m = TwoDigits(month), y = std::to_string(2000 + year);
    switch (known->order) {
    case DateOrder::DayFirst: return d + "/" + m + "/" + y;
    case DateOrder::MonthFirst: return m + "/" + d + "/" + y;
    case DateOrder::YearFirst: return y + "/" + m + "/" + d;
    }
    return "";
}

bool AreaRequests::WriteDeviceRunMode(uint8_t value) {
    std::vector<uint8_t> reply;
    const uint8_t data[] = {value};
    return Transaction(AreaWriteFrame(s_.settings.ModbusId(), BlockTypeQuery, AreaRunMode, 0, data),
                       reply, false);
}

bool AreaRequests::WritePcMasterMode() {
    std::vector<uint8_t> reply;
    return Transaction(
        AreaWriteFrame(s_.settings.ModbusId(), BlockTypeQuery, AreaPcMasterMode, 0, {}), reply,
        false);
}

}  // namespace plinkqv
