#include "link/standard_requests.h"

#include <algorithm>

#include "link/modbus_codes.h"

namespace plinkqv {
namespace {

constexpr size_t kCrcBytes = 2;
constexpr size_t kReplyDataAt = 3;  // after address, function and byte count
// Address, function, start, count and byte count: the data of a multiple write follows.
constexpr size_t kWriteHeaderBytes = 7;

// The reply's bytes before its CRC.
size_t ReplyBodyBytes(const std::vector<uint8_t>& reply) {
    return reply.size() >= kCrcBytes ? reply.size() - kCrcBytes : 0;
}

// The input units in the order of the input bytes, and their output units.
constexpr OperandKind kInputUnits[] = {OperandKind::InputsBase, OperandKind::InputsExtA,
                                       OperandKind::InputsExtB, OperandKind::InputsExtC};
constexpr OperandKind kOutputUnits[] = {OperandKind::OutputsBase, OperandKind::OutputsExtA,
                                        OperandKind::OutputsExtB, OperandKind::OutputsExtC};
constexpr size_t kInputBytes = 5;  // four units and the key byte
constexpr size_t kKeyByte = 4;

// Function 17: the reply's byte count, 0 on failure.
uint8_t ReportSlaveIdOn(ModbusMaster& master, LinkSettings& settings, std::vector<uint8_t>& reply) {
    std::vector<uint8_t> request{settings.ModbusId(), FcReportSlaveId, 0, 0};  // room for the CRC
    if (!master.ModbusTransaction(request, reply, false)) return 0;
    return reply.size() > 2 ? reply[2] : 0;
}

}  // namespace

StandardRequests::StandardRequests(StandardRequestServices services) : s_(services) {}

void StandardRequests::SubscriptOutOfRange() {
    s_.messages.Show(kSubscriptOutOfRange, MsgIcon::Warning);
}

bool StandardRequests::Transaction(std::vector<uint8_t>& request, std::vector<uint8_t>& reply) {
    request.resize(request.size() + kCrcBytes);  // room for the CRC
    return s_.master.ModbusTransaction(request, reply, false);
}

bool StandardRequests::ReadDiscreteInputs(uint16_t start, uint16_t count, uint8_t byte_count,
                                          std::span<uint8_t> bytes) {
    std::vector<uint8_t> request{s_.settings.ModbusId(), FcReadDiscreteInputs};
    PutWord(request, start);
    PutWord(request, count);
    std::vector<uint8_t> reply;
    if (!Transaction(request, reply)) return false;
    if (bytes.size() < byte_count || ReplyBodyBytes(reply) < kReplyDataAt + byte_count) {
        SubscriptOutOfRange();
        return false;
    }
    std::copy_n(reply.begin() + kReplyDataAt, byte_count, bytes.begin());
    return true;
}

bool StandardRequests::ReadAnalogRegisters(std::array<int16_t, kAnalogChannels>& values) {
    std::vector<uint8_t> request{s_.settings.ModbusId(), FcReadInputRegisters};
    PutWord(request, RegAnalogInputsStart);
    PutWord(request, RegAnalogInputsCount);
    std::vector<uint8_t> reply;
    if (!Transaction(request, reply)) return false;
    for (size_t i = 0; i < values.size(); ++i) {
        const size_t high_at = kReplyDataAt + 2 * i;
        if (ReplyBodyBytes(reply) < high_at + 2) {
            SubscriptOutOfRange();
            return false;
        }
        const int high = reply[high_at];
        const int value = high * 256 + reply[high_at + 1];
        if (high >= 128 || value > kMaxAdcValue) {
            // One message per unit: channels 0-1 the base, then extensions A, B and C.
            const int text = kIncorrectAdcBaseText + static_cast<int>(i / 2);
            s_.messages.Show(s_.texts.Text(text), MsgIcon::Warning);
            return false;
        }
        values[i] = static_cast<int16_t>(value);
    }
    return true;
}

bool StandardRequests::WriteOutputCoils(uint16_t start, uint16_t count, uint8_t byte_count,
                                        std::span<const uint8_t> bytes) {
    if (bytes.size() < byte_count) {
        SubscriptOutOfRange();
        return false;
    }
    std::vector<uint8_t> request{s_.settings.ModbusId(), FcWriteMultipleCoils};
    PutWord(request, start);
    PutWord(request, count);
    request.push_back(byte_count);
    request.insert(request.end(), bytes.begin(), bytes.begin() + byte_count);
    std::vector<uint8_t> reply;
    return Transaction(request, reply);
}

bool StandardRequests::ReadRegisters(uint16_t start, uint16_t count, std::vector<uint8_t>& reply) {
    std::vector<uint8_t> request{s_.settings.ModbusId(), FcReadHoldingRegisters};
    PutWord(request, start);
    PutWord(request, count);
    if (!Transaction(request, reply)) return false;
    // The clock window reads every register asked for.
    if (ReplyBodyBytes(reply) < kReplyDataAt + 2u * count) {
        SubscriptOutOfRange();
        return false;
    }
    return true;
}

void StandardRequests::ReadClockRegisters() {
    std::vector<uint8_t> reply;
    if (ReadRegisters(RegClockStart, RegClockCount, reply))
        s_.clock_settings.SetClockSettings(reply, 4);
}

void StandardRequests::ReadDstRegisters() {
    std::vector<uint8_t> reply;
    if (ReadRegisters(RegDstStart, RegDstCount, reply)) s_.clock_settings.SetDSTSettings(reply);
}

bool StandardRequests::WriteRegisters(uint16_t start, uint16_t register_count, uint8_t byte_count,
                                      std::span<const int16_t> values) {
    // The values fill the data bytes from the first; more values than bytes do not fit.
    if (2 * values.size() > byte_count) {
        SubscriptOutOfRange();
        return false;
    }
    std::vector<uint8_t> request{s_.settings.ModbusId(), FcWriteMultipleRegisters};
    PutWord(request, start);
    PutWord(request, register_count);
    request.push_back(byte_count);
    for (int16_t value : values) PutWord(request, static_cast<uint16_t>(value));
    request.resize(kWriteHeaderBytes + byte_count);
    std::vector<uint8_t> reply;
    return Transaction(request, reply);
}

bool StandardRequests::WriteClockRegisters(uint16_t register_count, uint8_t byte_count,
                                           std::span<const int16_t> values) {
    return WriteRegisters(RegClockStart, register_count, byte_count, values);
}

bool StandardRequests::WriteDstRegisters(uint16_t register_count, uint8_t byte_count,
                                         std::span<const int16_t> values) {
    return WriteRegisters(RegDstStart, register_count, byte_count, values);
}

bool StandardRequests::WriteDstDisabled(uint16_t register_count, uint8_t byte_count) {
    std::vector<uint8_t> request{s_.settings.ModbusId(), FcWriteMultipleRegisters};
    PutWord(request, RegDstStart);
    PutWord(request, register_count);
    request.push_back(byte_count);
    request.push_back(0);
    request.push_back(0);
    std::vector<uint8_t> reply;
    return Transaction(request, reply);
}

uint8_t StandardRequests::ReportSlaveId(std::vector<uint8_t>& reply) {
    return ReportSlaveIdOn(s_.master, s_.settings, reply);
}

bool StandardRequests::CheckDeviceModel() {
    return plinkqv::CheckDeviceModel({.master = s_.master,
                                      .settings = s_.settings,
                                      .state = s_.state,
                                      .messages = s_.messages,
                                      .texts = s_.texts,
                                      .model_name = s_.model_name},
                                     s_.program);
}

bool CheckDeviceModel(const DeviceModelServices& s, LadderProgram& program) {
    std::vector<uint8_t> reply;
    const uint8_t count = ReportSlaveIdOn(s.master, s.settings, reply);
    if (count == 0) return false;
    // The kind is byte 47 of the reply's first `count` bytes.
    if (count <= kSlaveIdKindByte || reply.size() <= kSlaveIdKindByte) {
        s.messages.Show(kSubscriptOutOfRange, MsgIcon::Warning);
        return false;
    }
    int16_t& model = program.gintModel;
    auto adopt = [&](int16_t kind_model) {
        if (!s.state.gblnAdoptModel) return;
        s.state.gblnAdoptModel = false;
        model = kind_model;
        s.model_name.ShowModelName();
    };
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
    default: return false;
    }
}

