/*
 * Drives the language, model, splash and about dialogs through their own widgets and checks what
 * they leave in the settings, the program and the main window. The language tests pass a callback
 * to AskLanguageThenLocalize that acts as the user, then look at the stored choice, a menu title
 * and the buttons of a real Qt message box. The model, splash and about tests build their dialogs
 * directly, click or press keys, and call timer handlers by hand instead of waiting. Fresh
 * settings or program objects in each test keep one choice from reaching the next.
 */
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include <utility>

#include "app/program_version.h"
#include "app/ui/about_dialog.h"
#include "app/ui/language_step.h"
#include "app/ui/model_dialog.h"
#include "app/ui/splash_window.h"
#include "localization/string_table.h"
#include "platform/recording_message_service.h"
#include "platform/text_files.h"
#include "platform/twips.h"
#include "platform/ui/qt_message_service.h"
#include "tests/support/null_app_views.h"
#include "tests/support/test_support.h"

#include "tests/support/qt_test_main.h"

using namespace plinkqv;

namespace {

// Shared by the model and splash tests, which only read texts. The language tests change the
// offset and so need a TextService of their own.
const TextService english;

// The choice services are put together from the members above them, so they must stay last. The
// scratch folder serves as program folder, which keeps the Config.ini of each test apart.
struct Services {
    test::ScratchFolder folder;
    ApplicationSettings settings;
    RecordingMessageService messages;
    ScreenMetrics metrics;
    TextService texts;
    QtTranslations qt_translations;
    LanguageChoiceServices services{
        .settings = settings,
        .texts = texts,
        .program_folder = folder.path(),
        .messages = messages,
        .apply_comm_settings =
            [](const ApplicationSettings&) { return std::optional<std::string>(); },
        .metrics = metrics,
        .qt_translations = qt_translations};
};

// The texts of the Yes and No buttons of the question box the program shows, without their
// access-key marks; the box is answered No.
std::pair<QString, QString> YesNoTextsOfAQuestion() {
    std::pair<QString, QString> texts;
    // Show blocks until the box is answered, so the answer has to be queued before the call. The
    // zero timer fires once the box's own event loop runs, when the box is the active modal
    // widget. Capturing texts by reference works because Show returns only after the click.
    QTimer::singleShot(0, [&texts] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box);
        texts = {box->button(QMessageBox::Yes)->text().remove('&'),
                 box->button(QMessageBox::No)->text().remove('&')};
        box->button(QMessageBox::No)->click();
    });
    QtMessageService service;
    service.Show("Do you want to save the changes you made?", MsgIcon::Question, MsgButtons::YesNo);
    return texts;
}

}  // namespace

class LanguageDialogTest : public QObject {
    Q_OBJECT
private slots:
    void okOnPortugueseStoresTheChoice() {
        Services s;
        // Starts on Polish, so the 900 expected below must come from the choice. The list still
        // has two entries only, English at 0 and Portuguese at 1.
        s.settings.language_offset = 1800;
        QMainWindow window;
        // The title is a text number that the localizing step replaces: "101" becomes "&Arquivo"
        // at offset 900 and "&Plik" at 1800.
        QMenu* file = window.menuBar()->addMenu("101");
        AskLanguageThenLocalize(&window, s.services, [](LanguageDialog& dialog) {
            QCOMPARE(dialog.LanguageList->count(), 2);
            dialog.LanguageList->setCurrentIndex(1);
            dialog.OkButton->click();
        });
        QCOMPARE(s.settings.language_offset, int16_t{900});
        QCOMPARE(s.settings.language_dialog_shown, uint8_t{1});
        QCOMPARE(s.texts.LanguageOffset(), 900);
        QCOMPARE(file->title(), QString("&Arquivo"));
        // Reading into a fresh object shows that the choice reached the file and not just the
        // settings in memory.
        ApplicationSettings stored;
        ReadConfigIni(stored, s.folder.path(), s.messages);
        QCOMPARE(stored.language_offset, int16_t{900});
        QCOMPARE(stored.language_dialog_shown, uint8_t{1});
        QVERIFY(s.messages.messages.empty());
    }

