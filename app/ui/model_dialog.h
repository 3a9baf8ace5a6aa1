#pragma once
// The model dialog (Configuration > PLC Model...): the device model and the extension modules
// A, B and C the program is written for.
#include <QDialog>
#include <array>

#include "app/model_selection.h"
#include "document/ladder_program.h"
#include "localization/screen_layout.h"
#include "localization/text_service.h"

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTableWidget;

namespace plinkqv {

inline constexpr int kModelDialogHelpContext = 390;
inline constexpr int kModelGridDesignColumnTwips = 1080;
inline constexpr int kModelGridDesignRowTwips = 360;

class ModelDialog : public QDialog {
    Q_OBJECT
public:
    // `program_modified` is the session's modified flag; `document` and `view` the windows OK
    // brings up to date.
    ModelDialog(LadderProgram& program, bool& program_modified, DocumentView& document,
                ModelDialogView& view, const TextService& texts, ScreenMetrics& metrics,
                QWidget* parent = nullptr);

    QGroupBox* ModelFrame;
    QTableWidget* ModelGrid;
    QGroupBox* ExtensionModulesFrame;
    std::array<QCheckBox*, 3> ModuleChecks;
    QPushButton* OkButton;      // OK: the default and the cancel button
    QPushButton* CancelButton;  // Cancel

    void OkButton_Click();
    void CancelButton_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    LadderProgram& program_;
    bool& program_modified_;
    DocumentView& document_;
    ModelDialogView& view_;
};

}  // namespace plinkqv
