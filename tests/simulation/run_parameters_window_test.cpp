/*
 * Drives the real Qt window through clicks, keys and tab changes, and checks what its tables show
 * and which callbacks it calls. Each test builds its own rig, which owns the program, the run-time
 * state and the window, and records opened blocks, unloads and cell writes. Showing the window
 * activates it and builds the rows; ShowRunParameters then fills the run-time cells of the
 * selected tab. The tables hold the header row and the name column as Qt headers, so a table cell
 * (0, 2) is row 1, column 3 of the underlying grid.
 */
#include "tests/simulation/run_parameters_window_test.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QtTest>
#include <memory>
#include <optional>
#include <vector>

#include "localization/string_table.h"
#include "localization/ui/fit_texts.h"
#include "platform/recording_message_service.h"
#include "platform/twips.h"
#include "simulation/ui/run_parameters_window.h"

namespace plinkqv::test {
namespace {

using G = ParameterGrid;

// The window over its own program and run-time state, owned by a stand-in main window.
struct ParametersRig {
    // English is the default because most tests compare captions and cell texts in that language.
    explicit ParametersRig(int language = LangEnglish) : texts(language) {
        program.ladder_cells.fill(CellEmpty);
    }

    // A normally-open contact of timer n on the next ladder line: the activation marks it used.
    void UseTimer(int n) {
        // Each call moves on by one rung, so several timers can be marked used in one program.
        const auto cell = static_cast<size_t>(kRungBytes * lines_++);
        program.ladder_cells[cell] = ElementCode::T;
        program.ladder_cells[cell + 1] = static_cast<uint8_t>(OperandNumberBase + n);
    }
    // Builds the window without showing it, which is enough for captions, headers and widths. A
    // second call replaces the first window, so references to that one end there.
    RunParametersWindow& Open() {
        form = std::make_unique<RunParametersWindow>(
            RunParametersWindowParts{
                .program = program,
                .state = state,
                .network = network,
                .session = session,
                .messages = messages,
                .texts = texts,
                .metrics = metrics,
                .weekday_short_names = {"Mo", "Tu", "We", "Th", "Fr", "Sa", "Su"},
                .decimal_separator = [] { return std::string("."); },
                .double_click = [this](const ParameterGridBlock& b) { blocks.push_back(b); },
                .unloaded = [this] { ++unloads; }},
            &main);
        return *form;
    }
    // For tests that need rows or visible widgets: showing the window brings the activation that
    // builds the rows, so the timers must be set up before this call.
    RunParametersWindow& Show() {
        Open().show();
        return *form;
    }
    // Counts the cell writes of every grid from now on.
    void CountWrites() {
        // Needs an open window. The form is the context of the connections, so they end with it; a
        // second call would count each write twice.
        for (int g = 0; g < kParameterGridCount; ++g)
            QObject::connect(form->Grid(static_cast<G>(g)), &QTableWidget::itemChanged, form.get(),
                             [this] { ++writes; });
    }

