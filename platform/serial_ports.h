#pragma once
// Serial port numbers and line settings as the program names them: COM n for a port, and the
// settings text "9600,N,8,1" (baud rate, parity letter, data bits, stop bits).
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/result.h"
#include "platform/serial_transport.h"

namespace plinkqv {

inline constexpr const char* kSerialPortsVariable = "PLINKQV_SERIAL_PORTS";
// What a settings text or a port number outside the known ones gives.
inline constexpr const char* kInvalidPropertyValue = "Invalid property value";
inline constexpr const char* kInvalidPortNumber = "Invalid port number";

// The override list of the environment (PLINKQV_SERIAL_PORTS), empty when it is not set.
std::string SerialPortOverrides();

// COM 1-32 are /dev/ttyS0-31, 33-96 /dev/ttyUSB0-63 and 97-160 /dev/ttyACM0-63; `overrides`
// ("n=path;n=path", as PLINKQV_SERIAL_PORTS holds it) replaces single numbers. Nothing for other
// numbers.
std::optional<std::string> SerialPortPath(int number, std::string_view overrides);
// The same with SerialPortOverrides().
std::optional<std::string> SerialPortPath(int number);

// The number of a port path under the same map, overrides first.
std::optional<int> SerialPortNumber(std::string_view path, std::string_view overrides);
std::optional<int> SerialPortNumber(std::string_view path);

// "9600,N,8,1": baud rate, parity letter (N, E, O, M, S, either case), data bits 4 to 8, stop bits
// 1, 1.5 or 2. Anything else is kInvalidPropertyValue.
Result<SerialLineSettings, std::string> ParseCommSettings(std::string_view text);

// Bits on the line for one character: start bit, data bits, parity bit, stop bits (1.5 counts 2).
int CharacterBits(const SerialLineSettings& settings);
// The silence of 3.5 characters that ends a frame of unknown length.
std::chrono::microseconds FrameSilence(const SerialLineSettings& settings);

}  // namespace plinkqv
