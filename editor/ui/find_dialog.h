#pragma once
// The Find window (Edit > Find): a category and an element number, and a button that selects the
// ladder cells using that operand one after the other. Modeless and owned by the main window, so
// the editor stays usable while it is open; every way of closing it destroys it and selects the
// editor's highlighted cell again.
#include <optional>

#include <QDialog>

#include "editor/find_element.h"
#include "localization/screen_layout.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace plinkqv {

class FindDialog : public QDialog, private FindDialogView {
    Q_OBJECT
public:
    // The window over the editor's context, centred on the screen; `owner` is the main window.
    FindDialog(EditorContext& editor, ScreenMetrics& metrics, QWidget* owner);

    QGroupBox* FindWhatFrame;
    QLabel* CategoryLabel;
    QComboBox* CategoryList;  // the sixteen category letters, nothing chosen at first
    QLabel* NumberLabel;
    QLineEdit* NumberBox;      // two digits at most
    QPushButton* FindButton;   // the default button
    QPushButton* CloseButton;  // the cancel button

    const FindSearch& Search() const { return *search_; }

    void FindButton_Click();
    void CloseButton_Click();
    // Esc and Cancel close the window like its close box.
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetFindButtonCaption(const std::string& caption) override;

    EditorContext& ctx_;
    std::optional<FindSearch> search_;
};

// The open Find window of `owner`, or nullptr.
FindDialog* OpenFindWindow(QWidget* owner);
// Edit > Find: brings the open window to the front, or opens a new one.
FindDialog* ShowFindWindow(EditorContext& editor, ScreenMetrics& metrics, QWidget* owner);
// Closes the open window, as the start of a simulation does.
void UnloadFindWindow(QWidget* owner);

}  // namespace plinkqv
