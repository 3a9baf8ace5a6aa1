#pragma once
// The file dialogs of the program. A cancelled dialog answers kDialogCancelled.
#include <string>

namespace plinkqv {

inline constexpr int kDialogCancelled = 32755;

struct FileDialogSetup {
    std::string filter;  // "name (*.ext)|*.ext|..." pairs, as the program has always written them
    std::string default_ext;  // added when the chosen name has no extension
    bool must_exist = false;  // open: the file must exist
    bool overwrite_prompt = true;
};

struct ChosenFile {
    int result = 0;          // 0, or kDialogCancelled
    std::string file_name;   // full path
    std::string file_title;  // the name without its folder
};

class FileChooser {
public:
    virtual ~FileChooser() = default;
    virtual ChosenFile ShowOpen(const FileDialogSetup& setup) = 0;
    virtual ChosenFile ShowSave(const FileDialogSetup& setup) = 0;
};

// The name of a path without its folder.
std::string FileTitleOf(const std::string& path);

// A chosen name with the default extension added when it has none.
std::string WithDefaultExtension(const std::string& path, const std::string& default_ext);

}  // namespace plinkqv
