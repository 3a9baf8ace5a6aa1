#pragma once
// Stand-ins for the platform services that tests script.
#include <deque>
#include <string>
#include <vector>

#include "platform/desktop_services.h"
#include "platform/file_chooser.h"

namespace plinkqv::test {

// Answers every dialog with the next scripted choice; a dialog past the script is cancelled.
class ScriptedFileChooser : public FileChooser {
public:
    void Choose(const std::string& path) { choices_.push_back({0, path, FileTitleOf(path)}); }
    void Cancel() { choices_.push_back({kDialogCancelled, {}, {}}); }

    ChosenFile ShowOpen(const FileDialogSetup& setup) override { return Next("open", setup); }
    ChosenFile ShowSave(const FileDialogSetup& setup) override { return Next("save", setup); }

    std::vector<std::string> shown;  // "open" / "save", in order
    std::vector<FileDialogSetup> setups;

private:
    ChosenFile Next(const char* kind, const FileDialogSetup& setup) {
        shown.push_back(kind);
        setups.push_back(setup);
        if (choices_.empty()) return {kDialogCancelled, {}, {}};
        ChosenFile next = choices_.front();
        choices_.pop_front();
        return next;
    }
    std::deque<ChosenFile> choices_;
};

class RecordingMailComposer : public MailComposer {
public:
    bool Compose(const MailRequest& request, std::string& error) override {
        requests.push_back(request);
        if (!fail_with.empty()) error = fail_with;
        return fail_with.empty();
    }
    std::vector<MailRequest> requests;
    std::string fail_with;
};

}  // namespace plinkqv::test
