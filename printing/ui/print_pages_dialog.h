#pragma once
// The page choice of the printout in detail: a box for every page of ten lines, the available
// pages enabled; Select all, Deselect all, OK and Cancel. It shows the choice's state and hands
// every action to the choice's rules; it stays hidden, not closed, after OK and Cancel.
#include <array>

#include <QDialog>

#include "localization/screen_layout.h"
#include "localization/text_service.h"
#include "printing/detail_printout.h"

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace plinkqv {

inline constexpr int kPrintPagesCaption = 4132;

class PrintPagesDialog : public QDialog {
    Q_OBJECT
public:
    PrintPagesDialog(PrintPagesChoice& choice, const TextService& texts, ScreenMetrics& metrics,
                     QWidget* parent = nullptr);

    QGroupBox* PagesFrame;
    std::array<QCheckBox*, kPrintPageBoxes> PageChecks{};
    QPushButton* SelectAllButton;    // Select all
    QPushButton* DeselectAllButton;  // Deselect all
    QPushButton* OkButton;           // OK
    QPushButton* CancelButton;       // Cancel

    void reject() override;  // Cancel, Esc and the close box

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Render();

    PrintPagesChoice& choice_;
};

}  // namespace plinkqv
