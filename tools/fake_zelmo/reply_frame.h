#pragma once
// A reply as the fake device puts it on the line: its body followed by its CRC.
#include <cstdint>
#include <vector>

#include "link/modbus_master.h"

namespace plinkqv::test {

inline std::vector<uint8_t> ReplyFrame(std::vector<uint8_t> body) {
    body.resize(body.size() + 2);
    AppendCrc(body);
    return body;
}

}  // namespace plinkqv::test
