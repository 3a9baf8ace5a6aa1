/*
 * Drives the communication error dialog modally on a virtual clock and checks its placement, its
 * buttons and the address scan. WindowRig queues a callback, enters the modal call, and the
 * callback then acts on the open dialog from inside it. Outcomes are read after the call returns,
 * from the link state that the dialog, the probe and the test share. Looks at a running scan have
 * to be booked on the clock before the dialog is shown, because the scan runs inside that call.
 */
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <functional>

#include "link/ui/program_link_windows.h"
#include "tests/support/device_request_doubles.h"
#include "tests/support/link_doubles.h"
#include "tests/support/link_graph_doubles.h"

#include "tests/support/qt_test_main.h"

using namespace plinkqv;
using namespace std::chrono_literals;

namespace {

// The dialog as the link shows it, over a fake device on the virtual clock.
struct WindowRig {
    // modbus_id_probe starts true so that the later checks for false show that closing the dialog
    // cleared it.
    WindowRig() {
        (void)master.OpenCommPort();
        // As during the probe's third address.
        link.state.probe.modbus_id_probe = true;
        link.state.probe.probe_attempt = 2;
    }
    // Shows the dialog modally; `while_shown` runs once it is up (a failed check in it leaves
    // the dialog open, so it is closed after it in any case).
    void Show(std::function<void(CommunicationErrorDialog&)> while_shown) {
        // Has to be queued before the modal call below, which does not return until the dialog is
        // closed; the dialog's own event loop fires the timer.
        QTimer::singleShot(0, [this, while_shown] {
            // Dialog() is asked again after the callback, because the callback may have closed the
            // dialog and left it null.
            if (windows.Dialog()) while_shown(*windows.Dialog());
            if (windows.Dialog()) windows.Dialog()->reject();
        });
        windows.ShowCommunicationErrorMsg();
    }

    // Declaration order is construction order: the graph needs link and doubles, the references
    // need the graph, and windows needs probe and metrics. Moving a member up would bind it to
    // something not yet built.
    test::MemoryLinkParts link;
    test::LinkGraphDoubles doubles;
    LinkGraph graph = doubles.Graph(link.Services());
    ModbusMaster& master = *graph.master;
    ModbusIdProbe& probe = *graph.probe;
    test::RecordingScreenPointer& pointer = doubles.pointer;
    ScreenMetrics metrics;
    // Empty means no clock window. The lambda below reads it when called, so a test can set it
    // after the rig is built.
    std::optional<QPoint> clock_window;
    ProgramLinkWindows windows{
        probe, metrics, {.clock_window_top_left = [this] { return clock_window; }}};
};

}  // namespace

class CommunicationErrorDialogTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other slots, so the folder is set before a dialog looks
    // for its animation.
    void initTestCase() {
        // Scan.gif as the build puts it into the program folder.
        qputenv("PLINKQV_PROGRAM_FOLDER", PLINKQV_BIN_FOLDER);
    }

    void shownBelowTheClockWindowTryAgainCloses() {
        WindowRig rig;
        rig.clock_window = QPoint(100, 50);
        rig.Show([](CommunicationErrorDialog& dialog) {
            QVERIFY(dialog.isVisible());
            QVERIFY(dialog.isModal());
            // At 15 twips to the pixel, 180 / 15 = 12 and 230 / 15 = 15, which puts the dialog at
            // (112, 65).
            QCOMPARE(dialog.pos(), QPoint(100 + 12, 50 + 15));  // 180 and 230 twips
            QCOMPARE(dialog.size(), QSize(358, 211));
            QVERIFY(!(dialog.windowFlags() & Qt::WindowCloseButtonHint));
            QCOMPARE(dialog.windowTitle(), QString("P-LINK QV"));
            QVERIFY(dialog.CommunicationErrorLabel->text().startsWith(
                "The communication with the device was unsuccessful because \n1. The"));
            QVERIFY(dialog.CommunicationErrorLabel->text().endsWith(
                "is \nnot matching with that which set at PC.)"));
            QVERIFY(dialog.ErrorFrame->isVisible());
            QVERIFY(!dialog.ModbusScanFrame->isVisible());
            QCOMPARE(dialog.ScanProgress->maximum(), 255);
            // A plain QDialog rejects itself on Escape; this one has to stay up until it gets a
            // real answer.
            QTest::keyClick(&dialog, Qt::Key_Escape);
            QVERIFY(dialog.isVisible());
            dialog.TryAgainButton->click();
        });
        const ModbusIdProbeState& flags = rig.link.state.probe;
        QVERIFY(flags.comm_retry);
        QVERIFY(!flags.comm_cancel);
        QVERIFY(!flags.modbus_id_probe);
        QCOMPARE(flags.probe_attempt, kProbeAttemptClosed);
        QVERIFY(!rig.windows.Dialog());
    }

    void centredWithoutAClockWindowAndClosedByTheLink() {
        WindowRig rig;
        rig.Show([&rig](CommunicationErrorDialog& dialog) {
            const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
            // QRect's centre is rounded down, (0 + 357) / 2 = 178 and (0 + 210) / 2 = 105, so the
            // dialog sits at the screen centre less (178, 105).
            QCOMPARE(dialog.pos(), centre - QRect(0, 0, 358, 211).center());
            rig.windows.CloseCommunicationErrorMsg();
        });
        const ModbusIdProbeState& flags = rig.link.state.probe;
        // Closed by the link, the dialog leaves neither answer set, which tells this case from Try
        // Again and Cancel.
        QVERIFY(!flags.comm_retry && !flags.comm_cancel && !flags.modbus_id_probe);
        QCOMPARE(flags.probe_attempt, kProbeAttemptClosed);
    }

    void cancelShowsTheHourglass() {
        WindowRig rig;
        rig.Show([](CommunicationErrorDialog& dialog) { dialog.CancelButton->click(); });
        QVERIFY(rig.link.state.probe.comm_cancel);
        QCOMPARE(rig.pointer.changes, (std::vector<std::string>{"normal", "hourglass"}));
    }

    void theScanMovesTheBarAndClosesWhenFound() {
        WindowRig rig;
        // The addresses tried before 9 get no answer, so the scan is still waiting at both looks.
        rig.link.device.modbus_id = 9;
        struct Seen {
            int bar;
            QString id;
        };
        std::vector<Seen> seen;
        bool scan_frame_shown = false;
        bool animating = false;
        // A failed QVERIFY in here leaves just the lambda, so the size of `seen` is checked
        // afterwards to prove that both looks got through.
        auto look = [&] {
            CommunicationErrorDialog* dialog = rig.windows.Dialog();
            QVERIFY(dialog);
            seen.push_back({dialog->ScanProgress->value(), dialog->TrialIdBox->text()});
            scan_frame_shown =
                dialog->ModbusScanFrame->isVisible() && !dialog->ErrorFrame->isVisible();
            animating = dialog->ScanMovie && dialog->ScanMovie->isValid() &&
                        dialog->ScanMovie->frameCount() == 16 &&
                        dialog->ScanMovie->state() == QMovie::Running;
        };
        // Within the waits for addresses 3 and 6 (4300 ms each, the first from now).
        const auto now = rig.link.clock.Now();
        // The first wait belongs to address 2. 6300 ms falls in the second wait (4300 to 8600),
        // address 3; 19200 ms falls in the fifth (17200 to 21500), address 6.
        rig.link.clock.At(now + 4300ms + 2000ms, look);
        rig.link.clock.At(now + 4 * 4300ms + 2000ms, look);
        // Show rejects a dialog still open when this callback returns, so the scan has to reach
        // its end within the click.
        rig.Show([](CommunicationErrorDialog& dialog) { dialog.ScanModbusIdButton->click(); });
        QVERIFY(scan_frame_shown);
        QVERIFY(animating);
        QCOMPARE(seen.size(), size_t{2});
        // The bar trails the address on trial by one: 2 for address 3, 5 for address 6.
        QCOMPARE(seen[0].bar, 2);
        QCOMPARE(seen[0].id, QString("3"));
        QCOMPARE(seen[1].bar, 5);
        QCOMPARE(seen[1].id, QString("6"));
        // Finding the device fills the bar instead of leaving it at 8 for address 9. The probe is
        // asked because the dialog is gone by now.
        QCOMPARE(rig.probe.ScanBar().value, 255);
        QCOMPARE(rig.link.messages.messages.size(), size_t{1});
        QCOMPARE(rig.link.messages.messages[0].text,
                 std::string("ModBus ID modified\r\nDevice ModBus ID =9"));
        QCOMPARE(rig.link.settings.modbus_id, uint8_t{9});
        QVERIFY(rig.link.state.probe.device_found);
        QVERIFY(!rig.link.state.probe.modbus_id_scan);
        QVERIFY(!rig.windows.Dialog());
    }

    void theScanFrameKeepsTheDialogsScale() {
        struct Case {
            double screen_scale;
            int dpi;
            QSize scan_size;  // 5370 x 3000 twips, over both factors
        };
        // 5370 x 3000 twips are 358 x 200 pixels. The second case divides by 1.28 x 1.25 = 1.6,
        // giving 223.75, rounded to 224, and 125.
        const Case cases[] = {
            {0.0, 0, QSize(358, 200)},              // nothing measured: the design
            {768.0 / 600.0, 120, QSize(224, 125)},  // 1.28 x 1.25
        };
        for (const Case& c : cases) {
            WindowRig rig;
            rig.metrics.screen_scale = c.screen_scale;
            rig.metrics.dpi_x = c.dpi;
            rig.metrics.dpi_y = c.dpi;
            rig.link.device.modbus_id = 3;
            // A default QSize is invalid (-1 x -1), so a look that never found the dialog fails
            // the comparison.
            QSize seen;
            // Within the wait for address 2.
            rig.link.clock.At(rig.link.clock.Now() + 2000ms, [&] {
                if (rig.windows.Dialog()) seen = rig.windows.Dialog()->size();
            });
            rig.Show([](CommunicationErrorDialog& dialog) { dialog.ScanModbusIdButton->click(); });
            QCOMPARE(seen, c.scan_size);
        }
    }
};

int main(int argc, char** argv) {
    return plinkqv::test::RunQtTests<CommunicationErrorDialogTest>(argc, argv);
}

#include "comm_error_window_test.moc"
