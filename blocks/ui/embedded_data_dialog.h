#pragma once
// EmbeddedDataDialog, "Embedded Data": the modal picker of the soft text editor's "&Insert embedded
// data". The window shows what its logic keeps and hands the clicks over; the choice leaves as
// the logic's token, empty when nothing was chosen.
#include <QDialog>
#include <array>

#include "blocks/embedded_data_picker.h"
#include "blocks/ui/block_dialog_window.h"

class QComboBox;
class QFrame;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;

namespace plinkqv {

class EmbeddedDataDialog : public QDialog {
    Q_OBJECT
public:
    EmbeddedDataDialog(LadderProgram& program, MessageService& messages, const TextService& texts,
                       BlockWindowServices window_services, QWidget* parent = nullptr);
    ~EmbeddedDataDialog() override;

    EmbeddedDataPicker& Picker() { return picker_; }

    std::array<QLabel*, 5> KindLabels{};  // "&1." .. "&5."
    QRadioButton* CounterOption;
    QRadioButton* TimerOption;
    QRadioButton* AnalogOption;
    QRadioButton* DateOption;
    QRadioButton* TimeOption;
    QComboBox* CounterNumberList;
    QComboBox* TimerNumberList;
    QComboBox* AnalogNumberList;
    QGroupBox* DataOptionFrame;  // "Data option"
    QRadioButton* SetPointOption;
    QRadioButton* PresentValueOption;
    QRadioButton* SetPointOffOption;
    QPushButton* OkButton;      // the default button
    QPushButton* CancelButton;  // Esc

    // Mirrors the logic into the controls, their signals blocked.
    void Sync();

    void OkButton_Click();
    // Cancel, Esc and the close box: closes with no token.
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    const TextService& texts_;
    BlockWindowServices window_services_;
    EmbeddedDataPicker picker_;
};

}  // namespace plinkqv
