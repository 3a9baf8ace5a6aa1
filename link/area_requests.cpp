/*
 * Reads and writes the device's memory areas over the Modbus master. Frames are built here, sent
 * through Transaction, and larger areas are put together from blocks or split into them by
 * ReadDeviceArea and WriteDeviceArea, on which the settings record and program image rest. Clock,
 * version and mode requests take a single frame each. Just ReadDeviceSettings and
 * WriteDeviceSettings open and close the port, through WithDevicePort; the other requests do no
 * port handling of their own. Failures travel back as LinkResult, and session.abort_comm is looked
 * at between blocks.
 */
#include "link/area_requests.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <utility>

#include "link/modbus_codes.h"

namespace plinkqv {
namespace {

constexpr size_t kCrcBytes = 2;
// Address and function code stand at 0 and 1, then come these four bytes, then the data from
// kAreaHeaderBytes on. Requests and replies are read with the same places.
constexpr size_t kBlockTypeByte = 2;
constexpr size_t kAreaByte = 3;
constexpr size_t kBlockNumberByte = 4;
constexpr size_t kDataCountByte = 5;
constexpr size_t kFirmwareLevelByte = 17;  // information byte 2 of the device information
// The progress of the program write: the image and room for the settings record around it.
constexpr int16_t kProgramWriteProgressMax = 4258;

// The reply's bytes before its CRC.
size_t ReplyBodyBytes(const std::vector<uint8_t>& reply) {
    // The size is unsigned, so subtracting from a reply shorter than its CRC would wrap to a huge
    // number and pass the length checks that rely on this result.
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
// The format has to match a row exactly, but just the field order is taken from it. Separators,
// month names and short years of the format don't reach the text.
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

// The password goes out low byte first: 1234 is 0x04D2 and becomes D2 04. SettingsRecordFromBytes
// reads the same layout, so the two have to change together.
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

// A read names no block: the number and count bytes stay 0, and the block type alone asks for the
// first or the next one. The last two zeros are room for the CRC.
std::vector<uint8_t> AreaReadFrame(uint8_t address, uint8_t block_type, uint8_t area) {
    std::vector<uint8_t> frame{address, FcReadArea, block_type, area, 0, 0, 0, 0};
    AppendCrc(frame);
    return frame;
}

std::vector<uint8_t> AreaWriteFrame(uint8_t address, uint8_t block_type, uint8_t area,
                                    uint8_t block_number, std::span<const uint8_t> data) {
    // The count has one byte on the wire, so data beyond 255 bytes is left out of the frame.
    const size_t count = std::min<size_t>(data.size(), std::numeric_limits<uint8_t>::max());
    // The CRC's two bytes are part of the frame from the start, as in the read frame.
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

// The repeat flag is true just for WriteAreaBlock, whose frames carry their own block number; a
// request for the next block carries none.
LinkReply AreaRequests::Transaction(std::vector<uint8_t> request, bool repeat) {
    return s_.master.ModbusTransaction(request, repeat);
}

Result<uint8_t, LinkResult> AreaRequests::QueryAreaBlockCount(uint8_t area) {
    LinkReply reply =
        Transaction(AreaReadFrame(s_.settings.ModbusId(), BlockTypeQuery, area), false);
    if (!reply) return Err(reply.error());
    // The device gives the number of blocks in the block number byte. A reply too short to hold it
    // counts as 0 blocks, which ReadDeviceArea refuses.
    return uint8_t{reply->size() > kBlockNumberByte ? (*reply)[kBlockNumberByte] : uint8_t{0}};
}

LinkReply AreaRequests::RequestAreaBlock(uint8_t block_type, uint8_t area) {
    return Transaction(AreaReadFrame(s_.settings.ModbusId(), block_type, area), false);
}

Result<std::vector<uint8_t>, LinkResult> AreaRequests::ReadDeviceArea(uint8_t area,
                                                                      ProgressSink* progress) {
    const Result<uint8_t, LinkResult> blocks = QueryAreaBlockCount(area);
    if (!blocks) return Err(blocks.error());
    const uint8_t n = *blocks;
    if (n == 0) return Err(LinkResult::LinkBadReply);
    // An upper bound, as blocks may be shorter than AreaBlockSize. The result is cut to the bytes
    // received: two full blocks and one of 10 give 2 * AreaBlockSize + 10.
    const size_t capacity = size_t{n} * AreaBlockSize;
    if (progress)
        progress->SetProgressRange(0, static_cast<int16_t>(std::min<size_t>(
                                          capacity, std::numeric_limits<int16_t>::max())));
    std::vector<uint8_t> bytes(capacity, 0);
    size_t p = 0;
    int k = 0;  // blocks requested after the first
    LinkReply reply = RequestAreaBlock(BlockTypeFirst, area);
    for (;;) {
        // A failed block counts as a block of 0 bytes.
        const uint8_t c =
            reply && reply->size() > kDataCountByte ? (*reply)[kDataCountByte] : uint8_t{0};
        if (progress) progress->StepProgress(c);
        if (!reply) return Err(reply.error());
        // An empty block, one larger than a block, past the area, or shorter than its count is
        // refused.
        if (c == 0 || c > AreaBlockSize || p + c > capacity) return Err(LinkResult::LinkBadReply);
        // The count byte is the device's claim; the copy below would read past the reply if fewer
        // bytes had come.
        if (ReplyBodyBytes(*reply) < kAreaHeaderBytes + c) {
            SubscriptOutOfRange();
            return Err(LinkResult::LinkBadReply);
        }
        std::copy_n(reply->begin() + kAreaHeaderBytes, c,
                    bytes.begin() + static_cast<std::ptrdiff_t>(p));
        p += c;
        // Either the announced number of blocks or a block marked as last ends the read, whichever
        // comes first.
        if (k + 1 == n || (*reply)[kBlockTypeByte] == BlockTypeLast) {
            bytes.resize(p);
            return bytes;
        }
        // Looked at after the end test, so an abort that arrives with the final block doesn't
        // throw away a complete area.
        if (s_.session.abort_comm) return Err(LinkResult::LinkAborted);
        // At k = 1 the second block is due and block number 2 is right. From k = 2 on the same
        // number means old data again, which would otherwise be stored as new.
        ++k;
        reply = RequestAreaBlock(BlockTypeNext, area);
        // The device started the program's blocks over.
        if (k >= 2 && reply && reply->size() > kBlockNumberByte &&
            (*reply)[kAreaByte] == AreaProgramImage && (*reply)[kBlockTypeByte] == BlockTypeNext &&
            (*reply)[kBlockNumberByte] == 2)
            return Err(LinkResult::LinkBadReply);
    }
}

LinkDone AreaRequests::WriteAreaBlock(uint8_t area, std::span<const uint8_t> bytes, uint8_t count,
                                      size_t offset, uint8_t block_type, uint8_t block_number) {
    // The offset is compared first so that the subtraction can't wrap, and both tests come before
    // subspan, which has no range check of its own.
    if (offset > bytes.size() || bytes.size() - offset < count) {
        SubscriptOutOfRange();
        return Err(LinkResult::LinkRuntimeError);
    }
    return Done(Transaction(AreaWriteFrame(s_.settings.ModbusId(), block_type, area, block_number,
                                           bytes.subspan(offset, count)),
                            true));
}

LinkDone AreaRequests::WriteDeviceArea(uint8_t area, std::span<const uint8_t> bytes, size_t length,
                                       ProgressSink* progress) {
    // A length of 2 * AreaBlockSize + 10 gives n = 3: two full blocks and one of 10. An exact
    // multiple gets a closing block of 0 bytes, so the last type is still sent. A length below one
    // block goes out as the first block alone.
    const size_t n = length / AreaBlockSize + 1;
    const size_t last_count = length % AreaBlockSize;
    // Block numbers are bytes on the wire.
    if (n > std::numeric_limits<uint8_t>::max()) {
        SubscriptOutOfRange();
        return Err(LinkResult::LinkRuntimeError);
    }
    size_t written = std::min(length, AreaBlockSize);
    LinkDone sent =
        WriteAreaBlock(area, bytes, static_cast<uint8_t>(written), 0, BlockTypeFirst, 1);
    if (!sent) return sent;
    for (size_t g = 2;; ++g) {
        // Progress moves after a block has succeeded, and the end test follows it so that the
        // final block is counted too.
        if (progress) progress->StepProgress(static_cast<int16_t>(written));
        if (g > n) return Ok();
        const bool last = g == n;
        written = last ? last_count : AreaBlockSize;
        sent = WriteAreaBlock(area, bytes, static_cast<uint8_t>(written), (g - 1) * AreaBlockSize,
                              last ? BlockTypeLast : BlockTypeNext, static_cast<uint8_t>(g));
        // Tested before the block's own result, so an exchange that failed during an abort is
        // reported as aborted and not as a link error.
        if (s_.session.abort_comm) return Err(LinkResult::LinkAborted);
        if (!sent) return sent;
    }
}

Result<DeviceSettingsRecord, LinkResult> AreaRequests::ReadSettingsRecord(ProgressSink* progress) {
    const Result<std::vector<uint8_t>, LinkResult> bytes = ReadDeviceArea(AreaSettings, progress);
    if (!bytes) return Err(bytes.error());
    // The fixed-size span below needs all its bytes to be there. Bytes beyond the record are
    // ignored.
    if (bytes->size() < kSettingsRecordBytes) return Err(LinkResult::LinkBadReply);
    return SettingsRecordFromBytes(
        std::span<const uint8_t, kSettingsRecordBytes>(bytes->data(), kSettingsRecordBytes));
}

LinkDone AreaRequests::WriteSettingsRecord(const DeviceSettingsRecord& record,
                                           ProgressSink* progress) {
    const std::array<uint8_t, kSettingsRecordBytes> bytes = SettingsRecordBytes(record);
    return WriteDeviceArea(AreaSettings, bytes, bytes.size(), progress);
}

Result<DeviceProgramImage, LinkResult> AreaRequests::ReadProgramImage(ProgressSink* progress) {
    const Result<std::vector<uint8_t>, LinkResult> bytes =
        ReadDeviceArea(AreaProgramImage, progress);
    if (!bytes) return Err(bytes.error());
    // A shorter area is refused rather than filled up with zeros; a longer one is cut to the image
    // size.
    if (bytes->size() < kDeviceImageBytes) return Err(LinkResult::LinkBadReply);
    DeviceProgramImage image;
    std::copy_n(bytes->begin(), kDeviceImageBytes, image.bytes.begin());
    return image;
}

LinkDone AreaRequests::WriteProgramImage(const DeviceProgramImage& image, ProgressSink* progress) {
    // WriteDeviceArea just steps the progress, so the range has to be set here, while
    // ReadDeviceArea sets its own.
    if (progress) progress->SetProgressRange(0, kProgramWriteProgressMax);
    return WriteDeviceArea(AreaProgramImage, image.bytes, image.bytes.size(), progress);
}

// Runs an exchange between opening and closing the port. Once the port check has passed, the port
// is closed and the timeout stopped even if opening or probing failed. An exchange that never ran
// gives LinkRuntimeError, and that result doesn't go through Succeeded.
template <typename Exchange>
auto AreaRequests::WithDevicePort(Exchange exchange) -> decltype(exchange()) {
    s_.pointer.ShowHourglass();
    decltype(exchange()) done = Err(LinkResult::LinkRuntimeError);
    if (s_.port_check.CheckCommPort()) {
        if (s_.master.OpenCommPort() && s_.master.ProbeCommPort()) {
            // A flag left from an earlier abort would otherwise stop the new exchange between its
            // first blocks.
            s_.session.abort_comm = false;
            done = exchange();
            (void)Succeeded(done, s_.messages);
        }
        s_.master.CloseCommPort();
        s_.master.StopModbusTimeout();
    }
    s_.pointer.ShowNormalPointer();
    return done;
}

Result<DeviceSettingsRecord, LinkResult> AreaRequests::ReadDeviceSettings(ProgressSink* progress) {
    return WithDevicePort([&]() -> Result<DeviceSettingsRecord, LinkResult> {
        Result<DeviceSettingsRecord, LinkResult> record = ReadSettingsRecord(progress);
        // ReadSettingsRecord gives the password as read low byte first, so callers that use it
        // directly have to do this swap themselves. With the big-endian setting 0x04D2 becomes
        // 0xD204.
        if (record) SwapWordIfBigEndian(record->password, s_.settings.BigEndian());
        return record;
    });
}

// The record is taken by value, so the swap changes this copy and the caller's password keeps its
// order.
LinkDone AreaRequests::WriteDeviceSettings(DeviceSettingsRecord record) {
    return WithDevicePort([&] {
        SwapWordIfBigEndian(record.password, s_.settings.BigEndian());
        return WriteSettingsRecord(record);
    });
}

Result<uint8_t, LinkResult> AreaRequests::ReadFirmwareVersion() {
    const LinkReply reply =
        Transaction(AreaReadFrame(s_.settings.ModbusId(), BlockTypeQuery, AreaDeviceInfo), false);
    if (!reply) return Err(reply.error());
    // Byte 17 needs a body of at least 18 bytes, hence "<=".
    if (ReplyBodyBytes(*reply) <= kFirmwareLevelByte) {
        SubscriptOutOfRange();
        return Err(LinkResult::LinkBadReply);
    }
    // Written as hexadecimal digits and read back as a decimal number.
    const uint8_t level = (*reply)[kFirmwareLevelByte];
    // 0x23 is level 23, not 35. 0x2A has no decimal reading and is refused.
    const int tens = level >> 4;
    const int ones = level & 0x0F;
    if (tens > 9 || ones > 9) return Err(LinkResult::LinkBadReply);
    return static_cast<uint8_t>(10 * tens + ones);
}

Result<std::string, LinkResult> AreaRequests::GetDeviceDateTime(uint8_t area) {
    const LinkReply reply =
        Transaction(AreaReadFrame(s_.settings.ModbusId(), BlockTypeQuery, area), false);
    if (!reply) return Err(reply.error());
    if (ReplyBodyBytes(*reply) < kAreaHeaderBytes + 3) {
        SubscriptOutOfRange();
        return Err(LinkResult::LinkBadReply);
    }
    // Day, month and year for the date area; hour, minute and second for any other.
    const uint8_t a = (*reply)[6], b = (*reply)[7], c = (*reply)[8];
    if (area == AreaDate) return FormatDateForLocale(a, b, c);
    // A time the device cannot have stays as it came.
    if (a > 23 || b > 59 || c > 59 || !s_.locale.long_time_text)
        return TwoDigits(a) + ":" + TwoDigits(b) + ":" + TwoDigits(c);
    return s_.locale.long_time_text(a, b, c);
}

LinkDone AreaRequests::SetDeviceDateTime(const DeviceDateTime& value, uint8_t area) {
    const bool date = area == AreaDate;
    // The year travels as two digits, 2024 as 24, and FormatDateForLocale adds the 2000 again.
    const int fields[3] = {date ? value.day : value.hour, date ? value.month : value.minute,
                           date ? value.year % 100 : value.second};
    std::vector<uint8_t> data;
    for (int field : fields) {
        // Checked before the cast, which would turn 256 into 0. One bad field stops the request
        // before anything is sent.
        if (!FitsByte(field)) {
            SubscriptOutOfRange();
            return Err(LinkResult::LinkRuntimeError);
        }
        data.push_back(static_cast<uint8_t>(field));
    }
    // Writes that fit one frame use the query type and block number 0; first, next and last are
    // for areas sent in blocks.
    return Done(
        Transaction(AreaWriteFrame(s_.settings.ModbusId(), BlockTypeQuery, area, 0, data), false));
}

// Day 5, month 3, year 24 gives 05/03/2024, 03/05/2024 or 2024/03/05. An unlisted format shows a
// message and gives an empty text, which GetDeviceDateTime passes on as a success.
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

LinkDone AreaRequests::WriteDeviceRunMode(uint8_t value) {
    const uint8_t data[] = {value};
    return Done(Transaction(
        AreaWriteFrame(s_.settings.ModbusId(), BlockTypeQuery, AreaRunMode, 0, data), false));
}

// The frame carries no data and a count of 0; the area code alone tells the device what is wanted.
LinkDone AreaRequests::WritePcMasterMode() {
    return Done(Transaction(
        AreaWriteFrame(s_.settings.ModbusId(), BlockTypeQuery, AreaPcMasterMode, 0, {}), false));
}

}  // namespace plinkqv
