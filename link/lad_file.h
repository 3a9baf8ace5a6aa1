#pragma once
// The device memory image file: the emulation library keeps the device's non-volatile memory in
// it. The program writes its first 4034 bytes (an 8-byte settings header whose byte 4 holds the
// extension-module bits, 8 zero bytes, the program image) before the device simulator starts and
// reads the program back from it when the simulator closes. The library's own regions after
// these bytes are never touched.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "document/ladder_program.h"
#include "link/device_program_image.h"
#include "platform/result.h"

namespace plinkqv {

inline constexpr size_t kLadHeaderBytes = 8;
inline constexpr size_t kLadExtensionByte = 4;  // bit 0 extension A, bit 1 B, bit 2 C
inline constexpr size_t kLadProgramOffset = 16;
inline constexpr size_t kLadFileBytes = kLadProgramOffset + kDeviceImageBytes;  // 4034
inline constexpr const char* kUntitledLadFileName = "LAD.LAD";

enum class LadFileError : uint8_t {
    NotFound,      // no file of that name
    OpenFailed,    // the file or its folder could not be opened
    WriteFailed,   // the bytes could not all be written
    ReadFailed,    // the bytes could not be read
    TooShort,      // the file ends before the program image does
    DeleteFailed,  // the file could not be removed
};

// One short English description per cause.
const char* LadFileErrorText(LadFileError error);

// The file of a program: the path with the extension of its file name replaced by ".LAD" (the
// last "." of the file name, never one of a folder; ".LAD" is appended when the name has none);
// the program folder's LAD.LAD for an untitled program ("").
std::string GetLadFilePath(const std::string& program_path);

// The extension-module bits of header byte 4 for the program's modules, and back.
uint8_t ExtensionModuleBits(const std::array<int16_t, 3>& ext_modules);
std::array<int16_t, 3> ExtensionModulesFromBits(uint8_t bits);

// Writes the header, 8 zero bytes and the image from offset 0 of `lad_path`, creating the file
// when it is missing and never truncating it: a longer file keeps its length and its bytes from
// offset 4034 on. Hidden attributes have no meaning here.
Result<void, LadFileError> WriteLadFile(const std::string& lad_path,
                                        const DeviceProgramImage& image,
                                        const std::array<int16_t, 3>& ext_modules);

// Reads the program back: the extension modules from header byte 4 and the image, parsed with low
// byte first words. On failure the program is left as it was.
Result<void, LadFileError> ReadLadFile(const std::string& lad_path, LadderProgram& program);

// Deletes the file of a named program. An untitled program's LAD.LAD is never deleted: for ""
// (and for a name that leads to the program folder's LAD.LAD) nothing happens.
Result<void, LadFileError> DeleteLadFile(const std::string& program_path);

}  // namespace plinkqv