    void closeBoxLeavesEnglishAndAsksAgain() {
        Services s;
        QMainWindow window;
        AskLanguageThenLocalize(&window, s.services, [](LanguageDialog& dialog) {
            // The dialog is shown first because QDialog turns a close into a reject only while it
            // is visible. Portuguese is selected before the close to show that a selection without
            // OK does not count.
            dialog.show();
            dialog.LanguageList->setCurrentIndex(1);
            dialog.close();
        });
        QCOMPARE(s.settings.language_offset, int16_t{0});
        QCOMPARE(s.settings.language_dialog_shown, uint8_t{0});
        ApplicationSettings stored;
        // Set to 900 beforehand, so the 0 found after reading must come from the file.
        stored.language_offset = 900;
        ReadConfigIni(stored, s.folder.path(), s.messages);
        QCOMPARE(stored.language_offset, int16_t{0});
        QCOMPARE(stored.language_dialog_shown, uint8_t{0});

        // Answered before: no dialog, the stored language holds.
        s.settings.language_dialog_shown = 1;
        s.settings.language_offset = 1800;
        s.texts.SetLanguageOffset(1800);
        bool shown = false;
        QMenu* file = window.menuBar()->addMenu("101");
        AskLanguageThenLocalize(&window, s.services, [&](LanguageDialog&) { shown = true; });
        QVERIFY(!shown);
        QCOMPARE(file->title(), QString("&Plik"));
    }

    // After the language step Qt's own buttons speak the run's language, whether it came from
    // Config.ini or from the first-run dialog.
    void qtButtonsFollowTheLanguageOfTheRun_data() {
        QTest::addColumn<bool>("asked");  // the first-run dialog is shown
        QTest::addColumn<int>("stored");  // Config.ini's language when it is not
        QTest::addColumn<int>("chosen");  // the dialog's item, -1 for its close box
        QTest::addColumn<QString>("yes");
        QTest::addColumn<QString>("no");
        QTest::newRow("Config.ini Portuguese")
            << false << 900 << -1 << QString("Sim") << QString("Não");
        QTest::newRow("Config.ini Polish")
            << false << 1800 << -1 << QString("Tak") << QString("Nie");
        QTest::newRow("Config.ini English") << false << 0 << -1 << QString("Yes") << QString("No");
        // Where the dialog is shown the stored language is English, so Portuguese buttons can only
        // follow from the choice made in it.
        QTest::newRow("Portuguese chosen") << true << 0 << 1 << QString("Sim") << QString("Não");
        QTest::newRow("English chosen") << true << 0 << 0 << QString("Yes") << QString("No");
        QTest::newRow("dialog closed") << true << 0 << -1 << QString("Yes") << QString("No");
    }

    void qtButtonsFollowTheLanguageOfTheRun() {
        QFETCH(bool, asked);
        QFETCH(int, stored);
        QFETCH(int, chosen);
        QFETCH(QString, yes);
        QFETCH(QString, no);
        Services s;
        // The flag alone decides whether the dialog appears; when it is 1 the callback below is
        // not run and the stored offset holds.
        s.settings.language_dialog_shown = asked ? 0 : 1;
        s.settings.language_offset = static_cast<int16_t>(stored);
        s.texts.SetLanguageOffset(stored);
        QMainWindow window;
        AskLanguageThenLocalize(&window, s.services, [chosen](LanguageDialog& dialog) {
            dialog.show();
            if (chosen < 0) {
                dialog.close();
                return;
            }
            dialog.LanguageList->setCurrentIndex(chosen);
            dialog.OkButton->click();
        });
        QCOMPARE(YesNoTextsOfAQuestion(), std::make_pair(yes, no));
    }
};

class ModelDialogTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheGridAndAppliesTheChoice() {
        LadderProgram program;
        program.model = 1;
        bool modified = false;
        test::NullModelDialogView view;
        ScreenMetrics m;
        ModelDialog dialog(program, modified, view, view, english, m);
        QCOMPARE(dialog.windowTitle(), QString("Model selection"));
        QCOMPARE(dialog.CancelButton->text(), QString("Ca&ncel"));
        QCOMPARE(dialog.ExtensionModulesFrame->title(), QString("Extension modules"));
        QCOMPARE(dialog.ModelGrid->item(2, 1)->text(), QString(" 12-24  V DC"));
        QCOMPARE(dialog.ModelGrid->item(2, 2)->text(), QString("6 :  12-24  V DC"));
        QCOMPARE(dialog.ModelGrid->item(0, 3)->text(), QString("Analog(/Digital) Inputs"));
        QVERIFY(dialog.ModelGrid->item(1, 0)->font().bold());
        QVERIFY(!dialog.ModelGrid->item(1, 2)->font().bold());
        // Row 0 holds the headings, so a model sits one row below its number: model 1 selects row
        // 2, and row 1 stands for model 0.
        QCOMPARE(dialog.ModelGrid->currentRow(), 2);
        // At 96 dpi a pixel is 15 twips, which makes this column 3240 / 15 = 216 pixels wide.
        QCOMPARE(dialog.ModelGrid->columnWidth(3), TwipsToPixelsRounded(3240));
        dialog.ModuleChecks[1]->click();
        dialog.OkButton->click();
        QCOMPARE(program.ext_modules, (std::array<int16_t, 3>{0, 1, 0}));
        QVERIFY(modified);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void cancelChangesNothingAndEscAppliesLikeOk() {
        LadderProgram program;
        program.model = 1;
        bool modified = false;
        test::NullModelDialogView view;
        ScreenMetrics m;
        {
            // The block destroys the cancelled dialog before the next one is built on the same
            // program. Its module click and its new row must have stayed inside the dialog.
            ModelDialog dialog(program, modified, view, view, english, m);
            dialog.ModuleChecks[0]->click();
            dialog.ModelGrid->setCurrentCell(1, 1);
            dialog.CancelButton->click();
        }
        QCOMPARE(program.model, int16_t{1});
        QCOMPARE(program.ext_modules, (std::array<int16_t, 3>{0, 0, 0}));
        QVERIFY(!modified);
        ModelDialog dialog(program, modified, view, view, english, m);
        dialog.ModelGrid->setCurrentCell(1, 1);
        // A plain QDialog rejects on Esc; this one applies the selected row, so row 1 gives model
        // 0 and sets the modified flag.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(program.model, int16_t{0});
        QVERIFY(modified);
    }
};

