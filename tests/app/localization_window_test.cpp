/*
 * Checks translation, screen fitting and dialogs on real widgets: hand-built windows and the
 * program's own forms are translated, scaled, clicked and closed, and the tests read back what the
 * widgets show and what reached the settings or the document. The fixture windows carry string ids
 * as texts, tooltips or properties, and the expected words come from the string table. Dialogs
 * that would wait for a user are driven by callbacks or direct clicks, so no test runs an event
 * loop. The five test classes run one after another under a single application object.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "app/about_form.h"
#include "app/config_form.h"
#include "app/form_relayout.h"
#include "app/frm_select_language.h"
#include "app/localize_form.h"
#include "app/opening_form.h"
#include "app/program_version.h"
#include "app/string_table.h"
#include "platform/recording_message_service.h"
#include "platform/text_files.h"
#include "tests/support/test_support.h"

using namespace plinkqv;

namespace {

// A main window with a menu bar, a toolbar with a drop-down button, nested frames, a tab widget,
// a list with headers and a picture box, every text an id or a design text.
struct FixtureWindow {
    // The widgets below hang from this window through Qt's parent links, so destroying it deletes
    // them; the plain pointers own nothing and are valid only as long as the fixture.
    QMainWindow window;
    QAction *file, *file_new, *separator, *edit_print, *edit_print_short;
    QAction *open_button, *print_button, *plain_button, *drop_short, *drop_params;
    QMenu* print_menu;
    QLabel *label_id, *label_blank_id, *label_suffix, *label_zero, *label_empty, *label_text, *label_minus,
        *label_dash, *label_tooltip;
    QGroupBox* frame;
    QCheckBox* check;
    QLabel* picture;
    QTabWidget* tabs;
    QTreeWidget* list;

    // Ids are placed in the ways the translator must recognise: as the text itself (menus), in the
    // tag property (labels, frame, check box), as the tooltip (toolbar, picture box, second tab),
    // and as lists with one entry per tab or column.
    FixtureWindow() {
        window.setProperty("tag", "4042");
        window.setWindowTitle("design");
        file = window.menuBar()->addMenu("101")->menuAction();
        file_new = file->menu()->addAction("102");
        separator = file->menu()->addSeparator();
        QMenu* print = file->menu()->addMenu("4200");
        edit_print = print->menuAction();
        edit_print_short = print->addAction("4201");

        QToolBar* bar = window.addToolBar("toolbarMain");
        bar->setObjectName("toolbarMain");
        open_button = bar->addAction("open");
        open_button->setToolTip("2001");
        open_button->setProperty("tag", "2001");
        print_menu = new QMenu(&window);
        drop_short = print_menu->addAction("Program In Short");
        drop_short->setProperty("tag", "4201");
        drop_params = print_menu->addAction("Parameters");
        drop_params->setProperty("tag", "4144");
        print_button = bar->addAction("print");
        print_button->setToolTip("4200");
        print_button->setProperty("tag", "4200");
        if (auto* tool = qobject_cast<QToolButton*>(bar->widgetForAction(print_button))) {
            tool->setMenu(print_menu);
            tool->setPopupMode(QToolButton::MenuButtonPopup);
        }
        plain_button = bar->addAction("delete");
        plain_button->setToolTip("Delete");

        auto* central = new QWidget(&window);
        window.setCentralWidget(central);
        frame = new QGroupBox("design frame", central);
        frame->setProperty("tag", "4044");
        auto* inner = new QFrame(frame);
        auto tagged = [&](QWidget* parent, const char* tag, const char* design) {
            auto* label = new QLabel(design, parent);
            label->setProperty("tag", tag);
            return label;
        };
        label_id = tagged(inner, "101", "design");
        // Blanks before the number and letters after it are ignored: this tag and the next both
        // read as 101, which is "&File" in English.
        label_blank_id = tagged(inner, "  101", "design");
        label_suffix = tagged(inner, "101abc", "design");
        // From here to the dash the tags give no id: zero, empty, a word, a negative number and a
        // lone sign leave the design text standing.
        label_zero = tagged(inner, "0", "design");
        label_empty = tagged(inner, "", "design");
        label_text = tagged(inner, "abc", "design");
        label_minus = tagged(inner, "-5", "design");
        label_dash = tagged(inner, "-", "design");
        label_tooltip = new QLabel("Inputs", inner);
        label_tooltip->setToolTip("Shows the inputs");
        check = new QCheckBox("design", inner);
        check->setProperty("tag", "4040");
        picture = new QLabel(inner);
        picture->setProperty(kControlKindProperty, "PictureBox");
        picture->setToolTip("4191");

        tabs = new QTabWidget(central);
        tabs->addTab(new QWidget, "tab 1");
        tabs->addTab(new QWidget, "tab 2");
        // Text and tooltip of a tab are looked up separately: the second tab has tag 0 and keeps
        // "tab 2", yet its tooltip id 4066 becomes "Timers".
        tabs->setTabToolTip(1, "4066");
        tabs->setProperty(kTabTagsProperty, QStringList{"4045", "0"});
        list = new QTreeWidget(central);
        list->setColumnCount(2);
        list->setHeaderLabels({"h1", "h2"});
        list->setProperty(kHeaderTagsProperty, QStringList{"4120", "4121"});
    }
};

// Members are built in the order written, so the folder, settings and message recorder exist
// before the bundle that is given them. Moving services up would hand it objects not yet
// constructed.
struct Services {
    test::ScratchFolder folder;
    ApplicationSettings settings;
    RecordingMessageService messages;
    ScreenMetrics metrics;
    LanguageChoiceServices services{settings, folder.path(), messages,
                                    [](const ApplicationSettings&) { return std::optional<std::string>(); },
                                    metrics};
};

}  // namespace

class LocalizeFormTest : public QObject {
    Q_OBJECT
private slots:
    void replacesIdsAndKeepsDesignTexts() {
        FixtureWindow f;
        LocalizeForm(&f.window, LangEnglish);
        QCOMPARE(f.window.windowTitle(), QString("P-LINK QV"));
        QCOMPARE(f.file->text(), QString("&File"));
        QCOMPARE(f.file_new->text(), QString("&New"));
        QVERIFY(f.separator->text().isEmpty());
        QCOMPARE(f.edit_print->text(), QString("&Print"));
        QCOMPARE(f.edit_print_short->text(), QString("Program In &Short"));
        QCOMPARE(f.open_button->toolTip(), QString("&Open"));
        QCOMPARE(f.print_button->toolTip(), QString("&Print"));
        QCOMPARE(f.plain_button->toolTip(), QString("Delete"));
        QCOMPARE(f.drop_short->text(), QString("Program In &Short"));
        // English string 4144 equals the design text; the Portuguese test below is the one that
        // shows the lookup.
        QCOMPARE(f.drop_params->text(), QString("Parameters"));
        for (QLabel* label : {f.label_id, f.label_blank_id, f.label_suffix}) QCOMPARE(label->text(), QString("&File"));
        for (QLabel* label : {f.label_zero, f.label_empty, f.label_text, f.label_minus, f.label_dash})
            QCOMPARE(label->text(), QString("design"));
        QCOMPARE(f.label_tooltip->toolTip(), QString("Shows the inputs"));
        QCOMPARE(f.frame->title(), QString("Extension modules"));
        QCOMPARE(f.check->text(), QString("Comments"));
        QCOMPARE(f.picture->toolTip(), QString("Main Unit"));
        QCOMPARE(f.tabs->tabText(0), QString("Counters"));
        QCOMPARE(f.tabs->tabText(1), QString("tab 2"));
        QCOMPARE(f.tabs->tabToolTip(1), QString("Timers"));
        QCOMPARE(f.list->headerItem()->text(0), QString("Location"));
        QCOMPARE(f.list->headerItem()->text(1), QString("Description"));
    }

    void followsTheLanguageOffset() {
        // Each language gets a new window, because translating overwrites the id: after the first
        // pass the File menu reads "&Arquivo" and no longer "101".
        FixtureWindow pt;
        LocalizeForm(&pt.window, LangPortuguese);
        QCOMPARE(pt.file->text(), QString("&Arquivo"));
        QCOMPARE(pt.drop_params->text(), QString::fromUtf8("Parâmetros"));
        FixtureWindow pl;
        LocalizeForm(&pl.window, LangPolish);
        QCOMPARE(pl.file->text(), QString("&Plik"));
        QCOMPARE(pl.open_button->toolTip(), QString::fromUtf8("&Otwórz"));
    }
};

class LanguageDialogTest : public QObject {
    Q_OBJECT
private slots:
    void okOnPortugueseStoresTheChoice() {
        Services s;
        // Starting from Polish (1800), the 900 checked below can come only from the answer in the
        // dialog, not from a value left alone.
        s.settings.gintLanguageOffset = 1800;
        QMainWindow window;
        QMenu* file = window.menuBar()->addMenu("101");
        // The callback takes the place of the modal loop: it gets the dialog ready built and must
        // give the answer before it returns. The window is translated afterwards, in the language
        // just chosen.
        AskLanguageThenLocalize(&window, s.services, [](frmSelectLanguage& dialog) {
            QCOMPARE(dialog.cmbLanguage->count(), 2);
            dialog.cmbLanguage->setCurrentIndex(1);
            dialog.cmdOK->click();
        });
        QCOMPARE(s.settings.gintLanguageOffset, int16_t{900});
        QCOMPARE(s.settings.gbytLanguageDlgShown, uint8_t{1});
        QCOMPARE(file->title(), QString("&Arquivo"));
        // A second settings object filled from the scratch folder shows that the choice reached
        // Config.ini and not just memory.
        ApplicationSettings stored;
        ReadConfigIni(stored, s.folder.path(), s.messages);
        QCOMPARE(stored.gintLanguageOffset, int16_t{900});
        QCOMPARE(stored.gbytLanguageDlgShown, uint8_t{1});
        QVERIFY(s.messages.messages.empty());
    }

    void closeBoxLeavesEnglishAndAsksAgain() {
        Services s;
        QMainWindow window;
        AskLanguageThenLocalize(&window, s.services, [](frmSelectLanguage& dialog) {
            dialog.show();
            // Portuguese is selected but not confirmed. Closing the dialog drops the selection,
            // stores English (0) and leaves the shown mark at 0, so the question stays open.
            dialog.cmbLanguage->setCurrentIndex(1);
            dialog.close();
        });
        QCOMPARE(s.settings.gintLanguageOffset, int16_t{0});
        QCOMPARE(s.settings.gbytLanguageDlgShown, uint8_t{0});
        ApplicationSettings stored;
        // Preset to another language so that the 0 below has to be read from the file.
        stored.gintLanguageOffset = 900;
        ReadConfigIni(stored, s.folder.path(), s.messages);
        QCOMPARE(stored.gintLanguageOffset, int16_t{0});
        QCOMPARE(stored.gbytLanguageDlgShown, uint8_t{0});

        // Answered before: no dialog, the stored language holds.
        s.settings.gbytLanguageDlgShown = 1;
        s.settings.gintLanguageOffset = 1800;
        bool shown = false;
        // Added only now, after the first translation, so its text is still the id 101 when the
        // second call runs.
        QMenu* file = window.menuBar()->addMenu("101");
        AskLanguageThenLocalize(&window, s.services, [&](frmSelectLanguage&) { shown = true; });
        QVERIFY(!shown);
        QCOMPARE(file->title(), QString("&Plik"));
    }
};

class RelayoutTest : public QObject {
    Q_OBJECT
private slots:
    // PlaceTwips takes twips, 15 to the pixel. The screen factor is 768 / 600 = 1.28 and the DPI
    // factor 120 / 96 = 1.25; each pass divides by its factor, so the 2560-twip button goes to
    // 2000 and then to 1600.
    void walkerScalesByKind() {
        QWidget window;
        window.setGeometry(100, 100, 400, 200);
        auto* frame = new QGroupBox(&window);
        PlaceTwips(frame, 1280, 1280, 3840, 1920);
        auto* button = new QPushButton(frame);
        PlaceTwips(button, 0, 0, 2560, 480);  // 170.67 pixels: the steps must not round in between
        auto* combo = new QComboBox(&window);
        combo->setGeometry(10, 10, 100, 23);
        auto* picture = new QLabel(&window);
        picture->setProperty(kControlKindProperty, "PictureBox");
        PlaceTwips(picture, 1920, 1920, 2560, 1920);
        ScreenMetrics m;
        MeasureScreenScale(m, FixedDisplayMetrics(600, 120, 120));
        MeasureDpi(m, FixedDisplayMetrics(600, 120, 120));
        ScaleFormToScreen(&window, m);
        // 2000 twips are 133.33 pixels. Starting from the rounded 171 pixels would give 171 / 1.28
        // = 133.6 and so 134, which this check would catch.
        QCOMPARE(button->width(), TwipsToPixelsRounded(2000));  // inside the frame too
        QCOMPARE(combo->height(), 23);
        ScaleFormToDpi(&window, m);
        QCOMPARE(combo->height(), 23);
        // The 400 pixels are 6000 twips; divided by 1.28 and 1.25 they make 3750, or 250 pixels.
        QCOMPARE(window.width(), TwipsToPixelsRounded(6000 / 1.28 / 1.25));
        QCOMPARE(button->width(), TwipsToPixelsRounded(1600));
        QCOMPARE(button->x(), 0);
        RestorePictureBoxScale(picture, m);
        // The size returns fully to the design, but the position keeps the DPI step: 1920 / 1.25 =
        // 1536 twips.
        QCOMPARE(picture->size(), QSize(TwipsToPixelsRounded(2560), TwipsToPixelsRounded(1920)));
        QCOMPARE(picture->pos(), QPoint(TwipsToPixelsRounded(1536), TwipsToPixelsRounded(1536)));

        // A widget that other code moved since is read from its pixels.
        button->setGeometry(0, 0, 60, 30);
        ScaleFormToDpi(&window, m);
        // 60 / 1.25 = 48. Had the remembered 1600 twips been used, the result would be 1280 twips,
        // about 85 pixels.
        QCOMPARE(button->width(), 48);
    }
};

class ModelDialogTest : public QObject {
    Q_OBJECT
private slots:
    void showsTheGridAndAppliesTheChoice() {
        LadderProgram program;
        // Models count from 0 and the grid's first row holds headings, so model 1 is row 2, the
        // row expected to be current below.
        program.gintModel = 1;
        bool modified = false;
        ModelDialogView view;
        ScreenMetrics m;
        config_form dialog(program, modified, view, LangEnglish, m);
        QCOMPARE(dialog.windowTitle(), QString("Model selection"));
        QCOMPARE(dialog.Command2->text(), QString("Ca&ncel"));
        QCOMPARE(dialog.Frame2->title(), QString("Extension modules"));
        QCOMPARE(dialog.gd1->item(2, 1)->text(), QString(" 12-24  V DC"));
        QCOMPARE(dialog.gd1->item(2, 2)->text(), QString("6 :  12-24  V DC"));
        QCOMPARE(dialog.gd1->item(0, 3)->text(), QString("Analog(/Digital) Inputs"));
        QVERIFY(dialog.gd1->item(1, 0)->font().bold());
        QVERIFY(!dialog.gd1->item(1, 2)->font().bold());
        QCOMPARE(dialog.gd1->currentRow(), 2);
        QCOMPARE(dialog.gd1->columnWidth(3), TwipsToPixelsRounded(3240));
        // Ticking the second box and confirming sets the second of the three module entries to 1.
        // The change also has to raise the modified flag, which belongs to the caller.
        dialog.Check1[1]->click();
        dialog.Command1->click();
        QCOMPARE(program.gintExtModules, (std::array<int16_t, 3>{0, 1, 0}));
        QVERIFY(modified);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void cancelChangesNothingAndEscAppliesLikeOk() {
        LadderProgram program;
        program.gintModel = 1;
        bool modified = false;
        ModelDialogView view;
        ScreenMetrics m;
        {
            config_form dialog(program, modified, view, LangEnglish, m);
            // A module and another model are both chosen before Cancel, so the checks below cover
            // the two of them.
            dialog.Check1[0]->click();
            dialog.gd1->setCurrentCell(1, 1);
            dialog.Command2->click();
        }
        QCOMPARE(program.gintModel, int16_t{1});
        QCOMPARE(program.gintExtModules, (std::array<int16_t, 3>{0, 0, 0}));
        QVERIFY(!modified);
        config_form dialog(program, modified, view, LangEnglish, m);
        dialog.gd1->setCurrentCell(1, 1);
        // QDialog by default rejects on Escape; this dialog takes the key as OK, so row 1 is
        // stored as model 0.
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(program.gintModel, int16_t{0});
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
            // Building the splash already starts its timer, puts the wait cursor on the main
            // window and fills the DPI into the metrics; closing it brings the arrow back.
            opening_form splash(LangEnglish, m, display, &main_window);
            QCOMPARE(splash.SplashTimer.interval(), 4000);
            QVERIFY(splash.SplashTimer.isActive());
            QCOMPARE(splash.windowTitle(), QString("P-LINK QV"));
            QCOMPARE(splash.lblVersion->text(), QString::fromStdString(VersionLabelText()));
            QCOMPARE(main_window.cursor().shape(), Qt::WaitCursor);
            QCOMPARE(m.glngLogPixelsX, 96);
            splash.show();
            splash.SplashTimer_Timer();  // the 4000 ms tick
            QVERIFY(!splash.isVisible());
            QVERIFY(!splash.SplashTimer.isActive());
            QCOMPARE(main_window.cursor().shape(), Qt::ArrowCursor);
        }
        opening_form splash(LangEnglish, m, display, &main_window);
        splash.show();
        QTest::mouseClick(splash.Picture1, Qt::LeftButton);
        QVERIFY(!splash.isVisible());
        QCOMPARE(splash.result(), int(QDialog::Accepted));
    }

    void aboutClosesOnEscAndHidesItsCredits() {
        ScreenMetrics m;
        FixedDisplayMetrics display(768, 96, 96);
        about_form about(LangPortuguese, m, display, [] { return 0.5; });
        QCOMPARE(about.windowTitle(), QString("Sobre"));
        QCOMPARE(m.gvarScreenScale, 1.0);
        about.show();
        // The credits want the right button with Shift and no other modifier. This click and the
        // next two each break one condition: no Shift, the left button, Control held as well.
        QTest::mouseClick(about.Picture1, Qt::RightButton);
        QVERIFY(!about.Credits().visible);
        QTest::mouseClick(about.Picture1, Qt::LeftButton, Qt::ShiftModifier);
        QVERIFY(!about.Credits().visible);
        QTest::mouseClick(about.Picture1, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
        QVERIFY(!about.Credits().visible);
        QTest::mouseClick(about.Picture1, Qt::RightButton, Qt::ShiftModifier, QPoint(5, 5));
        QVERIFY(about.Credits().visible);
        QVERIFY(about.lblEsterEgg->isVisible());
        QVERIFY(about.tmrEsterEgg.isActive());
        const int top = about.lblEsterEgg->y();
        about.tmrEsterEgg_Timer();
        QCOMPARE(about.lblEsterEgg->y(), top - 1);
        // The same click on the credits text hides them again and stops their timer, leaving the
        // dialog itself open for the Escape below.
        QTest::mouseClick(about.lblEsterEgg, Qt::RightButton, Qt::ShiftModifier);
        QVERIFY(!about.lblEsterEgg->isVisible());
        QVERIFY(!about.tmrEsterEgg.isActive());
        QTest::keyClick(&about, Qt::Key_Escape);
        QVERIFY(!about.isVisible());
    }
};

// QTEST_MAIN runs a single test class, so five need a main of their own. The application object
// comes first, because no widget may be created without it; each test object lives in its own
// block and is gone before the next starts.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failed = 0;
    {
        LocalizeFormTest t;
        // qExec returns the number of failed tests; adding them up lets the later classes run even
        // after a failure.
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        LanguageDialogTest t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        RelayoutTest t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        ModelDialogTest t;
        failed += QTest::qExec(&t, argc, argv);
    }
    {
        SplashAndAboutTest t;
        failed += QTest::qExec(&t, argc, argv);
    }
    // Reduced to 0 or 1 because POSIX systems keep only the low eight bits of an exit status: a
    // sum of 256 would look like success.
    return failed == 0 ? 0 : 1;
}

#include "localization_window_test.moc"
