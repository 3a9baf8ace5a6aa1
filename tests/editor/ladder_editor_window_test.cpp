// The ladder editor window offscreen: cells painted at the symbols' coordinates in each style and
// compared with committed pictures, the redraw's check and failure boxes, the scroll and blink
// timers, keys, rung buttons and the size rules.
#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTextCursor>
#include <QUrl>
#include <QWheelEvent>
#include <QtTest>

#include "editor/cell_selection.h"
#include "tests/support/editor_window_harness.h"
#include "tests/support/qt_test_main.h"
#include "tests/support/test_support.h"

namespace plinkqv::test {
namespace {

constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kGrey = 0xFFE0E0E0;
constexpr QRgb kCoilBack = 0xFFC0FFFF;

// A small program: I1, NC i2, a link and a contactor Q1 on rung 0; T3 with a down wire on
// rung 1, a time switch below it and a set M1 on rung 2.
void FillSmallProgram(Editor& e) {
    e.SetRung(0, {73, 210, 133, 99, 211, 133, 133, 133, 133, 148, 81, 210});
    e.SetRung(1, {84, 212, 141, 128, 128, 128, 128, 128, 128, 128, 128, 128});
    e.SetRung(2, {156, 210, 134, 128, 128, 128, 128, 128, 128, 83, 77, 210});
}

// Pixels of the picture inside the label and text boxes, which depend on the fonts installed.
QImage MaskTexts(QImage image, const Editor& e) {
    const LadderGrid& grid = *e.form.Grid();
    QPainter painter(&image);
    auto mask = [&](QRect r) { painter.fillRect(r, Qt::magenta); };
    mask(QRect(0, 0, grid.width(), grid.CellRect(kCellContact, 0).top()));  // the headers
    auto labels = [&](int kind, int index, const GridCell& cell, bool coil) {
        const QPoint inner = grid.CellRect(kind, index).topLeft() + QPoint(1, 1);
        const QRect clip(inner, grid.InnerCellSize());
        if (cell.operand.visible)
            mask(QRect(inner + cell.operand.position, grid.OperandLabelSize(coil))
                     .intersected(clip));
        if (!cell.comment.isEmpty())
            mask(grid.CommentLabelRect().translated(inner).intersected(clip));
    };
    for (int i = 0; i < 30; ++i) labels(kCellContact, i, grid.Contact(i), false);
    for (int k = 0; k < 10; ++k) labels(kCellCoil, k, grid.Coil(k), true);
    return image;
}

// A drop of `urls` (and of `text`, when given) on the window, handled once the event loop runs.
bool Drop(Editor& e, const QList<QUrl>& urls, const QString& text = {}) {
    QMimeData data;
    if (!urls.isEmpty()) data.setUrls(urls);
    if (!text.isEmpty()) data.setText(text);
    const QPointF at(20, 20);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&e.form, &enter);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&e.form, &drop);
    QCoreApplication::processEvents();
    if (enter.isAccepted() != drop.isAccepted()) return false;
    // A file manager must never take a drop on the editor for a move.
    return !drop.isAccepted() || drop.dropAction() == Qt::CopyAction;
}

// A wheel event of the given turn sent to `target`.
void Wheel(QWidget* target, QPoint angle, Qt::ScrollPhase phase = Qt::NoScrollPhase) {
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                      phase, false);
    QCoreApplication::sendEvent(target, &wheel);
}

}  // namespace

