// Where the program's message boxes open on a 1600 x 1000 screen: a box of the started program,
// over its main window, and the box of a second copy whose file the first copy holds, which comes
// before any window of the second copy is shown, share one centre.
#include <QMessageBox>
#include <QTimer>
#include <QtTest>
#include <optional>

#include "app/ui/main_window.h"
#include "app/ui/startup.h"
#include "tests/app/editor_session.h"
#include "tests/support/qt_test_main.h"

namespace plinkqv::test {
namespace {

// The next message box shown, measured as it opens and then answered.
struct ShownBox {
    ShownBox() {
        QObject::connect(&poll, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || text) return;
            text = box->text();
            frame = box->frameGeometry();
            box->done(QMessageBox::Ok);
        });
        poll.start(5);
    }
    QTimer poll;
    std::optional<QString> text;
    QRect frame;
};

bool Near(QPoint a, QPoint b) {
    return std::abs(a.x() - b.x()) <= 2 && std::abs(a.y() - b.y()) <= 2;
}

}  // namespace

class MessageBoxPlaceTests : public QObject {
    Q_OBJECT
private slots:
    void aBoxBeforeTheMainWindowOpensWhereTheOthersDo() {
        ScratchFolder folder;
        Session::Folders folders(folder);
        QRect first_copys;
        {
            Application first({.run_modal = [](QDialog&) {}});
            const char* argv[] = {"plinkqv"};
            QVERIFY(first.Main(1, argv));
            QVERIFY(first.MainWindow()->isVisible());
            ShownBox box;
            first.MainWindow()->PrintProgramInDetailItem->trigger();  // nothing to print
            QCOMPARE(box.text.value_or(""), QString("Nothing to Print! "));
            first_copys = box.frame;
        }
        const std::string held = folder.File("plant.q64");
        ProgramLockFile first_copy;
        QVERIFY(first_copy.LockCommandLineFile(held));
        Application second({.run_modal = [](QDialog&) {}});
        ShownBox box;
        const char* argv[] = {"plinkqv", held.c_str()};
        QVERIFY(!second.Main(2, argv));
        QCOMPARE(box.text.value_or(""), QString("File already Opened!"));
        QVERIFY(!second.MainWindow()->isVisible());
        QVERIFY2(Near(box.frame.center(), first_copys.center()),
                 qPrintable(QString("%1,%2 %3x%4 against %5,%6 %7x%8")
                                .arg(box.frame.x())
                                .arg(box.frame.y())
                                .arg(box.frame.width())
                                .arg(box.frame.height())
                                .arg(first_copys.x())
                                .arg(first_copys.y())
                                .arg(first_copys.width())
                                .arg(first_copys.height())));
    }
};

}  // namespace plinkqv::test

int main(int argc, char** argv) {
    return plinkqv::test::RunQtTests<plinkqv::test::MessageBoxPlaceTests>(argc, argv);
}
#include "message_box_place_test.moc"
