/*
 * Builds the dialog for choosing the device model and three extension modules, and writes the
 * choice back. The constructor creates the controls, localizes them, fills the grid, marks the
 * program's present model and modules, and only then scales the form. The program is not touched
 * until OK hands the current grid row and the ticks to ApplyModelSelection, together with the
 * modified flag and the windows to update; Cancel leaves everything as it was.
 */
#include "app/ui/model_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

#include "localization/ui/fit_texts.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/program_logo.h"
#include "localization/ui/window_font.h"

namespace plinkqv {

// The program, flag, document and view are kept by reference for OkButton_Click, so they must
// outlive the dialog; it keeps no member for the texts, metrics or parent.
ModelDialog::ModelDialog(LadderProgram& program, bool& program_modified, DocumentView& document,
                         ModelDialogView& view, const TextService& texts, ScreenMetrics& metrics,
                         QWidget* parent)
    : QDialog(parent),
      program_(program),
      program_modified_(program_modified),
      document_(document),
      view_(view) {
    setObjectName("config_form");
    setProperty(kTagProperty, "4043");
    setProperty("helpContextId", kModelDialogHelpContext);
    setWindowTitle("Model selection");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    // A twip is 1/1440 inch, so at 96 DPI, 15 twips to a pixel, the form is 798 by 223 pixels.
    setFixedSize(TwipsToPixelsRounded(11970), TwipsToPixelsRounded(3345));

    ModelFrame = new QGroupBox(this);
    ModelFrame->setObjectName("Frame1");
    PlaceTwips(ModelFrame, 120, 120, 11745, 2055);
    ModelGrid = new QTableWidget(kModelGridRows, kModelGridColumns, ModelFrame);
    ModelGrid->setObjectName("gd1");
    ModelGrid->setFont(DesignFont("Arial", 8));
    // The table's own headers are hidden; row 0 and column 0 of the cells take their place.
    ModelGrid->horizontalHeader()->hide();
    ModelGrid->verticalHeader()->hide();
    ModelGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ModelGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    ModelGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    PlaceTwips(ModelGrid, 120, 240, 11475, 1455);

    ExtensionModulesFrame = new QGroupBox("Extension modules", this);
    ExtensionModulesFrame->setObjectName("Frame2");
    ExtensionModulesFrame->setProperty(kTagProperty, "4044");
    PlaceTwips(ExtensionModulesFrame, 2105, 2280, 3060, 795);
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        ModuleChecks[i] = new QCheckBox(names[i], ExtensionModulesFrame);
        ModuleChecks[i]->setObjectName(QString("Check1_%1").arg(i));
        // The boxes start at 240, 1200 and 2160 twips; the last ends at 2715, inside the frame's
        // 3060.
        PlaceTwips(ModuleChecks[i], 240 + 960 * i, 360, 555, 255);
    }

    OkButton = new QPushButton("&OK", this);
    OkButton->setObjectName("Command1");
    OkButton->setProperty(kTagProperty, "4084");
    OkButton->setDefault(true);
    PlaceTwips(OkButton, 6237, 2520, 1275, 390);
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("Command2");
    CancelButton->setProperty(kTagProperty, "4085");
    PlaceTwips(CancelButton, 8585, 2520, 1275, 390);
    connect(OkButton, &QPushButton::clicked, this, &ModelDialog::OkButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &ModelDialog::CancelButton_Click);

    // Load.
    setWindowIcon(ProgramIcon());
    LocalizeForm(this, texts.LanguageOffset());
    const ModelGridTexts grid_texts = ModelGridText(texts.LanguageOffset());
    const QColor fixed_back = palette().color(QPalette::Button);
    for (int row = 0; row < kModelGridRows; ++row) {
        for (int col = 0; col < kModelGridColumns; ++col) {
            auto* item = new QTableWidgetItem(QString::fromStdString(grid_texts[row][col]));
            QFont font = ModelGrid->font();
            font.setBold(ModelGridCellBold(row, col));
            item->setFont(font);
            if (row == 0 || col == 0) {
                item->setBackground(fixed_back);
                item->setTextAlignment(Qt::AlignCenter);
            } else {
                item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            }
            // Enabled but not selectable: the heading row cannot be highlighted like a model.
            if (row == 0) item->setFlags(Qt::ItemIsEnabled);
            // The table takes ownership of the item.
            ModelGrid->setItem(row, col, item);
        }
    }
    for (int col = 0; col < kModelGridColumns; ++col) {
        ModelGrid->setColumnWidth(
            col, TwipsToPixelsRounded(
                     ScaledTwips(kModelGridDesignColumnTwips, kModelGridColumnFactors[col])));
    }
    for (int row = 0; row < kModelGridRows; ++row) {
        const double factor = row == 0 ? kModelGridHeaderRowFactor : 1.0;
        ModelGrid->setRowHeight(
            row, TwipsToPixelsRounded(ScaledTwips(kModelGridDesignRowTwips, factor)));
    }
    const int row = ModelGridRow(program_.model);
    // Row 0 is the heading, so a model without a row of its own gets no selection here; any column
    // would do, as whole rows are selected.
    if (row > 0) ModelGrid->setCurrentCell(row, 1);
    for (size_t i = 0; i < 3; ++i) ModuleChecks[i]->setChecked(program_.ext_modules[i] == 1);
    // The texts and grid sizes are set before the scaling, and the texts are fitted last, when the
    // controls have been scaled.
    ScaleFormToScreen(this, metrics);
    ScaleFormToDpi(this, metrics);
    FitTextsToControls(this);
}

void ModelDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ModelGrid->setFocus();  // activation: the grid takes the focus
}

void ModelDialog::OkButton_Click() {
    std::array<bool, 3> ticked{};
    for (size_t i = 0; i < 3; ++i) ticked[i] = ModuleChecks[i]->isChecked();
    // The row number goes over as the grid counts it, with the heading as row 0, so models start
    // at 1.
    ApplyModelSelection(program_, program_modified_, ModelGrid->currentRow(), ticked, document_,
                        view_);
    accept();
}

void ModelDialog::CancelButton_Click() { reject(); }

void ModelDialog::keyPressEvent(QKeyEvent* event) {
    // Esc presses OK, as OkButton is also the cancel button; only Cancel and the close box discard.
    if (event->key() == Qt::Key_Escape) {
        // Returning after this keeps QDialog from seeing Esc, which it would take as a rejection.
        OkButton_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace plinkqv
