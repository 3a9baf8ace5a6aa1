/*
 * Shows the used blocks' parameters in read-only grids, one per tab, which a RunParameters object
 * fills through SetRowCount and SetCell. The grids are children of the window, not of the tab
 * pages; ParameterTabs_Click shows one and tells RunParameters which tab is selected. Rows and
 * columns exchanged with RunParameters count the header row and the first column as 0, while the
 * table widgets count cells alone, so indices shift by one at each crossing. Showing or activating
 * the window rebuilds the rows, and closing it runs the unload hook once.
 */
#include "simulation/ui/run_parameters_window.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>

#include "localization/string_table.h"
#include "localization/ui/fit_texts.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/program_logo.h"

namespace plinkqv {
namespace {

constexpr int kDesignWidth = 9435;
constexpr int kDesignHeight = 5040;
constexpr Qt::Alignment kCellAlignment = Qt::AlignLeft | Qt::AlignVCenter;
// Indexed by ParameterGrid, so the order must stay that of the enumeration.
constexpr std::array<const char*, kParameterGridCount> kGridNames = {"gd1", "gd2", "gd3", "gd4",
                                                                     "MSFlexGrid1"};

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A read-only grid in the grids' font. Its horizontal header is the fixed header row and its
// vertical header the fixed first column, so both stay in view while the cells scroll.
QTableWidget* MakeGrid(QWidget* parent, ParameterGrid grid) {
    const std::span<const ParameterGridColumn> columns = ParameterGridColumns(grid);
    // One column fewer than described, as column 0 becomes the vertical header: five described
    // columns make four table columns.
    auto* table = new QTableWidget(0, static_cast<int>(columns.size()) - 1, parent);
    table->setObjectName(kGridNames[static_cast<size_t>(grid)]);
    QFont font("MS Sans Serif");
    font.setPointSizeF(8.25);
    table->setFont(font);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setWordWrap(false);
    table->horizontalHeader()->setDefaultAlignment(kCellAlignment);
    table->horizontalHeader()->setMinimumSectionSize(1);
    table->horizontalHeader()->setSectionsClickable(false);
    table->verticalHeader()->setDefaultAlignment(kCellAlignment);
    QStringList tags;
    for (size_t c = 1; c < columns.size(); ++c) {
        // The tags start at described column 1, so the first tag belongs to table column 0. The
        // empty items give each header text a place, from which SetColumnWidths reads it.
        tags << QString::number(columns[c].header_id);
        table->setHorizontalHeaderItem(static_cast<int>(c) - 1, new QTableWidgetItem());
    }
    table->setProperty(kHeaderTagsProperty, tags);
    PlaceTwips(table, 270, 600, 8955, 3525);
    return table;
}

}  // namespace

// parts_ is declared before parameters_ and so is filled first. parameters_ takes its members from
// parts_, because the parts argument has been moved from by then.
RunParametersWindow::RunParametersWindow(RunParametersWindowParts parts, QWidget* main_window)
    : QWidget(main_window),
      parts_(std::move(parts)),
      parameters_({.program = parts_.program,
                   .state = parts_.state,
                   .network = parts_.network,
                   .session = parts_.session,
                   .messages = parts_.messages,
                   .view = *this,
                   .weekday_short_names = parts_.weekday_short_names,
                   .decimal_separator = parts_.decimal_separator}) {
    setObjectName("run_parameters");
    setProperty(kTagProperty, QString::number(kRunParametersCaptionId));
    setWindowTitle("Parameters");
    // Fixed border with a close box, no minimise or maximise box, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(TwipsToPixelsRounded(kDesignWidth), TwipsToPixelsRounded(kDesignHeight));

    ParameterTabs = new QTabWidget(this);
    ParameterTabs->setObjectName("tabParameters");
    QStringList tab_tags;
    for (int tab = 0; tab < kParameterGridCount; ++tab) {
        ParameterTabs->addTab(new QWidget(ParameterTabs), QString());
        tab_tags << QString::number(ParameterTabCaptionId(static_cast<ParameterGrid>(tab)));
    }
    ParameterTabs->setProperty(kTabTagsProperty, tab_tags);
    PlaceTwips(ParameterTabs, 120, 120, 9252, 4152);

    for (int g = 0; g < kParameterGridCount; ++g) {
        const auto grid = static_cast<ParameterGrid>(g);
        // Made after the tab control, the grids are stacked above it and cover its empty pages.
        QTableWidget* table = MakeGrid(this, grid);
        grids_[static_cast<size_t>(g)] = table;
        // The table's row 0 is row 1 for RunParameters. The vertical header is connected too, so a
        // double-click in the first column counts as well.
        connect(table, &QTableWidget::cellDoubleClicked, this,
                [this, grid](int row, int) { Grid_DblClick(grid, row + 1); });
        connect(table->verticalHeader(), &QHeaderView::sectionDoubleClicked, this,
                [this, grid](int row) { Grid_DblClick(grid, row + 1); });
    }
    TimerGrid = grids_[0];
    CounterGrid = grids_[1];
    AnalogFunctionGrid = grids_[2];
    TimeSwitchGrid = grids_[3];
    CompareCounterGrid = grids_[4];

    CloseButton = new QPushButton("&Close", this);
    CloseButton->setObjectName("CloseButton");
    CloseButton->setProperty(kTagProperty, "4086");
    CloseButton->setAutoDefault(false);
    PlaceTwips(CloseButton, 7920, 4350, 1395, 525);
    connect(CloseButton, &QPushButton::clicked, this, &RunParametersWindow::CloseButton_Click);

    // The load.
    setWindowIcon(ProgramIcon());
    LocalizeForm(this, parts_.texts.LanguageOffset());
    // Called by hand for the first tab, as the connection is made only afterwards. Adding that tab
    // has already emitted currentChanged, at a time when grids_ still held null pointers that the
    // slot would have used.
    ParameterTabs_Click(ParameterTabs->currentIndex());
    connect(ParameterTabs, &QTabWidget::currentChanged, this,
            &RunParametersWindow::ParameterTabs_Click);
    ScaleFormToScreen(this, parts_.metrics);
    ScaleFormToDpi(this, parts_.metrics);
    // Measures the header texts in the chosen language with the grids' fonts as they stand after
    // scaling, so it follows both steps.
    SetColumnWidths();
    FitTextsToControls(this);
}

RunParametersWindow::~RunParametersWindow() = default;

QTableWidget* RunParametersWindow::Grid(ParameterGrid grid) const {
    return grids_.at(static_cast<size_t>(grid));
}

// Each column as wide as its header padded with blanks to the column's characters. The English
// grids keep these widths as they were laid out; a translated header that its padded width
// leaves without the header's margins widens its column to show it whole.
void RunParametersWindow::SetColumnWidths() {
    const bool translated = parts_.texts.LanguageOffset() != LangEnglish;
    for (int g = 0; g < kParameterGridCount; ++g) {
        QTableWidget* table = grids_[static_cast<size_t>(g)];
        const QFontMetrics metrics(table->font());
        const std::span<const ParameterGridColumn> columns =
            ParameterGridColumns(static_cast<ParameterGrid>(g));
        for (size_t c = 0; c < columns.size(); ++c) {
            QString text;
            if (c > 0) {
                if (QTableWidgetItem* header = table->horizontalHeaderItem(static_cast<int>(c) - 1))
                    text = header->text();
            }
            // A five-letter header in a column of 12 characters is padded with 7 blanks; a longer
            // header is not cut. Column 0 has no text here, so its width is that of the blanks
            // alone.
            int width = metrics.horizontalAdvance(text.leftJustified(columns[c].width_chars));
            if (c == 0) {
                table->verticalHeader()->setFixedWidth(width);
                continue;
            }
            if (translated)
                width = std::max(width, HeaderSectionWidth(table->horizontalHeader(), text));
            table->setColumnWidth(static_cast<int>(c) - 1, width);
        }
    }
}

void RunParametersWindow::SetRowCount(ParameterGrid grid, int rows) {
    QTableWidget* table = Grid(grid);
    const int old_rows = table->rowCount();
    // The count includes the header row: 4 gives 3 table rows, and 1 or less gives none.
    table->setRowCount(rows > 1 ? rows - 1 : 0);
    // New rows get a header item at once, because SetCell relies on finding one for column 0.
    // Growing from 2 to 5 table rows makes items for rows 2, 3 and 4; shrinking makes none.
    for (int row = old_rows; row < table->rowCount(); ++row)
        table->setVerticalHeaderItem(row, new QTableWidgetItem());
}

void RunParametersWindow::SetCell(ParameterGrid grid, int row, int column, std::string_view text) {
    QTableWidget* table = Grid(grid);
    // Cells outside the grid, the header row among them, are ignored. The column may equal
    // columnCount, since column 1 is table column 0: with four table columns, 4 is the last.
    if (row < 1 || row > table->rowCount() || column < 0 || column > table->columnCount()) return;
    if (column == 0) {
        table->verticalHeaderItem(row - 1)->setText(ToQString(text));
        return;
    }
    if (QTableWidgetItem* item = table->item(row - 1, column - 1)) {
        item->setText(ToQString(text));
        return;
    }
    auto* item = new QTableWidgetItem(ToQString(text));
    item->setTextAlignment(kCellAlignment);
    table->setItem(row - 1, column - 1, item);
}

void RunParametersWindow::ParameterTabs_Click(int tab) {
    parameters_.SelectTab(tab);
    for (int g = 0; g < kParameterGridCount; ++g)
        grids_[static_cast<size_t>(g)]->setVisible(g == tab);
}

void RunParametersWindow::Grid_DblClick(ParameterGrid grid, int row) {
    const std::optional<ParameterGridBlock> block = parameters_.DoubleClick(grid, row);
    if (block && parts_.double_click) parts_.double_click(*block);
}

void RunParametersWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Centred at the first showing only; a later one does not move the window again.
    if (!placed_) {
        placed_ = true;
        CentreOnScreen(this);
    }
    // Showing the window activates it, whether or not the window manager gives it the focus.
    if (!isActiveWindow()) parameters_.Activate();
}

void RunParametersWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // ActivationChange is also sent when the window loses activation; only gaining it rebuilds the
    // rows.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) parameters_.Activate();
}

void RunParametersWindow::CloseButton_Click() {
    // The main window is activated while this one is still open, so that the focus goes there. Esc
    // and the close box skip this step.
    if (QWidget* main_window = parentWidget()) main_window->activateWindow();
    close();
}

void RunParametersWindow::Form_Unload() {
    if (unloaded_) return;
    // Set before the hook runs, so neither a close caused by the hook nor a later one runs it
    // again.
    unloaded_ = true;
    if (parts_.unloaded) parts_.unloaded();
}

void RunParametersWindow::closeEvent(QCloseEvent* event) {
    Form_Unload();
    QWidget::closeEvent(event);
}

void RunParametersWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape)
        close();
    else
        QWidget::keyPressEvent(event);
}

}  // namespace plinkqv