    LadderProgram program;
    SimulationState state;
    CompiledNetwork network;
    SessionFlags session;
    RecordingMessageService messages;
    TextService texts;
    ScreenMetrics metrics;  // 96 DPI, no screen factor
    // Blocks handed over by double-clicks, in order.
    std::vector<ParameterGridBlock> blocks;
    int unloads = 0;
    int writes = 0;
    QWidget main;
    // Declared after main and so destroyed before it. The window then leaves its parent's list of
    // children in time; in the other order main would delete it first and this pointer a second
    // time.
    std::unique_ptr<RunParametersWindow> form;

private:
    int lines_ = 0;
};

// The column must have a header item, as the pointer is used without a test.
QString HeaderText(QTableWidget* grid, int column) {
    return grid->horizontalHeaderItem(column)->text();
}

}  // namespace

void RunParametersWindowTest::loadsItsCaptionSizeTabsAndHeaders() {
    ParametersRig rig;
    RunParametersWindow& form = rig.Open();
    QCOMPARE(form.objectName(), QString("run_parameters"));
    QCOMPARE(form.windowTitle(), QString("Parameters"));
    // At 96 DPI a pixel is 15 twips, so 9435 x 5040 twips come to 629 x 336 pixels.
    QCOMPARE(form.size(), QSize(TwipsToPixelsRounded(9435), TwipsToPixelsRounded(5040)));
    QCOMPARE(form.parentWidget(), &rig.main);
    // Having a parent must not turn it into a child widget inside the main window.
    QVERIFY(form.isWindow());
    QCOMPARE(form.CloseButton->text(), QString("&Close"));

    const QStringList tabs = {"Timers", "Counters", "Analog functions", "Time switches (RTC)",
                              "Compare counters"};
    QCOMPARE(form.ParameterTabs->count(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i) QCOMPARE(form.ParameterTabs->tabText(i), tabs[i]);

    // Column 0 is the fixed first column; the header row starts at column 1.
    QCOMPARE(form.TimerGrid->columnCount(), 9);
    QCOMPARE(HeaderText(form.TimerGrid, 0), QString("T"));
    QCOMPARE(HeaderText(form.TimerGrid, 8), QString("Comments"));
    // Table column 7 is column 8 of the grid, one further because of the name column.
    QCOMPARE(HeaderText(form.CounterGrid, 7), QString("Retentive"));
    QCOMPARE(form.TimeSwitchGrid->columnCount(), 7);
    QCOMPARE(HeaderText(form.TimeSwitchGrid, 0), QString("From"));
    QCOMPARE(form.CompareCounterGrid->columnCount(), form.AnalogFunctionGrid->columnCount());
    for (int c = 0; c < form.AnalogFunctionGrid->columnCount(); ++c) {
        QCOMPARE(HeaderText(form.CompareCounterGrid, c), HeaderText(form.AnalogFunctionGrid, c));
        QCOMPARE(form.CompareCounterGrid->columnWidth(c), form.AnalogFunctionGrid->columnWidth(c));
    }
    // Widths from the grid font: "Comments" (68 characters) is wider than "Re" (6).
    QVERIFY(form.TimerGrid->columnWidth(8) > 5 * form.TimerGrid->columnWidth(1));
    // The name column is the vertical header here, and the time switches ask for a wider one.
    QVERIFY(form.TimeSwitchGrid->verticalHeader()->width() >
            form.TimerGrid->verticalHeader()->width());
}

// The English grids keep the widths they were laid out with: each column its header padded with
// blanks to the column's characters. In Portuguese and Polish every header shows whole within
// the header's margins, and a column that its padded header leaves too narrow widens just as
// far as its header needs.
void RunParametersWindowTest::columnsHoldTheirTranslatedHeaders_data() {
    // The language is the only input; the rows below carry its name so that a failure says which
    // one it was.
    QTest::addColumn<int>("language");
    QTest::addRow("English") << LangEnglish;
    QTest::addRow("Portuguese") << LangPortuguese;
    QTest::addRow("Polish") << LangPolish;
}
void RunParametersWindowTest::columnsHoldTheirTranslatedHeaders() {
    QFETCH(int, language);
    ParametersRig rig(language);
    RunParametersWindow& form = rig.Open();
    // Counts the columns wider than their padded header, to show at the end that widening took
    // place at all.
    int widened = 0;
    for (int g = 0; g < kParameterGridCount; ++g) {
        QTableWidget* grid = form.Grid(static_cast<G>(g));
        const QFontMetrics metrics(grid->font());
        const std::span<const ParameterGridColumn> columns =
            ParameterGridColumns(static_cast<G>(g));
        for (int c = 0; c < grid->columnCount(); ++c) {
            const QString text = HeaderText(grid, c);
            const QString where = QString("%1 \"%2\"").arg(grid->objectName(), text);
            // leftJustified adds blanks up to the column's characters and leaves a longer text
            // whole. The + 1 skips the name column, which the table does not count.
            const int padded =
                metrics.horizontalAdvance(text.leftJustified(columns[size_t(c) + 1].width_chars));
            const int width = grid->columnWidth(c);
            // The English width must match exactly, so a column that grew would fail here; the
            // checks below are for the translations.
            if (language == LangEnglish) {
                QVERIFY2(width == padded, qPrintable(where));
                continue;
            }
            // The room is what the header leaves for text inside its margins, so it is compared
            // with the text measured in the header's font, not the grid's.
            const int room = HeaderTextRoom(grid->horizontalHeader(), c).width();
            const int needed = grid->horizontalHeader()->fontMetrics().horizontalAdvance(text);
            QVERIFY2(needed <= room, qPrintable(where));
            QVERIFY2(width >= padded, qPrintable(where));
            // A widened column must fit its header to the pixel: the text fills the room with
            // nothing to spare.
            if (width > padded) {
                QVERIFY2(needed == room, qPrintable(where));
                ++widened;
            }
        }
    }
    // "Zablokowany", "Bloqueado" and others are longer than their columns.
    QCOMPARE(widened > 0, language != LangEnglish);
}

void RunParametersWindowTest::eachTabShowsItsGridAlone() {
    ParametersRig rig;
    // The window has to be shown, because isVisible is false for each child of a hidden window.
    RunParametersWindow& form = rig.Show();
    const std::array<const char*, kParameterGridCount> names = {"gd1", "gd2", "gd3", "gd4",
                                                                "MSFlexGrid1"};
    // Jumps about and ends on the first tab again, so a grid that stays visible after its tab was
    // left would be noticed.
    for (int tab : {0, 3, 1, 4, 2, 0}) {
        form.ParameterTabs->setCurrentIndex(tab);
        for (int g = 0; g < kParameterGridCount; ++g) {
            QTableWidget* grid = form.Grid(static_cast<G>(g));
            QCOMPARE(grid->objectName(), QString(names[static_cast<size_t>(g)]));
            QCOMPARE(grid->isVisible(), g == tab);
        }
    }
}

void RunParametersWindowTest::activationBuildsTheRowsAndARefreshWritesOnlyChanges() {
    ParametersRig rig;
    // Set up before the window is shown, as the activation reads the ladder.
    rig.UseTimer(2);
    RunParametersWindow& form = rig.Show();
    QCOMPARE(form.TimerGrid->rowCount(), 1);
    QCOMPARE(form.TimerGrid->verticalHeaderItem(0)->text(), QString("T 2"));
    // No mode was set for this timer; mode 0 shows as A.
    QCOMPARE(form.TimerGrid->item(0, 2)->text(), QString("A"));  // Fn
    QCOMPARE(form.CounterGrid->rowCount(), 0);
    QVERIFY(form.TimerGrid->item(0, 6) == nullptr);  // Output waits for the refresh

    // The first refresh creates the item that was missing above.
    QVERIFY(form.ShowRunParameters());
    QCOMPARE(form.TimerGrid->item(0, 6)->text(), QString("No"));
    // Started after the first refresh, so that filling the empty cells is not counted.
    rig.CountWrites();
    QVERIFY(form.ShowRunParameters());
    QCOMPARE(rig.writes, 0);

    // no_base + 1 is timer 2, as the signals of a kind count from 0.
    rig.state.signal_image[static_cast<size_t>(SignalBaseOf(OperandKind::Timers).no_base + 1)] = 1;
    QVERIFY(form.ShowRunParameters());
    QCOMPARE(rig.writes, 1);
    QCOMPARE(form.TimerGrid->item(0, 6)->text(), QString("Yes"));

    // Another tab only switches the grid; its refresh leaves the timers alone.
    form.ParameterTabs->setCurrentIndex(1);
    QCOMPARE(rig.writes, 1);
    // The timer's output changes while the counters are selected; the Output cell keeps its old
    // text, and the count stays at 1.
    rig.state.signal_image[static_cast<size_t>(SignalBaseOf(OperandKind::Timers).no_base + 1)] = 0;
    QVERIFY(form.ShowRunParameters());
    QCOMPARE(rig.writes, 1);
    QVERIFY(rig.messages.messages.empty());
}

// Each way of closing gets a new rig, so the count of unloads starts from 0 every time.
void RunParametersWindowTest::escCloseAndTheCloseBoxUnloadOnce() {
    enum class Way { Esc, CloseButton, CloseBox };
    for (Way way : {Way::Esc, Way::CloseButton, Way::CloseBox}) {
        ParametersRig rig;
        RunParametersWindow& form = rig.Show();
        switch (way) {
        // The key goes to the grid, not to the window: Esc has to work while a table has the
        // focus.
        case Way::Esc: QTest::keyClick(form.TimerGrid, Qt::Key_Escape); break;
        case Way::CloseButton: QTest::mouseClick(form.CloseButton, Qt::LeftButton); break;
        case Way::CloseBox: QVERIFY(form.close()); break;
        }
        QCOMPARE(rig.unloads, 1);
        QVERIFY(!form.isVisible());
        // Neither closing the hidden window again nor destroying it may report a second unload.
        form.close();
        QCOMPARE(rig.unloads, 1);
        rig.form.reset();
        QCOMPARE(rig.unloads, 1);
    }
    // Other keys leave it loaded.
    ParametersRig rig;
    RunParametersWindow& form = rig.Show();
    // Return must not act as a press on the Close button.
    QTest::keyClick(&form, Qt::Key_Return);
    QCOMPARE(rig.unloads, 0);
    QVERIFY(form.isVisible());
}

void RunParametersWindowTest::doubleClickGivesTheRowsBlock() {
    // The run flag is set before the window opens and decides only whether the dialog is modal.
    for (bool running : {false, true}) {
        ParametersRig rig;
        rig.session.simulation_running = running;
        rig.UseTimer(3);
        RunParametersWindow& form = rig.Show();
        QTableWidget* grid = form.TimerGrid;
        // The function cell is used because the activation has already filled it; a cell that
        // waits for the refresh has no item yet.
        const QPoint cell = grid->visualItemRect(grid->item(0, 2)).center();
        // A view takes a double-click on the cell its press chose.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell);
        // The name column is a widget of its own, so its double-clicks arrive by another path than
        // those of the cells and need their own check.
        QHeaderView* first_column = grid->verticalHeader();
        QTest::mouseDClick(
            first_column->viewport(), Qt::LeftButton, {},
            QPoint(first_column->width() / 2,
                   first_column->sectionViewportPosition(0) + first_column->sectionSize(0) / 2));
        // Timer 3 is block 2, counted from 0.
        const ParameterGridBlock timer3{
            .dialog = BlockDialog::Timer, .block = 2, .modal = !running};
        // One block from the cell and one from the name; the single click before them opened
        // nothing.
        QCOMPARE(rig.blocks.size(), size_t{2});
        QVERIFY(rig.blocks[0] == timer3);
        QVERIFY(rig.blocks[1] == timer3);
        // The header row and an empty grid open nothing.
        QHeaderView* header_row = grid->horizontalHeader();
        QTest::mouseDClick(
            header_row->viewport(), Qt::LeftButton, {},
            QPoint(header_row->sectionViewportPosition(2) + header_row->sectionSize(2) / 2,
                   header_row->height() / 2));
        // No counter is used, so the point (5, 5) lies on a table without rows.
        form.ParameterTabs->setCurrentIndex(1);
        QTest::mouseDClick(form.CounterGrid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(rig.blocks.size(), size_t{2});
    }
}

}  // namespace plinkqv::test
