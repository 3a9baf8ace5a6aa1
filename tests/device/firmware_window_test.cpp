// The firmware update window, offscreen, over a fake device with a boot loader on the virtual
// clock.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>
#include <QtTest>

#include "device/ui/firmware_update_dialog.h"
#include "platform/serial_ports.h"
#include "platform/twips.h"
#include "tests/support/firmware_rig.h"
#include "tests/support/qt_test_main.h"

using namespace plinkqv;
using namespace std::chrono_literals;

namespace {

// The controls of the window that show some part of themselves in it.
QStringList SeenControls(const QWidget& window) {
    QStringList seen;
    // A control can be unhidden and still lie outside the window, where its visible region is
    // empty, so both tests are needed. Qt gives an empty region for a widget that is not on
    // screen, so the window must be shown first.
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!control->isHidden() && !control->visibleRegion().isEmpty())
            seen << control->objectName();
    return seen;
}

// Tests declare the rig before the window, so the window is destroyed first and its services
// outlive it. The DPI and main link settings are put in the rig before Open.
struct WindowRig : test::FirmwareRig {
    ScreenMetrics metrics;
    std::unique_ptr<FirmwareUpdateDialog> Open() {
        return std::make_unique<FirmwareUpdateDialog>(Services(), port_settings, metrics);
    }
    // A file picked with Browse in the window.
    void Browse(FirmwareUpdateDialog& w, const std::vector<uint8_t>& file) {
        test::WriteFile(folder.File("picked.zlx"), file);
        // The answer is queued before the click, because the click runs the whole choice before it
        // returns. This Browse hides the one of the base rig, so files go through the window's own
        // button.
        files.Choose(folder.File("picked.zlx"));
        w.BrowseButton->click();
    }
    QStringList Shown() const {
        QStringList shown;
        for (const auto& m : link.messages.messages) shown << QString::fromStdString(m.text);
        return shown;
    }
};

}  // namespace

// Qt Test runs each private slot as a test of its own. The slots build their own rigs, so nothing
// carries over from one to the next.
class FirmwareWindowTest : public QObject {
    Q_OBJECT
private slots:
    void loadsWithTheFirstFileByNameAndStartDisabled() {
        WindowRig rig;
        test::WriteFile(rig.folder.File("b.zlx"), {1});
        // The later name is written first and the cases differ, so A.ZLX can come first only by a
        // sort on the name.
        test::WriteFile(rig.folder.File("A.ZLX"), {1});
        auto window = rig.Open();
        FirmwareUpdateDialog& w = *window;
        QCOMPARE(w.windowTitle(), QString("Update Firmware"));
        QCOMPARE(w.width(), TwipsToPixelsRounded(7335));
        QCOMPARE(w.FirmwareFileBox->text(), QString("A.ZLX"));
        QVERIFY(w.FirmwareFileBox->isReadOnly());
        QVERIFY(!w.WriteHexFileButton->isEnabled());
        QVERIFY(!w.StopButton->isEnabled());
        // The window is not shown in this test, so isVisible() would be false for all its
        // controls. isHidden() tells which ones were hidden on purpose.
        QVERIFY(w.ProgressBar->isHidden());
        QVERIFY(w.NoteLabel->isHidden());
        QVERIFY(w.OperationsFrame->isHidden());
        QVERIFY(w.VerifyCheck->isChecked() && !w.VerifyCheck->isEnabled());
        QCOMPARE(w.PortSettingsButton->text(), QString("Comm &Port Settings"));
        const QString help = w.HelpText->toPlainText();
        QVERIFY(help.startsWith("Updating Your Device"));
        QVERIFY(help.contains("Keep the OK key pressed until connection is complete."));
        // Help shows the text below and hides it again.
        const int height = w.height();
        w.HelpButton->click();
        // Help makes the window taller by 3526 twips converted to pixels, and the second click
        // must take away exactly as much.
        QCOMPARE(w.height(), height + TwipsToPixelsRounded(3516 + 10));
        QVERIFY(w.height() > w.HelpText->geometry().bottom());
        w.HelpButton->click();
        QCOMPARE(w.height(), height);
        w.PortSettingsButton->click();
        QCOMPARE(rig.port_settings.shown, 1);
    }