class LadderEditorWindowTests : public QObject {
    Q_OBJECT
private slots:
    // Each style: the symbol lines lie at the computed pixels, gaps and the circle's inside show
    // the back colour, and the whole picture matches the committed one outside the text boxes.
    void stylesMatchTheirPictures_data() {
        QTest::addColumn<int>("style");
        QTest::newRow("ZELMO-QV") << 0;
        QTest::newRow("PLC") << 1;
        QTest::newRow("Electrical") << 2;
    }
    void stylesMatchTheirPictures() {
        QFETCH(int, style);
        Editor e(style);
        FillSmallProgram(e);
        e.form.RefreshLadderView(false);
        const QImage picture = e.Picture();
        const QImage masked = MaskTexts(picture, e);
        const QString name = QString("ladder_style%1.png").arg(style);
        masked.save(QDir(QCoreApplication::applicationDirPath()).filePath(name));
        const LadderGrid& grid = *e.form.Grid();
        QCOMPARE(grid.InnerCellSize(), QSize(95, 47));
        auto at = [&](int kind, int index, int x, int y) {
            const QRect r = grid.CellRect(kind, index);
            return picture.pixel(r.left() + 1 + x, r.top() + 1 + y);
        };
        // The link of contact 3 and the wires of connection 1 cross the cell at y 24.
        QCOMPARE(at(kCellContact, 2, 10, 24), kBlue);
        QCOMPARE(at(kCellConnection, 0, 5, 24), kBlue);
        QCOMPARE(at(kCellConnection, 3, 48, 40), kBlue);  // rung 1's down wire at x 48
        QCOMPARE(at(kCellConnection, 3, 48, 10), kGrey);  // no up wire
        QCOMPARE(at(kCellContact, 4, 10, 10), kWhite);
        if (style == 0) {
            QCOMPARE(at(kCellContact, 0, 5, 24), kBlue);
            QCOMPARE(at(kCellContact, 0, 47, 24), kWhite);  // the label's gap
        } else if (style == 1) {
            // W 95, H 47: bars at x 42 and 52 (47.5 -/+ 5 to even), y 14 .. 34.
            QCOMPARE(at(kCellContact, 0, 42, 14), kBlue);
            QCOMPARE(at(kCellContact, 0, 52, 33), kBlue);
            QCOMPARE(at(kCellContact, 0, 44, 14), kWhite);
            QCOMPARE(at(kCellContact, 0, 48, 24), kWhite);
            QCOMPARE(at(kCellCoil, 0, 48, 24), kCoilBack);  // inside the circle
            QCOMPARE(at(kCellCoil, 0, 80, 24), kBlue);
        } else {
            QCOMPARE(at(kCellContact, 0, 30, 24), kBlue);  // left lead to x 40
            QCOMPARE(at(kCellContact, 0, 48, 24), kWhite);
            QCOMPARE(at(kCellCoil, 0, 48, 24), kCoilBack);
        }
        QImage golden(QString::fromStdString(FixturePath(name.toStdString())));
        QVERIFY2(!golden.isNull(), qPrintable("missing fixture " + name));
        QCOMPARE(masked.convertToFormat(QImage::Format_RGB32),
                 golden.convertToFormat(QImage::Format_RGB32));
    }

    void labelsAndCommentsFollowTheCells() {
        Editor e;
        FillSmallProgram(e);
        e.program.comments_i[0] = "start";
        e.program.rung_comments[1] = "second rung";
        e.form.RefreshLadderView(false);
        const LadderGrid& grid = *e.form.Grid();
        QCOMPARE(grid.Contact(0).operand.text, QString("I1"));
        QCOMPARE(grid.Contact(1).operand.text, QString("i2"));
        QCOMPARE(grid.Contact(6).operand.text, QString::fromUtf8("ø1"));
        QVERIFY(!grid.Contact(2).operand.visible);
        QCOMPARE(grid.Contact(0).comment, QString("start"));
        QCOMPARE(grid.Coil(0).operand.text, QString("Q1"));
        QVERIFY(grid.Coil(0).function_visible);
        QVERIFY(!grid.Coil(1).function_visible);
        QCOMPARE(grid.CommentBox(1)->toPlainText(), QString("second rung"));
        QCOMPARE(e.form.RungButtons[0]->text(), QString("01"));
        e.form.RungScrollBar->setValue(240);
        QCOMPARE(e.form.RungButtons[0]->text(), QString("241"));
        QCOMPARE(e.form.RungButtons[9]->text(), QString("250"));
    }