bool StandardRequests::PollDeviceDigitalInputs() {
    std::array<uint8_t, kInputBytes> bytes{};
    if (!ReadDiscreteInputs(RegInputBitsStart, RegInputBitsCount, kInputBytes, bytes)) return false;
    auto& image = s_.simulation.gintSignalImage;
    for (int b = 0; b < 8; ++b) {
        for (size_t unit = 0; unit < std::size(kInputUnits); ++unit) {
            const int16_t v = (bytes[unit] >> b) & 1;
            const SignalBase& base = SignalBaseOf(kInputUnits[unit]);
            image[static_cast<size_t>(base.no_base + b)] = v;
            image[static_cast<size_t>(base.nc_base + b)] = static_cast<int16_t>(1 - v);
            s_.io_form.SetInputCheck(static_cast<int>(8 * unit) + b, v == 1);
        }
        // The device keys press and release the device screen's key buttons on every pass.
        if (s_.run_text_form.IsVisible()) {
            const auto index = static_cast<int16_t>(b);
            if ((bytes[kKeyByte] >> b) & 1)
                s_.run_text_form.ZKeyButton_MouseDown(index, 0, 0, 0.0f, 0.0f);
            else
                s_.run_text_form.ZKeyButton_MouseUp(index, 0, 0, 0.0f, 0.0f);
        }
    }
    return true;
}

