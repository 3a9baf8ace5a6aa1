#pragma once
// The started program over a scratch folder, driven as a person would: toolbox rows chosen,
// cells clicked, keys pressed.
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QtTest>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "app/ui/main_window.h"
#include "app/ui/startup.h"
#include "editor/ui/ladder_editor_window.h"
#include "editor/ui/toolbox_window.h"
#include "platform/recording_message_service.h"
#include "tests/support/fakes.h"
#include "tests/support/test_support.h"

namespace plinkqv::test {

// The started program over a scratch folder, on a 768-pixel screen of 96 DPI unless told.
struct Session {
    Session() = default;
    // On the display the test runs on (its height and DPI as Qt gives them).
    struct OnTheScreen {};
    explicit Session(OnTheScreen) : shown_display(nullptr) {}
    // With the device emulation library at `kavro_library` in place of the built one.
    explicit Session(std::string library) : kavro_library(std::move(library)) {}
    // Printing on `document_printer` in place of the painter on the chosen printer.
    explicit Session(PicturePrinter& document_printer) : printer(&document_printer) {}
    // Started as from a shell, with `program_file` on the command line when given.
    bool Start(const std::string& program_file = {}) {
        const char* argv[] = {"plinkqv", program_file.c_str()};
        if (!program.Main(program_file.empty() ? 1 : 2, argv)) return false;
        editor_window = qobject_cast<LadderEditorWindow*>(program.MainWindow()->editor_window);
        toolbox = qobject_cast<ToolboxWindow*>(program.MainWindow()->toolbox_window);
        return editor_window && toolbox;
    }
    // A click on a toolbox row's label: that element becomes the tool.
    void Choose(const char* category, int row) {
        QAction* button = toolbox->findChild<QAction*>(category);
        QVERIFY(button);
        button->trigger();
        auto* label = toolbox->findChild<QLabel*>(QString("lblElement_%1").arg(row));
        QVERIFY(label && label->isVisible());
        QTest::mouseClick(label, Qt::LeftButton);
    }
    QPoint At(int kind, int index, double fx, double fy) const {
        const QRect r = editor_window->Grid()->CellRect(kind, index);
        return {r.left() + 1 + int(fx * (r.width() - 2)), r.top() + 1 + int(fy * (r.height() - 2))};
    }
    void Click(int kind, int index, double fx, double fy) {
        QTest::mouseClick(editor_window->Grid(), Qt::LeftButton, {}, At(kind, index, fx, fy));
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(editor_window->Grid(), key, modifiers);
    }
    std::string Rung(int rung) const {
        std::string text;
        for (int i = 0; i < 12; ++i) {
            if (i) text += ' ';
            text += std::to_string(program.program.ladder_cells[size_t(rung * 12 + i)]);
        }
        return text;
    }
    QStringList Labels() const {
        QStringList labels;
        const LadderGrid& grid = *editor_window->Grid();
        for (int e = 0; e < 30; ++e)
            labels << (grid.Contact(e).operand.visible ? grid.Contact(e).operand.text : "-");
        for (int k = 0; k < 10; ++k)
            labels << (grid.Coil(k).operand.visible ? grid.Coil(k).operand.text : "-");
        return labels;
    }

    // The program reads its folders when it is made: they are set before.
    struct Folders {
        explicit Folders(const ScratchFolder& folder) {
            qputenv("PLINKQV_PROGRAM_FOLDER", folder.path().c_str());
            qputenv("XDG_CONFIG_HOME", folder.path().c_str());
            qputenv("XDG_RUNTIME_DIR", folder.path().c_str());
            QFile::copy(QString::fromStdString(FixturePath("../../resources/Config.ini")),
                        QString::fromStdString(folder.File("Config.ini")));
        }
    };

    ScratchFolder folder;
    Folders folders{folder};
    RecordingMessageService messages;
    ScriptedFileChooser files;
    FixedDisplayMetrics display{768, 96, 96};
    const DisplayMetricsSource* shown_display = &display;  // the program's own when null
    std::vector<std::chrono::milliseconds> waits;  // the blocking waits asked for, none taken
    // What a modal dialog meets: nothing (it closes at once) unless a test drives it.
    std::function<void(QDialog&)> on_modal;
    // A session's passes: each lets Qt's events through and takes 5 ms on the session's clock,
    // then `on_pass` runs with the pass's number (from 1).
    struct SteppingPump : MessagePump, TimerClock {
        void PumpMessages() override {
            QCoreApplication::processEvents();
            now += 0.005;
            if (on_pass) on_pass(++passes);
        }
        double SecondsSinceStart() override { return now; }
        std::function<void(int)> on_pass;
        int passes = 0;
        double now = 1000.0;
    } pump;
    // The device simulator window's timers, which only the test fires.
    struct : SimulatorTimers {
        void SetTimerRunning(SimulatorTimer timer, bool on) override {
            (timer == SimulatorTimer::Startup ? startup : cycle) = on;
        }
        bool startup = false, cycle = false;
    } simulator_timers;
    std::string kavro_library;
    PicturePrinter* printer = nullptr;
    Application program{{.messages = &messages,
                         .run_modal =
                             [this](QDialog& dialog) {
                                 if (on_modal) on_modal(dialog);
                             },
                         .files = &files,
                         .display = shown_display,
                         .wait = [this](std::chrono::milliseconds span) { waits.push_back(span); },
                         .pump = &pump,
                         .timer_clock = &pump,
                         .kavro_library_path = kavro_library,
                         .simulator_timers = &simulator_timers,
                         .printer = printer}};
    LadderEditorWindow* editor_window = nullptr;
    ToolboxWindow* toolbox = nullptr;
};

}  // namespace plinkqv::test
