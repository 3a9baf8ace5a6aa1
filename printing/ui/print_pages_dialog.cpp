/*
 * Builds the page choice window and keeps its boxes in step with a shared choice record. A box
 * ticked by hand writes straight into that record, while Select all and Deselect all change it
 * through its rule functions and then redraw the boxes from it. Each time the window is shown, the
 * rule behind Select all runs first. OK and the rejecting ways out record in print_cancelled
 * whether to print.
 */
#include "printing/ui/print_pages_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/program_logo.h"

namespace plinkqv {
namespace {

constexpr int kColumnRows = 13;  // boxes 0..12 left, 13..24 right
constexpr int kBoxLeft = 240, kBoxTop = 300, kBoxPitch = 300;
constexpr int kBoxWidth = 2700, kBoxHeight = 255, kColumnPitch = 2880;

QPushButton* Button(QWidget* parent, const char* name, int id, int left) {
    auto* button = new QPushButton(QString::number(id), parent);
    button->setObjectName(name);
    button->setProperty(kTagProperty, QString::number(id));
    button->setAutoDefault(false);
    PlaceTwips(button, left, 4560, 1335, 375);
    return button;
}

}  // namespace

PrintPagesDialog::PrintPagesDialog(PrintPagesChoice& choice, const TextService& texts,
                                   ScreenMetrics& metrics, QWidget* parent)
    : QDialog(parent), choice_(choice) {
    setObjectName("print_pages_form");
    setProperty(kTagProperty, QString::number(kPrintPagesCaption));
    setWindowTitle("Print Pages");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    setFixedSize(TwipsToPixelsRounded(6120), TwipsToPixelsRounded(5160));

    PagesFrame = new QGroupBox(this);
    PagesFrame->setObjectName("Frame1");
    PlaceTwips(PagesFrame, 120, 60, 5880, 4320);
    for (int i = 0; i < kPrintPageBoxes; ++i) {
        auto* box = new QCheckBox(QString::fromStdString(PrintPageCaption(i)), PagesFrame);
        box->setObjectName("Check1");
        box->setProperty("index", i);
        // Column and row come from the index: box 14 is in column 1, row 1, at left 240 + 2880 =
        // 3120 and top 300 + 300 = 600 twips.
        PlaceTwips(box, kBoxLeft + kColumnPitch * (i / kColumnRows),
                   kBoxTop + kBoxPitch * (i % kColumnRows), kBoxWidth, kBoxHeight);
        // The index is captured by value, since the loop variable is gone when the box is toggled.
        connect(box, &QCheckBox::toggled, this,
                [this, i](bool on) { choice_.checked[static_cast<size_t>(i)] = on; });
        PageChecks[static_cast<size_t>(i)] = box;
    }
    SelectAllButton = Button(this, "Command1", 4091, 120);
    DeselectAllButton = Button(this, "Command4", 4092, 1620);
    OkButton = Button(this, "Command3", 4084, 3120);
    CancelButton = Button(this, "Command2", 4085, 4620);
    connect(SelectAllButton, &QPushButton::clicked, this, [this] {
        CheckAvailablePages(choice_);
        Render();
    });
    connect(DeselectAllButton, &QPushButton::clicked, this, [this] {
        UncheckAllPages(choice_);
        Render();
    });
    connect(OkButton, &QPushButton::clicked, this, [this] {
        // Set before accept(), which ends the dialog, so whoever waits for its end finds the
        // answer in place.
        choice_.print_cancelled = 0;
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &PrintPagesDialog::reject);

    setWindowIcon(ProgramIcon());
    LocalizeForm(this, texts.LanguageOffset());
    ScaleFormToScreen(this, metrics);
    ScaleFormToDpi(this, metrics);
}

void PrintPagesDialog::reject() {
    // Overwrites the 0 an earlier OK may have left, since the choice outlives one showing.
    choice_.print_cancelled = 1;
    QDialog::reject();
}

void PrintPagesDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CheckAvailablePages(choice_);
    Render();
}

void PrintPagesDialog::Render() {
    for (size_t i = 0; i < PageChecks.size(); ++i) {
        // Without the blocker a changed box would emit toggled and run the handler that writes
        // into the choice while it is being read.
        const QSignalBlocker quiet(PageChecks[i]);
        PageChecks[i]->setEnabled(choice_.enabled[i]);
        PageChecks[i]->setChecked(choice_.checked[i]);
    }
}

}  // namespace plinkqv