bool StandardRequests::PollDeviceAnalogInputs() {
    std::array<int16_t, kAnalogChannels> values{};
    if (!ReadAnalogRegisters(values)) return false;
    for (size_t i = 0; i < values.size(); ++i) {
        const int channel = static_cast<int>(i);
        const int shown = std::min<int>(values[i], s_.io_form.AnalogScrollMax(channel));
        s_.io_form.SetAnalogScroll(channel, shown);
        // The bar's change handling keeps its value for the scan.
        s_.simulation.gintAnalogInputs[i] = static_cast<int16_t>(shown);
    }
    return true;
}

bool StandardRequests::WriteDeviceOutputs() {
    std::array<uint8_t, 2> bytes{};
    const auto& image = s_.simulation.gintSignalImage;
    for (size_t unit = 0; unit < std::size(kOutputUnits); ++unit) {
        // The extensions' outputs only when the extension is selected.
        if (unit > 0 && s_.program.gintExtModules[unit - 1] != 1) continue;
        const SignalBase& base = SignalBaseOf(kOutputUnits[unit]);
        for (int k = 0; k < 4; ++k) {
            if (image[static_cast<size_t>(base.no_base + k)] != 1) continue;
            const size_t coil = 4 * unit + static_cast<size_t>(k);
            bytes[coil / 8] |= static_cast<uint8_t>(1 << (coil % 8));
        }
    }
    return WriteOutputCoils(RegOutputCoilsStart, RegOutputCoilsCount, 2, bytes);
}

bool StandardRequests::QueryDeviceCommError() {
    s_.master.OpenCommPort();
    std::vector<uint8_t> request{s_.settings.ModbusId(), FcReadArea, BlockTypeQuery,
                                 AreaCommErrorStatus,    0,          0};
    std::vector<uint8_t> reply;
    bool error = false;
    if (Transaction(request, reply)) {
        if (reply.size() > 4)
            error = reply[4] != 0;
        else
            SubscriptOutOfRange();
    }
    s_.master.CloseCommPort();
    return error;
}

}  // namespace plinkqv