    // The check runs after the drawing and only when asked; a coil function without a picture
    // fails the coil step with one box, and the comments are still shown.
    void refreshChecksAndReportsFailingSteps() {
        Editor e;
        e.view.checks = 0;
        e.form.RefreshLadderView(false);
        QCOMPARE(e.view.checks, 0);
        e.form.RefreshLadderView(true);
        QCOMPARE(e.view.checks, 1);
        e.SetRung(0, {73, 210, 128, 128, 128, 128, 128, 128, 128, 200, 81, 210});
        e.program.comments_i[0] = "after the failure";
        e.form.RefreshLadderView(true);
        QCOMPARE(int(e.messages.messages.size()), 1);
        QCOMPARE(e.messages.messages[0].text, std::string("Element not found"));
        QCOMPARE(e.form.Grid()->Contact(0).comment, QString("after the failure"));
        QCOMPARE(e.view.checks, 2);
        // The failing coil has its line and label text; only the picture is missing.
        const GridCell& coil = e.form.Grid()->Coil(0);
        QCOMPARE(coil.picture.pixel(5, 24), kBlue);
        QCOMPARE(coil.operand.text, QString("Q1"));
    }

    // A scroll suppresses the next cell click until the timer fires; the blink timer gives the
    // drawing area back.
    void timers() {
        Editor e;
        e.form.RungScrollBar->setValue(5);
        QCOMPARE(e.state.top_rung, 5);
        QVERIFY(e.state.suppress_cell_click);
        QVERIFY(e.form.ScrollTimer.isActive());
        QMetaObject::invokeMethod(&e.form.ScrollTimer, "timeout");
        QVERIFY(!e.state.suppress_cell_click);

        e.form.SetDrawingAreaEnabled(false);
        e.form.StartBlinkTimer();
        QMetaObject::invokeMethod(&e.form.BlinkTimer, "timeout");
        QVERIFY(e.form.DrawingAreaEnabled());
        QVERIFY(!e.form.BlinkTimer.isActive());
    }

    // Disabled, the drawing area takes no input and draws as it does enabled: in the print look's
    // colours, with a rung comment on rung 1 and an operand comment, pixel for pixel; a click on a
    // cell, on a rung button or into the comment, a key, a wheel turn and a focus given by code
    // change nothing. Enabled again, the click selects.
    void aDisabledDrawingAreaTakesNoInputAndDrawsAsEnabled() {
        Editor e;
        FillSmallProgram(e);
        e.program.rung_comments[0] = "Motor starts five seconds after I1";
        e.program.comments_i[0] = "Start button";
        e.form.SetLadderLineColor(0x400040);
        e.form.SetConnectBackColor(0xFFFFFF);
        e.form.SetCommentAndHeadingBackColor(0xFFFFFF);
        e.form.RefreshLadderView(false);
        e.form.activateWindow();
        if (QWidget* focus = QApplication::focusWidget()) focus->clearFocus();
        const QImage enabled = e.form.grab().toImage();

        e.form.SetDrawingAreaEnabled(false);
        QVERIFY(!e.form.DrawingAreaEnabled());
        QCOMPARE(e.form.grab().toImage(), enabled);

        const auto cells = e.program.ladder_cells;
        const int kind = e.state.selected_cell_kind, index = e.state.selected_screen_index;
        QPlainTextEdit* comment = e.form.Grid()->CommentBox(0);
        QTest::mouseClick(e.form.Grid(), Qt::LeftButton, {},
                          e.CellPoint(kCellContact, 13, 0.5, 0.5));
        QTest::mouseDClick(e.form.Grid(), Qt::LeftButton, {},
                           e.CellPoint(kCellContact, 0, 0.5, 0.5));
        QTest::mouseClick(e.form.Grid(), Qt::LeftButton, {}, e.form.Grid()->HeaderRect(2).center());
        QTest::mouseClick(e.form.RungButtons[2], Qt::LeftButton);
        QTest::mouseClick(comment->viewport(), Qt::LeftButton, {}, QPoint(6, 6));
        QTest::keyClick(comment, Qt::Key_X);
        QTest::keyClick(e.form.Grid(), Qt::Key_Down);
        Wheel(e.form.Grid(), QPoint(0, -120));
        Wheel(comment->viewport(), QPoint(0, -120));
        e.form.FocusCell(kCellContact, 5);
        QVERIFY(!e.form.DrawingAreaPicture->isAncestorOf(QApplication::focusWidget()));
        QCOMPARE(e.program.ladder_cells, cells);
        QCOMPARE(e.state.selected_cell_kind, kind);
        QCOMPARE(e.state.selected_screen_index, index);
        QCOMPARE(e.state.selected_rung, -1);
        QCOMPARE(comment->toPlainText(), QString("Motor starts five seconds after I1"));
        QCOMPARE(e.program.rung_comments[0], std::string("Motor starts five seconds after I1"));
        QCOMPARE(e.state.top_rung, 0);
        QCOMPARE(e.form.RungScrollBar->value(), 0);
        QCOMPARE(e.form.grab().toImage(), enabled);

        e.form.SetDrawingAreaEnabled(true);
        QTest::mouseClick(e.form.Grid(), Qt::LeftButton, {},
                          e.CellPoint(kCellContact, 13, 0.5, 0.5));
        QCOMPARE(e.state.selected_cell_kind, kCellContact);
        QCOMPARE(e.state.selected_screen_index, 13);
        QTest::keyClick(e.form.Grid(), Qt::Key_Down);
        QCOMPARE(e.state.selected_screen_index, 16);
    }

