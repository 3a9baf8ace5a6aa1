/*
 * Lets the user pick the PLC model and the extension modules in a modal dialog. The constructor
 * builds the controls in design twips, localises them, fills the grid, shows the program's current
 * choice and scales the result, so the dialog is ready to run once it returns. Changes stay in the
 * controls until OK passes the grid's row and the three ticks to ApplyModelSelection. Cancel
 * closes without that call, so the program stays as it was.
 */
#include "app/ui/config_form.h"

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

// The program, its modified flag, the document and the view are held as references and used again
// by OK, so they must outlive the dialog.
config_form::config_form(LadderProgram& program, bool& program_modified, DocumentView& document,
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
    // At 15 twips to the pixel this is 798 by 223 pixels, before the scaling steps at the end.
    setFixedSize(TwipsToPixelsRounded(11970), TwipsToPixelsRounded(3345));

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    PlaceTwips(Frame1, 120, 120, 11745, 2055);
    gd1 = new QTableWidget(kModelGridRows, kModelGridColumns, Frame1);
    gd1->setObjectName("gd1");
    gd1->setFont(DesignFont("Arial", 8));
    gd1->horizontalHeader()->hide();
    gd1->verticalHeader()->hide();
    gd1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gd1->setSelectionMode(QAbstractItemView::SingleSelection);
    gd1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The grid is a child of Frame1, so this position counts from the frame's corner and not from
    // the dialog's.
    PlaceTwips(gd1, 120, 240, 11475, 1455);

    Frame2 = new QGroupBox("Extension modules", this);
    Frame2->setObjectName("Frame2");
    Frame2->setProperty(kTagProperty, "4044");
    PlaceTwips(Frame2, 2105, 2280, 3060, 795);
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
        Check1[i] = new QCheckBox(names[i], Frame2);
        Check1[i]->setObjectName(QString("Check1_%1").arg(i));
        // The boxes start at 240, 1200 and 2160 twips; the last one ends at 2715, inside the
        // frame's width of 3060.
        PlaceTwips(Check1[i], 240 + 960 * i, 360, 555, 255);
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
    connect(OkButton, &QPushButton::clicked, this, &config_form::OkButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &config_form::CancelButton_Click);

    // Load.
    setWindowIcon(ProgramIcon());
    LocalizeForm(this, texts.LanguageOffset());
    const ModelGridTexts grid_texts = ModelGridText(texts.LanguageOffset());
    const QColor fixed_back = palette().color(QPalette::Button);
    for (int row = 0; row < kModelGridRows; ++row) {
        for (int col = 0; col < kModelGridColumns; ++col) {
            auto* item = new QTableWidgetItem(QString::fromStdString(grid_texts[row][col]));
            // A copy of the grid's font, so that a bold cell differs from the others in weight
            // only.
            QFont font = gd1->font();
            font.setBold(ModelGridCellBold(row, col));
            item->setFont(font);
            // Row 0 and column 0 hold the headings: they take the button colour and centred text
            // to stand apart from the model cells.
            if (row == 0 || col == 0) {
                item->setBackground(fixed_back);
                item->setTextAlignment(Qt::AlignCenter);
            } else {
                item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
            }
            // Setting only ItemIsEnabled drops ItemIsSelectable, so the heading row cannot be
            // selected like a model's row.
            if (row == 0) item->setFlags(Qt::ItemIsEnabled);
            gd1->setItem(row, col, item);
        }
    }
    for (int col = 0; col < kModelGridColumns; ++col) {
        gd1->setColumnWidth(col, TwipsToPixelsRounded(ScaledTwips(kModelGridDesignColumnTwips,
                                                                  kModelGridColumnFactors[col])));
    }
    for (int row = 0; row < kModelGridRows; ++row) {
        const double factor = row == 0 ? kModelGridHeaderRowFactor : 1.0;
        gd1->setRowHeight(row, TwipsToPixelsRounded(ScaledTwips(kModelGridDesignRowTwips, factor)));
    }
    const int row = ModelGridRow(program_.model);
    // A result of 0 or less means there is no model row to preset, as row 0 holds the headings.
    if (row > 0) gd1->setCurrentCell(row, 1);
    // Only a stored 1 gives a tick; any other value shows the module as absent.
    for (size_t i = 0; i < 3; ++i) Check1[i]->setChecked(program_.ext_modules[i] == 1);
    // Scaling and fitting come last because they work on the finished form: a control or text
    // added after them would keep its design size.
    ScaleFormToScreen(this, metrics);
    ScaleFormToDpi(this, metrics);
    FitTextsToControls(this);
}

void config_form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // With the focus here, the arrow keys move through the models as soon as the dialog appears.
    gd1->setFocus();  // activation: the grid takes the focus
}

void config_form::OkButton_Click() {
    std::array<bool, 3> ticked{};
    for (size_t i = 0; i < 3; ++i) ticked[i] = Check1[i]->isChecked();
    // The row goes over as the grid numbers it, with 0 for the headings, and the ticks keep the
    // order of ext_modules.
    ApplyModelSelection(program_, program_modified_, gd1->currentRow(), ticked, document_, view_);
    accept();
}

void config_form::CancelButton_Click() { reject(); }

void config_form::keyPressEvent(QKeyEvent* event) {
    // Esc presses OK, as OkButton is also the cancel button; only Cancel and the close box discard.
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own handler would reject the dialog on Esc, so the key is dealt with here and
        // does not reach it.
        OkButton_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace plinkqv
