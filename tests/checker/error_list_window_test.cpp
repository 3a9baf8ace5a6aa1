#include <QAction>
#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include "checker/ui/error_list_window.h"
#include "platform/twips.h"
#include "tests/support/qt_test_main.h"

using namespace plinkqv;

namespace {

// The list docked below an editor frame in an MDI area, as the main window holds them.
struct ErrorWindowFixture {
    TextService texts;
    ErrorList list{texts};
    ScreenMetrics metrics;  // not measured: no re-layout
    QAction ViewProgramErrorsItem;
    bool docked = true;
    QMdiArea area;
    QMdiSubWindow* editor_frame = nullptr;
    QMdiSubWindow* frame = nullptr;
    ErrorListWindow* form = nullptr;

    ErrorWindowFixture() {
        ViewProgramErrorsItem.setCheckable(true);
        ViewProgramErrorsItem.setChecked(true);
        area.resize(1000, 700);
        editor_frame = area.addSubWindow(new QWidget, Qt::FramelessWindowHint);
        editor_frame->setGeometry(0, 0, 700, 400);
        form = new ErrorListWindow(
            {.list = list,
             .texts = texts,
             .metrics = metrics,
             .ViewProgramErrorsItem = &ViewProgramErrorsItem,
             .docked_layout = docked,
             .editor_frame = [this] { return static_cast<QWidget*>(editor_frame); }});
        frame = area.addSubWindow(form, Qt::FramelessWindowHint);
        frame->move(0, 400);
        area.show();
        form->Load();
    }

    void AddRows(int count) {
        for (int i = 0; i < count; ++i) {
            list.error_line = int16_t(i % 250 + 1);
            list.error_position_kind = ErrLocContact;
            list.error_position = int16_t(i % 3 + 1);
            list.error_message = "Coil Q1 not used";
            list.AddErrorRow();
        }
    }
    QAbstractItemModel* Model() const { return form->ErrorGrid->model(); }
};

}  // namespace

class ErrorListWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The header row, the hidden column 0 and the caption come from the list and the texts;
    // column 4 takes the grid's width that columns 1 to 3 leave.
    void loadShowsHeadersAndHidesColumnZero() {
        ErrorWindowFixture f;
        QCOMPARE(f.form->windowTitle(), QString("Program Errors"));
        QCOMPARE(f.form->property("helpContextId").toInt(), 460);
        QCOMPARE(f.Model()->columnCount(), 5);
        QCOMPARE(f.Model()->rowCount(), 0);
        const QStringList expected{"", " ", "Line no.", "Location", "Description"};
        for (int c = 0; c < 5; ++c)
            QCOMPARE(f.Model()->headerData(c, Qt::Horizontal).toString(), expected[c]);
        QVERIFY(f.form->ErrorGrid->isColumnHidden(0));
        QCOMPARE(f.form->ErrorGrid->columnWidth(0), 0);
        const QFontMetrics metrics(f.form->ErrorGrid->font());
        QVERIFY(f.form->ErrorGrid->columnWidth(3) >= metrics.horizontalAdvance("Description") &&
                f.form->ErrorGrid->columnWidth(3) > f.form->ErrorGrid->columnWidth(1));
        int used = 0;
        for (int c = 0; c < 5; ++c) used += f.form->ErrorGrid->columnWidth(c);
        QVERIFY(used <= f.form->ErrorGrid->width() && used >= f.form->ErrorGrid->width() - 2);
    }

    // Below 480 twips in either direction the window snaps back; the grid keeps its margins and
    // the docked editor fills the space above the list.
    void resizeKeepsTheMinimumAndDocksTheEditor() {
        ErrorWindowFixture f;
        f.frame->resize(20, 200);
        QCOMPARE(f.frame->width(), TwipsToPixelsTruncated(480));
        QCOMPARE(f.frame->height(), 200);
        f.frame->resize(600, 10);
        QCOMPARE(f.frame->size(), QSize(600, TwipsToPixelsTruncated(480)));

        f.frame->setGeometry(0, 300, 900, 200);
        QVERIFY(std::abs(f.form->ErrorGrid->width() - (900 - 140 / 15.0)) <= 1);
        QVERIFY(std::abs(f.form->ErrorGrid->height() - (200 - 370 / 15.0)) <= 1);
        QCOMPARE(f.editor_frame->geometry(), QRect(0, 0, 900, 300));

        // Not docked, the editor stays where it is.
        f.docked = false;
        f.frame->setGeometry(0, 350, 800, 150);
        QCOMPARE(f.editor_frame->geometry(), QRect(0, 0, 900, 300));
    }

    // Shown again at its old place and size, the list runs its resize rules all the same: the
    // docked editor, given another size while the list was hidden (the print-footer mode's),
    // takes the list's width and the room above it again. Not docked, it stays as it is.
    void showingTheListAgainDocksTheEditor() {
        ErrorWindowFixture f;
        f.frame->setGeometry(0, 400, 700, 200);
        QCOMPARE(f.editor_frame->geometry(), QRect(0, 0, 700, 400));
        f.frame->hide();
        f.editor_frame->setGeometry(0, 0, 697, 450);
        f.frame->show();
        QCOMPARE(f.frame->geometry(), QRect(0, 400, 700, 200));
        QCOMPARE(f.editor_frame->geometry(), QRect(0, 0, 700, 400));

        f.docked = false;
        f.frame->hide();
        f.editor_frame->setGeometry(0, 0, 697, 450);
        f.frame->show();
        QCOMPARE(f.editor_frame->geometry(), QRect(0, 0, 697, 450));
    }

    // Closing only hides the list: its rows stay, the menu's check mark goes and the docked
    // editor takes the height.
    void closeHidesAndKeepsTheRows() {
        ErrorWindowFixture f;
        f.AddRows(3);
        f.form->Refresh();
        f.editor_frame->setGeometry(0, 0, 700, 400);
        const int height = f.frame->height();
        QVERIFY(!f.frame->close());
        QVERIFY(!f.frame->isVisible());
        QVERIFY(!f.ViewProgramErrorsItem.isChecked());
        QCOMPARE(f.editor_frame->height(), 400 + height);
        QCOMPARE(f.Model()->rowCount(), 3);
        QCOMPARE(f.Model()->index(0, 2).data().toString(), QString("001"));
        QCOMPARE(f.Model()->index(2, 3).data().toString(), QString("Contact - 3"));
        QCOMPARE(f.Model()->index(1, 1).data().toString(), QString("Error"));
    }

    // A long list arrives as one reset of the model, not row by row.
    void rowsArriveInOneModelReset() {
        ErrorWindowFixture f;
        QSignalSpy resets(f.Model(), &QAbstractItemModel::modelReset);
        QSignalSpy inserts(f.Model(), &QAbstractItemModel::rowsInserted);
        f.AddRows(750);
        f.form->Refresh();
        QCOMPARE(resets.count(), 1);
        QCOMPARE(inserts.count(), 0);
        QCOMPARE(f.Model()->rowCount(), 750);
        QCOMPARE(f.Model()->index(749, 4).data().toString(), QString("Coil Q1 not used"));
        QVERIFY(!f.Model()->index(750, 4).data().isValid());

        // The next check starts from the header alone.
        f.list.Reset();
        f.form->Refresh();
        QCOMPARE(resets.count(), 2);
        QCOMPARE(f.Model()->rowCount(), 0);
    }
};

int main(int argc, char** argv) { return test::RunQtTests<ErrorListWindowTest>(argc, argv); }

#include "error_list_window_test.moc"
