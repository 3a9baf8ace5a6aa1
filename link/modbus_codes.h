#pragma once
// The link's vocabulary on the wire: function codes, the area requests' block types and areas, and
// the device's register and bit maps.
#include <cstddef>
#include <cstdint>

namespace plinkqv {

// Function codes (byte 1 of every frame); bit 7 set in a reply marks an exception.
inline constexpr uint8_t FcReadDiscreteInputs = 2;
inline constexpr uint8_t FcReadHoldingRegisters = 3;
inline constexpr uint8_t FcReadInputRegisters = 4;
inline constexpr uint8_t FcWriteMultipleCoils = 15;
inline constexpr uint8_t FcWriteMultipleRegisters = 16;
inline constexpr uint8_t FcReportSlaveId = 17;
inline constexpr uint8_t FcReadArea = 100;
inline constexpr uint8_t FcWriteArea = 101;
inline constexpr uint8_t kExceptionBit = 0x80;

// AreaTransferFrame: address, function, block type, area, block number, data count, data, CRC.
inline constexpr size_t kAreaHeaderBytes = 6;
inline constexpr size_t AreaBlockSize = 240;

enum BlockType : uint8_t {
    BlockTypeQuery = 0,
    BlockTypeNext = 1,
    BlockTypeRepeat = 2,
    BlockTypeLast = 3,
    BlockTypeFirst = 4,
};

enum DeviceArea : uint8_t {
    AreaDeviceInfo = 1,
    AreaProgramImage = 2,
    AreaSettings = 4,
    AreaDate = 5,
    AreaTime = 6,
    AreaPcMasterMode = 8,
    AreaRunMode = 9,
    AreaJumpToBootloader = 11,
    AreaCommErrorStatus = 13,
};

// Register and bit maps: first address and count.
inline constexpr uint16_t RegInputBitsStart = 0;
inline constexpr uint16_t RegInputBitsCount = 40;
inline constexpr uint16_t RegOutputCoilsStart = 0;
inline constexpr uint16_t RegOutputCoilsCount = 16;
inline constexpr uint16_t RegAnalogInputsStart = 48;
inline constexpr uint16_t RegAnalogInputsCount = 8;
inline constexpr uint16_t RegClockStart = 256;
inline constexpr uint16_t RegClockCount = 6;
inline constexpr uint16_t RegDstStart = 262;
inline constexpr uint16_t RegDstCount = 13;

// The report-slave-ID reply: its byte count, and the byte that tells a DC (0x31) from an AC
// (0x30) device.
inline constexpr uint8_t kSlaveIdByteCount = 48;
inline constexpr size_t kSlaveIdKindByte = 47;

}  // namespace plinkqv