class SplashAndAboutTest : public QObject {
    Q_OBJECT
private slots:
    void splashClosesOnItsTimerAndOnAClick() {
        ScreenMetrics m;
        FixedDisplayMetrics display(768, 96, 96);
        QWidget main_window;
        {
            SplashWindow splash(english, m, display, &main_window);
            QCOMPARE(splash.SplashTimer.interval(), 4000);
            QVERIFY(splash.SplashTimer.isActive());
            QCOMPARE(splash.windowTitle(), QString("P-LINK QV"));
            QCOMPARE(splash.VersionLabel->text(), QString::fromStdString(VersionLabelText()));
            // Building the splash puts the wait cursor on the main window, and closing it brings
            // the arrow back.
            QCOMPARE(main_window.cursor().shape(), Qt::WaitCursor);
            QCOMPARE(m.dpi_x, 96);
            splash.show();
            // The handler is called directly to spare the wait; the interval and the running timer
            // were checked above.
            splash.SplashTimer_Timer();  // the 4000 ms tick
            QVERIFY(!splash.isVisible());
            QVERIFY(!splash.SplashTimer.isActive());
            QCOMPARE(main_window.cursor().shape(), Qt::ArrowCursor);
        }
        SplashWindow splash(english, m, display, &main_window);
        splash.show();
        QTest::mouseClick(splash.LogoPicture, Qt::LeftButton);
        QVERIFY(!splash.isVisible());
        QCOMPARE(splash.result(), int(QDialog::Accepted));
    }

    void aboutClosesOnEscAndHidesItsCredits() {
        ScreenMetrics m;
        FixedDisplayMetrics display(768, 96, 96);
        const TextService portuguese(LangPortuguese);
        AboutDialog about(portuguese, m, display, [] { return 0.5; });
        QCOMPARE(about.windowTitle(), QString("Sobre"));
        QCOMPARE(m.screen_scale, 1.0);
        about.show();
        // Only the right button with Shift and no other key opens the credits. The three clicks
        // before the last each break one part of that: no Shift, the wrong button, Ctrl held as
        // well.
        QTest::mouseClick(about.LogoPicture, Qt::RightButton);
        QVERIFY(!about.Credits().visible);
        QTest::mouseClick(about.LogoPicture, Qt::LeftButton, Qt::ShiftModifier);
        QVERIFY(!about.Credits().visible);
        QTest::mouseClick(about.LogoPicture, Qt::RightButton,
                          Qt::ShiftModifier | Qt::ControlModifier);
        QVERIFY(!about.Credits().visible);
        QTest::mouseClick(about.LogoPicture, Qt::RightButton, Qt::ShiftModifier, QPoint(5, 5));
        QVERIFY(about.Credits().visible);
        QVERIFY(about.CreditsLabel->isVisible());
        QVERIFY(about.CreditsTimer.isActive());
        const int top = about.CreditsLabel->y();
        // One tick moves the label up by one pixel. No events are processed between the two
        // readings, so the running timer cannot add a step of its own.
        about.CreditsTimer_Timer();
        QCOMPARE(about.CreditsLabel->y(), top - 1);
        // The same gesture on the credits themselves hides them and stops their timer, while the
        // dialog stays open until Esc.
        QTest::mouseClick(about.CreditsLabel, Qt::RightButton, Qt::ShiftModifier);
        QVERIFY(!about.CreditsLabel->isVisible());
        QVERIFY(!about.CreditsTimer.isActive());
        QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(!about.isVisible());
    }
};

// The three classes run in one program, so they share a single Qt application and whatever is set
// on it.
int main(int argc, char** argv) {
    return plinkqv::test::RunQtTests<LanguageDialogTest, ModelDialogTest, SplashAndAboutTest>(argc,
                                                                                              argv);
}

#include "dialogs_window_test.moc"
