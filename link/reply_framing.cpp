/*
 * Judges from the bytes received so far whether a reply is complete, still arriving, too long, or
 * can be ended only by a silence on the line. It keeps no state, so the caller passes the reply
 * from its first byte each time. Complete speaks of the length alone and does not mean that the
 * CRC is right.
 */
#include "link/reply_framing.h"

#include <optional>

#include "link/crc16.h"
#include "link/link_timing.h"
#include "link/modbus_codes.h"

namespace plinkqv {
namespace {

// The length the reply announces, once enough of it is there; nullopt when it ends at a silence.
// `known` is false while the bytes that give the length are still due.
std::optional<size_t> ExpectedLength(std::span<const uint8_t> rx, bool& known) {
    known = true;
    uint8_t function = rx[1];
    // An exception reply has one length whatever the function: address, function, code and two CRC
    // bytes.
    if (function & kExceptionBit) return 5;
    switch (function) {
    case FcReadDiscreteInputs:
    case FcReadHoldingRegisters:
    case FcReadInputRegisters:
    case FcReportSlaveId:
        if (rx.size() < 3) break;
        // A byte count of 4 gives 3 + 4 + 2 = 9 bytes.
        return 3 + size_t{rx[2]} + 2;
    case FcWriteMultipleCoils:
    case FcWriteMultipleRegisters: return 8;
    case FcReadArea:
        if (rx.size() < kAreaHeaderBytes) break;
        return kAreaHeaderBytes + size_t{rx[5]} + 2;
    case FcWriteArea: {
        if (rx.size() < 8) break;
        // A matching CRC after six bytes marks the 8-byte reply; otherwise the length stays open
        // and silence ends it.
        Crc16Bytes crc = ModbusCrc16(rx.first(6));
        if (crc == Crc16Bytes{rx[6], rx[7]}) return 8;
        return std::nullopt;
    }
    default: return std::nullopt;
    }
    // Reached through the breaks above, when the deciding bytes are still due.
    known = false;
    return std::nullopt;
}

}  // namespace

ReplyEnd ReplyFraming(std::span<const uint8_t> received) {
    if (received.size() < 2) return {ReplyEnd::Incomplete, 0};
    bool known = false;
    std::optional<size_t> length = ExpectedLength(received, known);
    if (!known) return {ReplyEnd::Incomplete, 0};
    if (!length) {
        if (received.size() > kMaxReplyBytes) return {ReplyEnd::Overlong, received.size()};
        if (received.size() < kMinReplyBytes) return {ReplyEnd::Incomplete, 0};
        return {ReplyEnd::AtSilence, received.size()};
    }
    if (*length > kMaxReplyBytes) return {ReplyEnd::Overlong, *length};
    if (received.size() < *length) return {ReplyEnd::Incomplete, 0};
    // Gives the announced length, even when more bytes than that have arrived.
    return {ReplyEnd::Complete, *length};
}

}  // namespace plinkqv