    // Clicks on the cells select them; the arrow keys move the selection and scroll at the edge.
    void mouseAndKeys() {
        Editor e;
        QTest::mouseClick(e.form.Grid(), Qt::LeftButton, {},
                          e.CellPoint(kCellContact, 27, 0.2, 0.2));
        QCOMPARE(e.state.selected_cell_kind, kCellContact);
        QCOMPARE(e.state.selected_screen_index, 27);
        QCOMPARE(e.form.CellBackColor(kCellContact, 27), kSelectionBackColor);
        // Down on the bottom row scrolls one rung: the same cell stays selected, a row higher.
        QTest::keyClick(e.form.Grid(), Qt::Key_Down);
        QCOMPARE(e.state.top_rung, 1);
        QCOMPARE(e.state.selected_screen_index, 24);
        QCOMPARE(e.state.selected_cell_index, 9 * 12);
        QCOMPARE(e.form.CellBackColor(kCellContact, 24), kSelectionBackColor);
        QTest::keyClick(e.form.Grid(), Qt::Key_Right);
        QCOMPARE(e.state.selected_screen_index, 25);
        QCOMPARE(e.form.CellBackColor(kCellContact, 24), kContactBackColor);
        QTest::keyClick(e.form.Grid(), Qt::Key_PageDown);
        QCOMPARE(e.state.top_rung, 11);
        QTest::keyClick(e.form.Grid(), Qt::Key_Home, Qt::ControlModifier);
        QCOMPARE(e.state.top_rung, 0);
        QCOMPARE(e.form.property("helpContextId").toInt(), 360);
    }

    // A rung button pressed selects its rung as a whole; a right click on a button that is not
    // down selects nothing and shows no menu.
    void rungButtons() {
        Editor e;
        QTest::mouseClick(e.form.RungButtons[2], Qt::LeftButton);
        QVERIFY(e.form.RungButtons[2]->isChecked());
        QCOMPARE(e.state.selected_rung, 2);
        QCOMPARE(e.form.CellBackColor(kCellCoil, 2), kSelectionBackColor);
        QCOMPARE(e.form.CellBackColor(kCellConnection, 8), kSelectionBackColor);
        e.form.RungScrollBar->setValue(1);
        QCOMPARE(e.state.selected_rung, -1);
        QVERIFY(!e.form.RungButtons[2]->isChecked());
        QCOMPARE(e.form.CellBackColor(kCellCoil, 2), kCoilBackColor);
        const int menus = e.view.menus;
        QTest::mouseClick(e.form.RungButtons[4], Qt::RightButton);
        QCOMPARE(e.view.menus, menus);
        QVERIFY(!e.edit.isVisible());
        QCOMPARE(e.state.selected_rung, -1);
        // It still gives the Edit menu the line commands.
        for (size_t k = 0; k < 10; ++k) QCOMPARE(e.properties[k]->isVisible(), k == 6 || k == 7);
        QCOMPARE(e.properties[6]->text(), QString("Line &Delete"));
        QCOMPARE(e.properties[7]->text(), QString("Line &Insert"));
        QCOMPARE(e.clipboard[0]->text(), QString("Cu&t Line"));
        QCOMPARE(e.clipboard[1]->text(), QString("&Copy Line"));
        QCOMPARE(e.clipboard[2]->text(), QString("&Paste Line"));
        QCOMPARE(e.buttons[2]->toolTip(), QString("&Paste Line"));
        QVERIFY(e.buttons[2]->isEnabled());
        // Only a mouse release runs the button's rule, not a key.
        QTest::keyClick(e.form.RungButtons[6], Qt::Key_Space);
        QCOMPARE(e.state.selected_rung, -1);
    }

