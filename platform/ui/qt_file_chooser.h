#pragma once
// The file dialogs on Qt.
#include "platform/file_chooser.h"

class QWidget;

namespace plinkqv {

// "q64 (*.q64)|*.q64|q61 (*.q61)|*.q61" -> "q64 (*.q64);;q61 (*.q61)".
std::string QtFilterOf(const std::string& filter);

class QtFileChooser : public FileChooser {
public:
    explicit QtFileChooser(QWidget* parent = nullptr) : parent_(parent) {}
    ChosenFile ShowOpen(const FileDialogSetup& setup) override;
    ChosenFile ShowSave(const FileDialogSetup& setup) override;

private:
    QWidget* parent_;
};

}  // namespace plinkqv
