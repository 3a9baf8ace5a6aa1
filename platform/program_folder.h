#pragma once
// The program folder: where Config.ini, def.txt, x.txt and the program's own files live.
#include <string>

namespace plinkqv {

// The folder of the executable, or PLINKQV_PROGRAM_FOLDER when that is set. No trailing slash.
inline constexpr const char* kProgramFolderVariable = "PLINKQV_PROGRAM_FOLDER";
std::string ProgramFolder();

// The folder of the running executable, whatever PLINKQV_PROGRAM_FOLDER says (the files built
// with the program lie there). No trailing slash.
std::string ExecutableFolder();

// A file of the program folder, for example ProgramFolderFile("def.txt").
std::string ProgramFolderFile(const std::string& name);

}  // namespace plinkqv
