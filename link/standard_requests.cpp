/*
 * Turns each standard request into bytes, sends it as one transaction and picks the values out of
 * the reply. Replies to input and register reads carry their data from byte 3, and their length
 * without the CRC is checked before a data byte is taken; a short one shows a message and gives
 * LinkBadReply. Write data that does not fit its byte count is turned down with LinkRuntimeError
 * before anything is sent. CheckDeviceModel stands outside the class, so that it can work on a
 * program that is not the document, and shares the slave-ID request with it.
 */
#include "link/standard_requests.h"

#include <algorithm>

namespace plinkqv {
namespace {

constexpr size_t kCrcBytes = 2;
constexpr size_t kReplyDataAt = 3;  // after address, function and byte count
// Address, function, start, count and byte count: the data of a multiple write follows.
constexpr size_t kWriteHeaderBytes = 7;
constexpr uint8_t kInputBytes = kInputUnits + 1;  // the units and the key byte

// The reply's bytes before its CRC.
size_t ReplyBodyBytes(const std::vector<uint8_t>& reply) {
    // A reply shorter than the CRC counts as empty; the plain subtraction would wrap round to a
    // huge size and pass the length checks.
    return reply.size() >= kCrcBytes ? reply.size() - kCrcBytes : 0;
}

// Function 17.
Result<SlaveIdReport, LinkResult> ReportSlaveIdOn(ModbusMaster& master, LinkSettings& settings) {
    std::vector<uint8_t> request{settings.ModbusId(), FcReportSlaveId, 0, 0};  // room for the CRC
    LinkReply reply = master.ModbusTransaction(request, false);
    if (!reply) return Err(reply.error());
    // A reply too short to have a count byte is treated like a count of 0. The count is copied out
    // before the reply is moved into the report.
    const uint8_t count = reply->size() > 2 ? (*reply)[2] : 0;
    if (count == 0) return Err(LinkResult::LinkBadReply);
    return SlaveIdReport{count, std::move(*reply)};
}

// The registers of a read reply, each high byte first.
template <size_t N>
std::array<uint16_t, N> RegistersOf(const std::vector<uint8_t>& data) {
    // `data` must hold at least 2 * N bytes, which ReadRegisters has checked for a count of N. The
    // bytes 0x07 0xE8 give 7 * 256 + 232 = 2024.
    std::array<uint16_t, N> registers{};
    for (size_t i = 0; i < N; ++i)
        registers[i] = static_cast<uint16_t>(data[2 * i] << 8 | data[2 * i + 1]);
    return registers;
}

}  // namespace

StandardRequests::StandardRequests(StandardRequestServices services) : s_(services) {}

void StandardRequests::SubscriptOutOfRange() {
    s_.messages.Show(kSubscriptOutOfRange, MsgIcon::Warning);
}

// Lengthens the caller's own vector, so a request is built for one call; passing the same vector
// again would add another two bytes.
LinkReply StandardRequests::Transaction(std::vector<uint8_t>& request) {
    request.resize(request.size() + kCrcBytes);  // room for the CRC
    return s_.master.ModbusTransaction(request, false);
}

Result<std::vector<uint8_t>, LinkResult> StandardRequests::ReadDiscreteInputs(uint16_t start,
                                                                              uint16_t count,
                                                                              uint8_t byte_count) {
    std::vector<uint8_t> request{s_.settings.ModbusId(), FcReadDiscreteInputs};
    PutWord(request, start);
    PutWord(request, count);
    const LinkReply reply = Transaction(request);
    if (!reply) return Err(reply.error());
    // The caller's byte_count decides the length needed, not the count byte in the reply. With a
    // byte_count of 5 the body must have 3 + 5 = 8 bytes, so 10 with the CRC. A longer reply
    // passes and its extra bytes are dropped.
    if (ReplyBodyBytes(*reply) < kReplyDataAt + byte_count) {
        SubscriptOutOfRange();
        return Err(LinkResult::LinkBadReply);
    }
    const auto data = reply->begin() + kReplyDataAt;
    return std::vector<uint8_t>(data, data + byte_count);
}

Result<AnalogValues, LinkResult> StandardRequests::ReadAnalogRegisters() {
    std::vector<uint8_t> request{s_.settings.ModbusId(), FcReadInputRegisters};
    PutWord(request, RegAnalogInputsStart);
    PutWord(request, RegAnalogInputsCount);
    const LinkReply reply = Transaction(request);
    if (!reply) return Err(reply.error());
    AnalogValues values{};
    for (size_t i = 0; i < values.size(); ++i) {
        const size_t high_at = kReplyDataAt + 2 * i;
        // Checked for each channel, since channel i needs the body to reach byte 3 + 2 * i + 1. A
        // failure on a later channel discards the values already read, so the caller gets all
        // eight or none.
        if (ReplyBodyBytes(*reply) < high_at + 2) {
            SubscriptOutOfRange();
            return Err(LinkResult::LinkBadReply);
        }
        const int high = (*reply)[high_at];
        const int value = high * 256 + (*reply)[high_at + 1];
        // The bytes 0x03 0xFF give 1023 and pass; 0x04 0x00 give 1024 and fail. What passes
        // therefore fits an int16_t.
        if (high >= 128 || value > kMaxAdcValue) {
            // One message per unit: channels 0-1 the base, then extensions A, B and C.
            const int text = kIncorrectAdcBaseText + static_cast<int>(i / 2);
            s_.messages.Show(s_.texts.Text(text), MsgIcon::Warning);
            return Err(LinkResult::LinkBadReply);
        }
        values[i] = static_cast<int16_t>(value);
    }
    return values;
}

LinkDone StandardRequests::WriteOutputCoils(uint16_t start, uint16_t count, uint8_t byte_count,
                                            std::span<const uint8_t> bytes) {
    // Without this test the insert below would read past the end of `bytes`. A longer span is
    // accepted, and what lies beyond byte_count is not sent.
    if (bytes.size() < byte_count) {
        SubscriptOutOfRange();
        return Err(LinkResult::LinkRuntimeError);
    }
    std::vector<uint8_t> request{s_.settings.ModbusId(), FcWriteMultipleCoils};
    PutWord(request, start);
    PutWord(request, count);
    request.push_back(byte_count);
    request.insert(request.end(), bytes.begin(), bytes.begin() + byte_count);
    return Done(Transaction(request));
}

Result<std::vector<uint8_t>, LinkResult> StandardRequests::ReadRegisters(uint16_t start,
                                                                         uint16_t count) {
    std::vector<uint8_t> request{s_.settings.ModbusId(), FcReadHoldingRegisters};
    PutWord(request, start);
    PutWord(request, count);
    const LinkReply reply = Transaction(request);
    if (!reply) return Err(reply.error());
    // Every register asked for must be there.
    if (ReplyBodyBytes(*reply) < kReplyDataAt + 2u * count) {
        SubscriptOutOfRange();
        return Err(LinkResult::LinkBadReply);
    }
    const auto data = reply->begin() + kReplyDataAt;
    return std::vector<uint8_t>(data, data + 2 * count);
}

Result<ClockRegisters, LinkResult> StandardRequests::ReadClockRegisters() {
    // Asks for exactly as many registers as RegistersOf then indexes; the two counts must stay the
    // same constant.
    const Result<std::vector<uint8_t>, LinkResult> data =
        ReadRegisters(RegClockStart, RegClockCount);
    if (!data) return Err(data.error());
    return RegistersOf<RegClockCount>(*data);
}

Result<DstRegisters, LinkResult> StandardRequests::ReadDstRegisters() {
    const Result<std::vector<uint8_t>, LinkResult> data = ReadRegisters(RegDstStart, RegDstCount);
    if (!data) return Err(data.error());
    return RegistersOf<RegDstCount>(*data);
}

// register_count and byte_count go out as the caller gave them; only the number of values is
// checked here, against byte_count.
LinkDone StandardRequests::WriteRegisters(uint16_t start, uint16_t register_count,
                                          uint8_t byte_count, std::span<const int16_t> values) {
    // The values fill the data bytes from the first; more values than bytes do not fit.
    if (2 * values.size() > byte_count) {
        SubscriptOutOfRange();
        return Err(LinkResult::LinkRuntimeError);
    }
    std::vector<uint8_t> request{s_.settings.ModbusId(), FcWriteMultipleRegisters};
    PutWord(request, start);
    PutWord(request, register_count);
    request.push_back(byte_count);
    for (int16_t value : values) PutWord(request, static_cast<uint16_t>(value));
    // Fills the data up to byte_count with zeros. Two values with a byte_count of 12 make 7 + 4 =
    // 11 bytes, and the resize to 19 adds eight zero bytes. The test at the top ensures that this
    // never cuts a value off.
    request.resize(kWriteHeaderBytes + byte_count);
    return Done(Transaction(request));
}

LinkDone StandardRequests::WriteClockRegisters(uint16_t register_count, uint8_t byte_count,
                                               std::span<const int16_t> values) {
    return WriteRegisters(RegClockStart, register_count, byte_count, values);
}

LinkDone StandardRequests::WriteDstRegisters(uint16_t register_count, uint8_t byte_count,
                                             std::span<const int16_t> values) {
    return WriteRegisters(RegDstStart, register_count, byte_count, values);
}

// The data is one zero register, two bytes, whatever the arguments say, so it suits a
// register_count of 1 and a byte_count of 2.
LinkDone StandardRequests::WriteDstDisabled(uint16_t register_count, uint8_t byte_count) {
    std::vector<uint8_t> request{s_.settings.ModbusId(), FcWriteMultipleRegisters};
    PutWord(request, RegDstStart);
    PutWord(request, register_count);
    request.push_back(byte_count);
    request.push_back(0);
    request.push_back(0);
    return Done(Transaction(request));
}

Result<SlaveIdReport, LinkResult> StandardRequests::ReportSlaveId() {
    return ReportSlaveIdOn(s_.master, s_.settings);
}

bool CheckDeviceModel(const DeviceModelServices& s, LadderProgram& program) {
    const Result<SlaveIdReport, LinkResult> report = ReportSlaveIdOn(s.master, s.settings);
    if (!report) {
        ReportInvalidReply(report.error(), s.messages);
        return false;
    }
    const std::vector<uint8_t>& reply = report->reply;
    // The kind is byte 47 of the reply's first `count` bytes.
    if (report->byte_count <= kSlaveIdKindByte || reply.size() <= kSlaveIdKindByte) {
        s.messages.Show(kSubscriptOutOfRange, MsgIcon::Warning);
        return false;
    }
    int16_t& model = program.model;
    // Must run before the model is compared: `model` refers to the program's own field, so an
    // adopted kind passes the test that follows. With adopt_model set, a program of model 0 and a
    // DC device becomes model 1 and is accepted; with the flag clear it is refused.
    auto adopt = [&](int16_t kind_model) {
        if (!s.state.adopt_model) return;
        s.state.adopt_model = false;
        model = kind_model;
        s.model_name.ShowModelName();
    };
    // Returns false so that it can stand directly in the return expressions below.
    auto refuse = [&] {
        s.messages.Show(s.texts.Text(kSelectProperModelText), MsgIcon::Information);
        return false;
    };
    switch (reply[kSlaveIdKindByte]) {
    case 0x31:  // a DC device: not for model 0
        adopt(1);
        return model != 0 ? true : refuse();
    case 0x30:  // an AC device: not for model 1
        adopt(0);
        return model == 1 ? refuse() : true;
    // Another kind byte fails without a message, and adopt_model stays set for the next check.
    default: return false;
    }
}

Result<DeviceInputs, LinkResult> StandardRequests::ReadDeviceInputs() {
    const Result<std::vector<uint8_t>, LinkResult> bytes =
        ReadDiscreteInputs(RegInputBitsStart, RegInputBitsCount, kInputBytes);
    if (!bytes) return Err(bytes.error());
    DeviceInputs inputs;
    // ReadDiscreteInputs has returned exactly kInputBytes = 5 bytes: 0 to 3 are the units, 4 is
    // the keys.
    std::copy_n(bytes->begin(), kInputUnits, inputs.units.begin());
    inputs.keys = (*bytes)[kInputUnits];
    return inputs;
}

LinkDone StandardRequests::WriteDeviceOutputs(const DeviceOutputCoils& coils) {
    return WriteOutputCoils(RegOutputCoilsStart, RegOutputCoilsCount,
                            static_cast<uint8_t>(coils.size()), coils);
}

Result<bool, LinkResult> StandardRequests::QueryDeviceCommError() {
    // No line test here; a port that did not open has shown why and fails the request silently.
    (void)s_.master.OpenCommPort();
    std::vector<uint8_t> request{s_.settings.ModbusId(), FcReadArea, BlockTypeQuery,
                                 AreaCommErrorStatus,    0,          0};
    Result<bool, LinkResult> error = Err(LinkResult::LinkBadReply);
    const LinkReply reply = Transaction(request);
    if (!reply)
        error = Err(reply.error());
    else if (reply->size() > 4)
        error = (*reply)[4] != 0;
    else
        SubscriptOutOfRange();
    // Reached on every outcome, because the branches above only set `error` and do not return.
    s_.master.CloseCommPort();
    return error;
}

}  // namespace plinkqv