    // A right click on a contact of the first column pops the Edit menu up with its cell items;
    // an item runs on the cell and the error list follows. Deactivation switches Cut, Copy and
    // Paste off.
    void cellMenu() {
        Editor e;
        e.SetRung(0, {73, 210, 133, 133, 133, 133, 133, 133, 133, 148, 81, 210});
        e.form.RefreshLadderView(false);
        QTest::mouseClick(e.form.Grid(), Qt::RightButton, {},
                          e.CellPoint(kCellContact, 0, 0.2, 0.2));
        QVERIFY(e.edit.isVisible());
        QCOMPARE(e.properties[4]->text(), QString("&Joining Link"));
        QVERIFY(e.properties[4]->isVisible());
        QVERIFY(!e.properties[4]->isEnabled());
        QVERIFY(e.properties[1]->isEnabled());
        QVERIFY(e.properties[2]->isSeparator());
        QVERIFY(e.bar3->isVisible());
        QCOMPARE(e.clipboard[1]->text(), QString("&Copy"));
        QVERIFY(e.clipboard[1]->isEnabled());
        QCOMPARE(e.buttons[1]->toolTip(), QString("&Copy"));
        e.edit.hide();

        QCOMPARE(e.properties[1]->text(), QString("Normally Clo&se"));
        e.form.CellItems_Click(1);
        QCOMPARE(int(e.program.ladder_cells[0]), 'I' + 26);
        QCOMPARE(e.form.Grid()->Contact(0).operand.text, QString("i1"));
        QCOMPARE(e.view.error_list_repaints, 1);
        QCOMPARE(e.state.selected_screen_index, 0);  // selected again
        QCOMPARE(e.form.CellBackColor(kCellContact, 0), kSelectionBackColor);

        e.form.Form_Deactivate();
        for (size_t k = 0; k < 3; ++k) {
            QVERIFY(!e.clipboard[k]->isEnabled());
            QVERIFY(!e.buttons[k]->isEnabled());
        }
    }

    // A full redraw paints every cell in its normal colour: the earlier saved cell stays the one
    // a later restore selects.
    void redrawEndsTheHighlight() {
        Editor e;
        ShowNewContactSelection(e.ctx, 7);
        RememberSelectedCell(e.ctx);
        ShowNewContactSelection(e.ctx, 4);
        e.form.RefreshLadderView(false);
        QCOMPARE(e.form.CellBackColor(kCellContact, 4), kContactBackColor);
        RememberSelectedCell(e.ctx);
        QCOMPARE(e.state.saved_cell_index, 7);
    }

    // At 120 DPI the drawing area shrinks with its rung buttons: button k still spans row k.
    void rowsFollowTheDpi() {
        Editor e(0, true, 120);
        for (int row : {0, 5, 9}) {
            QPushButton* button = e.form.RungButtons[static_cast<size_t>(row)];
            const QRect cell = e.form.Grid()->CellRect(kCellContact, row * 3);
            const int button_middle = button->mapTo(&e.form, button->rect().center()).y();
            const int cell_middle = e.form.Grid()->mapTo(&e.form, cell.center()).y();
            QVERIFY2(std::abs(button_middle - cell_middle) <= 2,
                     qPrintable(
                         QString("row %1: %2 / %3").arg(row).arg(button_middle).arg(cell_middle)));
        }
        QVERIFY(e.form.Grid()->InnerCellSize().width() < 95);
    }

