#pragma once
// Frames as they go on the line in tests: a body followed by its CRC.
#include <cstdint>
#include <vector>

#include "link/modbus_master.h"

namespace plinkqv::test {

// `body` with its CRC appended.
inline std::vector<uint8_t> WithCrc(std::vector<uint8_t> body) {
    body.resize(body.size() + 2);
    AppendCrc(body);
    return body;
}

}  // namespace plinkqv::test
