#pragma once
// The program text file: the whole document as 780 lines of Windows-1252 text with CRLF line
// ends. Also the form of def.txt, the mail attachment and the undo snapshots.
#include <cstdint>
#include <string>
#include <string_view>

#include "document/ladder_program.h"
#include "localization/text_service.h"
#include "platform/message_service.h"
#include "platform/result.h"
#include "platform/text_files.h"

namespace plinkqv {

inline constexpr int kProgramFileLines = 780;
inline constexpr int kOlderProgramFileLines = 732;

// The bytes WriteProgramFile puts into the file.
std::string ProgramFileText(const LadderProgram& program);

// Writes the document to `path`, replacing the file only once the whole text is written. It
// fails only as its file does.
Result<void, FileError> WriteProgramFile(const LadderProgram& program, const std::string& path);

// Why a program file could not be read.
enum class ProgramFileError : uint8_t {
    Unreadable,   // the file could not be read (missing, a folder, not allowed, ...)
    NotAProgram,  // its bytes do not hold a whole program
};

// The text a command shows for a failed read of `path`: message 4226 and the path, whatever the
// cause.
std::string ProgramFileErrorText(ProgramFileError error, const std::string& path,
                                 const TextService& texts);

// Reads the file into the document. On success the document takes over the whole layout (the
// caller shows its model); on failure the document stays exactly as it was. def.txt of
// `program_folder` brings its title and path along.
Result<void, ProgramFileError> ReadProgramFile(LadderProgram& program, const std::string& path,
                                               const std::string& program_folder);

// The boxes of the commands that read or write a program file: the one place where a failure
// becomes what the user sees. A failed read shows its text in a critical box, a failed write its
// file's description. Each gives back whether the read or the write succeeded.
bool ReportProgramFileRead(const Result<void, ProgramFileError>& read, const std::string& path,
                           MessageService& messages, const TextService& texts);
bool ReportProgramFileWrite(const Result<void, FileError>& written, MessageService& messages);

// The parse behind ReadProgramFile: fills `program` from the file's bytes; false when the bytes
// do not hold a whole program (then `program` may be partly filled). Members the file does not
// hold keep their values, except those an older-layout file lacks, which get their reset values.
bool ParseProgramFileText(std::string_view bytes, LadderProgram& program, bool adopt_name);

// Cell bytes of older files: operand numbers 49..64 become 210..225 and 10..24 become 170..184.
void UpgradeCellNumberCodes(LadderProgram& program);

}  // namespace plinkqv