    // Typed and pasted text keeps letters, digits, space and "." only; the user's change is the
    // rung's comment and marks the program modified, the refresh's fill writes nothing back.
    void rungComments() {
        Editor e;
        for (int row = 0; row < 10; ++row)
            QCOMPARE(e.form.Grid()->CommentBox(row)->contextMenuPolicy(), Qt::NoContextMenu);
        e.form.RungScrollBar->setValue(4);
        QPlainTextEdit* box = e.form.Grid()->CommentBox(2);
        e.form.activateWindow();
        box->setFocus();
        QCOMPARE(int(e.state.rung_comment_focus), 1);
        QTest::keyClicks(box, "#,");
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClick(box, Qt::Key_Enter);
        QCOMPARE(box->toPlainText(), QString());
        QVERIFY(!e.modified);
        QTest::keyClick(box, Qt::Key_Period);
        QVERIFY(e.modified);
        QCOMPARE(e.program.rung_comments[6], std::string("."));
        QGuiApplication::clipboard()->setText("a,b");
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->toPlainText(), QString(".ab"));
        QCOMPARE(e.program.rung_comments[6], std::string(".ab"));
        QCOMPARE(box->textCursor().position(), 3);
        // The focus in a box keeps the navigation keys from scrolling.
        QTest::keyClick(box, Qt::Key_PageDown);
        QCOMPARE(e.state.top_rung, 4);