    void theHelpTextIsOutOfSightUntilHelp() {
        for (int dpi : {0, 96, 120}) {  // 0: not measured, the design
            WindowRig rig;
            // The metrics are set before Open, since the window is built from them.
            rig.metrics.dpi_x = rig.metrics.dpi_y = dpi;
            auto window = rig.Open();
            FirmwareUpdateDialog& w = *window;
            w.show();
            const QByteArray at = QByteArray::number(dpi) + " DPI";
            QStringList seen = SeenControls(w);
            // RichTextBox1 is the object name of the help box. It must be missing from the seen
            // controls, and its geometry must not touch the window's area either.
            QVERIFY2(!seen.contains("RichTextBox1"), at);
            QVERIFY2(!w.rect().intersects(w.HelpText->geometry()), at);
            for (QWidget* control :
                 {static_cast<QWidget*>(w.WriteHexFileButton),
                  static_cast<QWidget*>(w.PortSettingsButton), static_cast<QWidget*>(w.StopButton),
                  static_cast<QWidget*>(w.HelpButton)}) {
                QVERIFY2(seen.contains(control->objectName()), at);
                // The geometry of a direct child is in the window's coordinates, so it can be
                // compared with rect(). A button cut off at an edge would still count as seen, but
                // fails here.
                QVERIFY2(w.rect().contains(control->geometry()), at);
            }
            w.HelpButton->click();
            QVERIFY2(SeenControls(w).contains("RichTextBox1"), at);
            QVERIFY2(w.rect().contains(w.HelpText->geometry()), at);
            w.HelpButton->click();
            QVERIFY2(!SeenControls(w).contains("RichTextBox1"), at);
        }
    }

    // Opened, the window ends below the help box as the design has it, at every DPI: the space
    // under the box and the window's height scale as the DPI step scales the window.
    void theOpenWindowEndsBelowTheHelpBoxAtEveryDpi() {
        struct Open {
            int height, below_help;
        };
        auto open_at = [](int dpi) {
            // The rig and window end with this call, so the sizes are returned as plain numbers.
            WindowRig rig;
            rig.metrics.dpi_x = rig.metrics.dpi_y = dpi;
            auto window = rig.Open();
            window->show();
            window->HelpButton->click();
            const QRect help = window->HelpText->geometry();
            // The lower edge is y + height, because QRect::bottom() gives one pixel less.
            return Open{window->height(), window->height() - (help.y() + help.height())};
        };
        const Open design = open_at(96);
        for (int dpi : {120, 144}) {
            const Open open = open_at(dpi);
            const double ratio = dpi / 96.0;
            const QByteArray at = QByteArray::number(dpi) +
                                  " DPI: " + QByteArray::number(open.height) + " high, " +
                                  QByteArray::number(open.below_help) + " below the help";
            // The window gets smaller in pixels as the DPI rises, so the 96 DPI size is divided by
            // the ratio. At 120 DPI the ratio is 1.25, and a height of 500 would become 400. The
            // margin of 1.5 pixels leaves room for rounding.
            QVERIFY2(std::abs(open.height - design.height / ratio) <= 1.5, at);
            QVERIFY2(std::abs(open.below_help - design.below_help / ratio) <= 1.5, at);
        }
    }

    void startNeedsAFileWithVersionAndDate() {
        for (const std::vector<uint8_t>& file :
             {test::FirmwareHeader("", 9), std::vector<uint8_t>{'T', 'R', 'Q', 1, 2}}) {
            WindowRig rig;
            auto window = rig.Open();
            rig.Browse(*window, file);
            QVERIFY(!window->WriteHexFileButton->isEnabled());
        }
    }

