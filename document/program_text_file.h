#pragma once
// The program text file: the whole document as 780 lines of Windows-1252 text with CRLF line
// ends. Also the form of def.txt, the mail attachment and the undo snapshots.
#include <string>
#include <string_view>

#include "document/ladder_program.h"
#include "localization/text_service.h"
#include "platform/message_service.h"

namespace plinkqv {

inline constexpr int kProgramFileLines = 780;
inline constexpr int kOlderProgramFileLines = 732;

// The bytes WriteProgramFile puts into the file.
std::string ProgramFileText(const LadderProgram& program);

// Writes the document to `path`, replacing the file only once the whole text is written.
// A failure is shown with its description; the result says whether the file was written.
bool WriteProgramFile(const LadderProgram& program, const std::string& path,
                      MessageService& messages);

struct ProgramFileReadContext {
    MessageService& messages;
    const TextService& texts;
    std::string program_folder;  // def.txt of this folder brings its title and path along
};

// Reads the file into the document. True when the whole layout was read; then the document takes
// it over (the caller shows its model). On failure message 4226 and the path are shown and the
// document stays exactly as it was.
bool ReadProgramFile(LadderProgram& program, const std::string& path,
                     const ProgramFileReadContext& context);

// The parse behind ReadProgramFile: fills `program` from the file's bytes; false when the bytes
// do not hold a whole program (then `program` may be partly filled). Members the file does not
// hold keep their values, except those an older-layout file lacks, which get their reset values.
bool ParseProgramFileText(std::string_view bytes, LadderProgram& program, bool adopt_name);

// Cell bytes of older files: operand numbers 49..64 become 210..225 and 10..24 become 170..184.
void UpgradeCellNumberCodes(LadderProgram& program);

}  // namespace plinkqv