        // During a simulation nothing changes, typed or pasted.
        e.simulation = true;
        QTest::keyClicks(box, "q");
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->toPlainText(), QString(".ab"));
        QCOMPARE(e.program.rung_comments[6], std::string(".ab"));
        e.simulation = false;

        // The refresh shows the comments as they are and writes none.
        e.modified = false;
        e.program.rung_comments[7] = "x,y";
        e.form.RefreshLadderView(false);
        QCOMPARE(e.form.Grid()->CommentBox(3)->toPlainText(), QString("x,y"));
        e.form.RungScrollBar->setValue(5);
        QCOMPARE(box->toPlainText(), QString("x,y"));
        QCOMPARE(e.program.rung_comments[7], std::string("x,y"));
        QCOMPARE(e.program.rung_comments[6], std::string(".ab"));
        QVERIFY(!e.modified);

        // A paste cut at the 600th character: the cursor stays behind what went in.
        QTextCursor at = box->textCursor();
        at.setPosition(1);
        box->setTextCursor(at);
        QGuiApplication::clipboard()->setText(QString(598, u'c'));
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(box->toPlainText(), "x" + QString(597, u'c') + ",y");
        QCOMPARE(box->textCursor().position(), 598);

        e.form.Grid()->setFocus();
        QCOMPARE(int(e.state.rung_comment_focus), 0);
    }

    // Only the first local file of a drop counts, and only a ".q64" one opens.
    void droppedFiles() {
        Editor e;
        QVERIFY(e.form.acceptDrops());
        for (int row = 0; row < 10; ++row) {
            QVERIFY(!e.form.Grid()->CommentBox(row)->acceptDrops());
            QVERIFY(!e.form.Grid()->CommentBox(row)->viewport()->acceptDrops());
        }
        QVERIFY(Drop(e, {QUrl::fromLocalFile("/p/x.Q64")}));
        QVERIFY(e.loaded.empty());
        QCOMPARE(e.messages.messages.size(), size_t(1));
        QCOMPARE(e.messages.messages[0].text, std::string("This is not a .Q64 file."));
        QCOMPARE(e.messages.messages[0].title, std::string("Error"));
        QVERIFY(e.messages.messages[0].icon == MsgIcon::Warning);

        QVERIFY(Drop(e, {QUrl::fromLocalFile("/p/a.q64"), QUrl::fromLocalFile("/p/b.q64")}));
        QCOMPARE(e.loaded, std::vector<std::string>{"/p/a.q64"});
        QVERIFY(Drop(e, {QUrl("https://example.org/c.q64"), QUrl::fromLocalFile("/p/d.q64")}));
        QCOMPARE(e.loaded, (std::vector<std::string>{"/p/a.q64", "/p/d.q64"}));

        // Without a local file nothing happens.
        QVERIFY(Drop(e, {}, "text.q64"));
        QVERIFY(Drop(e, {QUrl("https://example.org/c.q64")}));
        QCOMPARE(e.loaded.size(), size_t(2));
        QCOMPARE(e.messages.messages.size(), size_t(1));
    }

    // One rung per wheel event wherever it lands in the window, and the event goes no further.
    void mouseWheel_data() {
        QTest::addColumn<int>("start");
        QTest::addColumn<QPoint>("angle");
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("after");
        QTest::newRow("away") << 10 << QPoint(0, 120) << int(Qt::NoScrollPhase) << 9;
        QTest::newRow("towards") << 10 << QPoint(0, -120) << int(Qt::NoScrollPhase) << 11;
        QTest::newRow("zero delta") << 10 << QPoint(0, 0) << int(Qt::NoScrollPhase) << 11;
        QTest::newRow("at the end") << 240 << QPoint(0, -120) << int(Qt::NoScrollPhase) << 240;
        QTest::newRow("at the top") << 0 << QPoint(0, 360) << int(Qt::NoScrollPhase) << 0;
        QTest::newRow("horizontal") << 10 << QPoint(120, 0) << int(Qt::NoScrollPhase) << 10;
        QTest::newRow("touchpad begins") << 10 << QPoint(0, 0) << int(Qt::ScrollBegin) << 10;
        QTest::newRow("touchpad ends") << 10 << QPoint(0, 0) << int(Qt::ScrollEnd) << 10;
    }
    void mouseWheel() {
        QFETCH(int, start);
        QFETCH(QPoint, angle);
        QFETCH(int, phase);
        QFETCH(int, after);
        Editor e;
        QWidget* targets[] = {&e.form, e.form.RungScrollBar, e.form.HorizontalScrollBar,
                              e.form.Grid()->CommentBox(0)->viewport(), e.form.RungButtons[3]};
        for (QWidget* target : targets) {
            e.form.RungScrollBar->setValue(start);
            QSignalSpy moves(e.form.RungScrollBar, &QScrollBar::valueChanged);
            const int horizontal = e.form.HorizontalScrollBar->value();
            Wheel(target, angle, Qt::ScrollPhase(phase));
            QCOMPARE(e.form.RungScrollBar->value(), after);
            QCOMPARE(moves.size(), after == start ? 0 : 1);
            QCOMPARE(e.state.top_rung, after);
            QCOMPARE(e.form.HorizontalScrollBar->value(), horizontal);
        }
    }

    void sizeRules() {
        Editor e;
        e.form.resize(100 / 15, 100 / 15);
        QCOMPARE(e.form.size(), QSize(32, 32));
        e.form.resize(20000 / 15, 20000 / 15);
        QCOMPARE(e.form.size(), QSize(1024, 661));
        QVERIFY(e.form.HorizontalScrollBar->isHidden() ==
                (e.form.width() >= e.form.DrawingAreaPicture->width()));
        e.form.resize(600, 500);
        QVERIFY(e.form.HorizontalScrollBar->isVisible());
        QCOMPARE(e.form.RungScrollBar->x() + e.form.RungScrollBar->width(), 600);
        QCOMPARE(e.form.RungScrollBar->height(), e.form.HorizontalScrollBar->y());
    }
};

}  // namespace plinkqv::test

int main(int argc, char** argv) {
    return plinkqv::test::RunQtTests<plinkqv::test::LadderEditorWindowTests>(argc, argv);
}

#include "ladder_editor_window_test.moc"
