#pragma once
// Frames as they go on the line in tests: a body followed by its CRC.
#include <cstdint>
#include <optional>
#include <vector>

#include "link/modbus_master.h"
#include "tools/fake_zelmo/reply_frame.h"

namespace plinkqv::test {

// `body` with its CRC appended, as the fake device frames its replies.
inline std::vector<uint8_t> WithCrc(std::vector<uint8_t> body) {
    return ReplyFrame(std::move(body));
}

// Why a step failed; nothing when it succeeded.
template <typename T>
std::optional<LinkResult> CauseOf(const Result<T, LinkResult>& result) {
    if (result) return std::nullopt;
    return result.error();
}

}  // namespace plinkqv::test