    void startWantsTheMainLinkAt9600N81() {
        const struct {
            const char* settings;
            // The small n must pass like the capital one, while a change in speed, parity or stop
            // bits must each be refused.
            bool passes;
        } cases[] = {{"9600,N,8,1", true},
                     {"9600,n,8,1", true},
                     {"4800,N,8,1", false},
                     {"9600,E,8,1", false},
                     {"9600,N,8,2", false}};
        for (const auto& c : cases) {
            WindowRig rig;
            rig.main_line = ParseCommSettings(c.settings).value();
            auto window = rig.Open();
            rig.Browse(*window, test::LinearFirmwareFile("04.02.000"));
            const size_t openings = rig.link.port.opened_paths.size();
            window->WriteHexFileButton->click();
            const QStringList shown = rig.Shown();
            // This check comes before shown.back(), which must not be called on an empty list.
            QVERIFY2(!shown.isEmpty(), c.settings);
            if (c.passes) {
                QCOMPARE(shown.back(), QString(kUpdateSuccessfulText));
            } else {
                // The whole list is compared, so the refusal must be the one box shown and no
                // question may come before it.
                QCOMPARE(shown, QStringList{kChangeCommSettingsText});
                QCOMPARE(rig.link.messages.messages[0].icon, MsgIcon::Critical);
                QCOMPARE(rig.link.port.opened_paths.size(), openings + 1);  // the port check's
            }
        }
    }

    void theBarIsShownOnlyWhileUpdatingAndStopEndsTheUpdate() {
        WindowRig rig;
        auto window = rig.Open();
        FirmwareUpdateDialog& w = *window;
        rig.Browse(w, test::LinearFirmwareFile("04.02.000"));
        bool shown_while_updating = false;
        // The click on the start button returns only after the update, so the state during it can
        // be seen only from a callback on the virtual clock.
        rig.link.clock.At(rig.link.clock.Now() + 20s, [&] {
            // The state is read before Stop is clicked, since stopping puts the buttons back and
            // hides the bar.
            shown_while_updating = !w.ProgressBar->isHidden() && !w.NoteLabel->isHidden() &&
                                   w.StopButton->isEnabled() && !w.BrowseButton->isEnabled() &&
                                   !w.WriteHexFileButton->isEnabled();
            w.StopButton->click();
        });
        w.WriteHexFileButton->click();
        QVERIFY(shown_while_updating);
        const QString last = rig.Shown().back();
        // The stop can fall in a write or in a read-back, so both texts are accepted.
        QVERIFY2(last.startsWith("Unable to write") || last.startsWith("Unable to read"),
                 qPrintable(last));
        QVERIFY(!rig.Shown().contains(kUpdateSuccessfulText));
        QVERIFY(w.ProgressBar->isHidden());
        QVERIFY(w.WriteHexFileButton->isEnabled());
        QVERIFY(!w.StopButton->isEnabled());
        QVERIFY(!rig.link.port.IsOpen());
    }

    void closingDuringTheUpdateEndsItWithoutAnotherBox() {
        WindowRig rig;
        auto window = rig.Open();
        FirmwareUpdateDialog& w = *window;
        // The window has to be on screen first, or the later checks that it is not visible would
        // prove nothing.
        w.show();
        rig.Browse(w, test::LinearFirmwareFile("04.02.000"));
        // No list has a size of -1, so the comparison at the end fails if the callback did not
        // run.
        qsizetype boxes_at_close = -1;
        bool visible_after_close = true;
        rig.link.clock.At(rig.link.clock.Now() + 20s, [&] {
            // The boxes are counted before the close, so a box raised by the closing itself would
            // show up as a difference.
            boxes_at_close = rig.Shown().size();
            w.close();
            // The window must vanish as soon as it is closed, although the update has not yet
            // returned from the click below.
            visible_after_close = w.isVisible();
        });
        w.WriteHexFileButton->click();
        QVERIFY(!visible_after_close);
        QCOMPARE(rig.Shown().size(), boxes_at_close);
        // The window must also stay hidden once the update has ended, and the dialog must end as
        // rejected.
        QVERIFY(!w.isVisible());
        QCOMPARE(w.result(), int(QDialog::Rejected));
        QVERIFY(!rig.link.port.IsOpen());
    }
};

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated moc
// code is included after it.
int main(int argc, char** argv) { return test::RunQtTests<FirmwareWindowTest>(argc, argv); }

#include "firmware_window_test.moc"
