/*
 * Turns a dialog setup into a modal Qt file dialog and its outcome back into a ChosenFile.
 * ShowOpen and ShowSave both go through Run and differ only in the accept mode they pass. Run
 * converts the filter with QtFilterOf, and completes the picked path before taking the title from
 * it, so the two agree.
 */
#include "platform/ui/qt_file_chooser.h"

#include <vector>

#include <QFileDialog>
#include <QFileInfo>

namespace plinkqv {

// Splits at the bars, then joins the parts in pairs of name and pattern. Qt reads the patterns
// from the parentheses, so a name without "(" gets them added: "All|*.*" becomes "All (*.*)". A
// last part without a partner is dropped, and an empty filter gives an empty string.
std::string QtFilterOf(const std::string& filter) {
    std::vector<std::string> parts;
    size_t start = 0;
    // The last round sets start to size() + 1, which ends the loop; "<=" still takes the empty
    // part after a trailing bar.
    while (start <= filter.size()) {
        size_t bar = filter.find('|', start);
        if (bar == std::string::npos) bar = filter.size();
        parts.push_back(filter.substr(start, bar - start));
        start = bar + 1;
    }
    std::string out;
    for (size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (!out.empty()) out += ";;";
        std::string name = parts[i];
        const std::string& pattern = parts[i + 1];
        if (name.find('(') == std::string::npos) name += " (" + pattern + ")";
        out += name;
    }
    return out;
}

namespace {

ChosenFile Run(QWidget* parent, const FileDialogSetup& setup, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    dialog.setNameFilter(QString::fromStdString(QtFilterOf(setup.filter)));
    if (mode == QFileDialog::AcceptSave)
        dialog.setDefaultSuffix(QString::fromStdString(setup.default_ext));
    if (!setup.overwrite_prompt) dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {kDialogCancelled, {}, {}};
    std::string path = dialog.selectedFiles().first().toStdString();
    // A name typed without its extension gets the default one, unless a file of that very name
    // exists and is the one meant.
    if (mode == QFileDialog::AcceptSave || !QFileInfo::exists(QString::fromStdString(path)))
        path = WithDefaultExtension(path, setup.default_ext);
    return {0, path, FileTitleOf(path)};
}

}  // namespace

ChosenFile QtFileChooser::ShowOpen(const FileDialogSetup& setup) {
    return Run(parent_, setup, QFileDialog::AcceptOpen);
}

ChosenFile QtFileChooser::ShowSave(const FileDialogSetup& setup) {
    return Run(parent_, setup, QFileDialog::AcceptSave);
}

}  // namespace plinkqv
