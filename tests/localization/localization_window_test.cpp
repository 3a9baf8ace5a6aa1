#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFontInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

#include "localization/string_table.h"
#include "localization/ui/fit_texts.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/language_dialog.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/window_font.h"

#include "tests/support/qt_test_main.h"

using namespace plinkqv;

namespace {

// The window font at the smallest size and narrowest stretch that a fitted text takes: a text
// in it that does not fit is shortened straight away.
QFont NarrowestFont() {
    QFont font = QApplication::font();
    SetDesignPointSize(font, kSmallestFitPointSize);
    font.setStretch(kNarrowestFitStretch);
    return font;
}

// A main window with a menu bar, a toolbar with a drop-down button, nested frames, a tab widget,
// a list with headers and a picture box, every text an id or a design text.
struct FixtureWindow {
    QMainWindow window;
    QAction *file, *file_new, *separator, *edit_print, *edit_print_short;
    QAction *open_button, *print_button, *plain_button, *drop_short, *drop_params;
    QMenu* print_menu;
    QLabel *label_id, *label_blank_id, *label_suffix, *label_zero, *label_empty, *label_text,
        *label_minus, *label_dash, *label_tooltip;
    QGroupBox* frame;
    QCheckBox* check;
    QLabel* picture;
    QTabWidget* tabs;
    QTreeWidget* list;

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
        label_blank_id = tagged(inner, "  101", "design");
        label_suffix = tagged(inner, "101abc", "design");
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
        tabs->setTabToolTip(1, "4066");
        tabs->setProperty(kTabTagsProperty, QStringList{"4045", "0"});
        list = new QTreeWidget(central);
        list->setColumnCount(2);
        list->setHeaderLabels({"h1", "h2"});
        list->setProperty(kHeaderTagsProperty, QStringList{"4120", "4121"});
    }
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
        QCOMPARE(f.drop_params->text(), QString("Parameters"));
        for (QLabel* label : {f.label_id, f.label_blank_id, f.label_suffix})
            QCOMPARE(label->text(), QString("&File"));
        for (QLabel* label :
             {f.label_zero, f.label_empty, f.label_text, f.label_minus, f.label_dash})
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

class LanguageDialogOnlyTest : public QObject {
    Q_OBJECT
private slots:
    // The dialog reports its choice once, whichever way it closes; it stores nothing itself.
    void reportsTheChoiceOnce() {
        ScreenMetrics m;
        std::vector<LanguageChoice> reported;
        LanguageDialog ok(m, [&](const LanguageChoice& c) { reported.push_back(c); });
        QCOMPARE(ok.LanguageList->count(), 2);
        ok.LanguageList->setCurrentIndex(1);
        ok.OkButton->click();
        ok.done(QDialog::Rejected);
        QCOMPARE(reported.size(), size_t{1});
        QVERIFY(reported[0].ok_pressed);
        QCOMPARE(reported[0].language_offset, int16_t{LangPortuguese});

        LanguageDialog closed(m, [&](const LanguageChoice& c) { reported.push_back(c); });
        closed.show();
        closed.LanguageList->setCurrentIndex(1);
        closed.close();
        QCOMPARE(reported.size(), size_t{2});
        QVERIFY(!reported[1].ok_pressed);
        QCOMPARE(reported[1].language_offset, int16_t{LangEnglish});
    }
};

class RelayoutTest : public QObject {
    Q_OBJECT
private slots:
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
        QCOMPARE(button->width(), TwipsToPixelsRounded(2000));  // inside the frame too
        QCOMPARE(combo->height(), 23);
        ScaleFormToDpi(&window, m);
        QCOMPARE(combo->height(), 23);
        QCOMPARE(window.width(), TwipsToPixelsRounded(6000 / 1.28 / 1.25));
        QCOMPARE(button->width(), TwipsToPixelsRounded(1600));
        QCOMPARE(button->x(), 0);
        RestorePictureBoxScale(picture, m);
        QCOMPARE(picture->size(), QSize(TwipsToPixelsRounded(2560), TwipsToPixelsRounded(1920)));
        QCOMPARE(picture->pos(), QPoint(TwipsToPixelsRounded(1536), TwipsToPixelsRounded(1536)));

        // A widget that other code moved since is read from its pixels.
        button->setGeometry(0, 0, 60, 30);
        ScaleFormToDpi(&window, m);
        QCOMPARE(button->width(), 48);
    }
};

class TextFitTest : public QObject {
    Q_OBJECT
private slots:
    // The windows' font is 8-point Arial, drawn in its metric twin, as are the fonts that name
    // Arial or the older MS Sans Serif themselves.
    void theWindowFontIsArialsMetricTwin() {
        QCOMPARE(QApplication::font().family(), QString("Arial"));
        QCOMPARE(QApplication::font().pointSize(), 8);
        for (const char* family : {"Arial", "MS Sans Serif"})
            QCOMPARE(QFontInfo(QFont(family, 8)).family(), QString("Liberation Sans"));
        QCOMPARE(QFontInfo(QApplication::font()).family(), QString("Liberation Sans"));
    }

    // A label with free room to its right widens to its text; one with a neighbour stops short
    // of it and shortens its text, whole in the tooltip; a button in a frame stops at the frame
    // and keeps its mnemonic.
    void widensIntoFreeRoomElseShortens() {
        QWidget window;
        window.resize(400, 200);
        const QString free_text = "A caption much longer than its box";
        auto* free = new QLabel(free_text, &window);
        free->setGeometry(10, 10, 60, 16);
        const QString blocked_text = "Another caption longer than its box";
        auto* blocked = new QLabel(blocked_text, &window);
        blocked->setGeometry(10, 40, 60, 16);
        blocked->setToolTip("own tip");
        auto* neighbour = new QLineEdit(&window);
        neighbour->setGeometry(100, 38, 80, 20);
        auto* frame = new QGroupBox(&window);
        frame->setGeometry(200, 80, 150, 60);
        auto* button =
            new QPushButton("&Transfer System Clock to the device, then read it back again", frame);
        button->setGeometry(10, 20, 60, 25);
        auto* fitting = new QLabel("Short", &window);
        fitting->setGeometry(10, 150, 100, 16);
        FitTextsToControls(&window);

        QCOMPARE(free->text(), free_text);
        QCOMPARE(free->geometry(),
                 QRect(10, 10, free->fontMetrics().horizontalAdvance(free_text), 16));
        QVERIFY(free->toolTip().isEmpty());
        QVERIFY(!FontShrunk(free));
        QVERIFY(!FontShrunk(fitting));

        QCOMPARE(blocked->geometry(), QRect(10, 40, 100 - 2 - 10, 16));
        QVERIFY(blocked->text().endsWith(kEllipsis));
        QVERIFY(blocked_text.startsWith(blocked->text().chopped(1)));
        QVERIFY(blocked->fontMetrics().horizontalAdvance(blocked->text()) <= blocked->width());
        QCOMPARE(blocked->toolTip(), blocked_text + "\nown tip");
        QCOMPARE(FullText(blocked), blocked_text);
        QVERIFY(FontShrunk(blocked));  // shortened in the narrowest font

        QCOMPARE(button->geometry(), QRect(10, 20, 150 - 3 - 10, 25));
        QVERIFY(button->text().startsWith("&Transfer"));
        QVERIFY(button->text().endsWith(kEllipsis));
        QCOMPARE(button->toolTip(),
                 QString("Transfer System Clock to the device, then read it back again"));
        QCOMPARE(fitting->geometry(), QRect(10, 150, 100, 16));

        // A new caption is fitted anew: a short one shows whole with the control's own tooltip.
        SetFittedText(blocked, "Fits");
        QCOMPARE(blocked->text(), QString("Fits"));
        QCOMPARE(blocked->toolTip(), QString("own tip"));
        QCOMPARE(FullText(blocked), QString("Fits"));
        SetFittedText(blocked, blocked_text);
        QVERIFY(blocked->text().endsWith(kEllipsis));
        QCOMPARE(blocked->toolTip(), blocked_text + "\nown tip");
    }

    // A word-wrapped label counts its lines: it widens until its lines fit its height, and where
    // the room ends (in the narrowest font) its last line that fits ends in "…".
    void wrappedLabelsFitTheirHeight() {
        QWidget window;
        window.resize(300, 200);
        window.setFont(NarrowestFont());
        const QString text = "one two three four five six seven eight nine ten";
        auto* widening = new QLabel(text, &window);
        widening->setWordWrap(true);
        const int two_lines =
            widening->fontMetrics().height() + widening->fontMetrics().lineSpacing();
        widening->setGeometry(10, 10, 60, two_lines);
        auto* cut = new QLabel(text, &window);
        cut->setWordWrap(true);
        cut->setGeometry(10, 100, 60, two_lines);
        auto* neighbour = new QPushButton(&window);
        neighbour->setGeometry(80, 100, 50, 20);
        FitTextsToControls(&window);

        const QFontMetrics metrics = widening->fontMetrics();
        auto wrapped_height = [&](int width) {
            return metrics.boundingRect(QRect(0, 0, width, 1000), Qt::TextWordWrap, text).height();
        };
        QVERIFY(widening->width() > 60 && widening->width() < 288);
        QVERIFY(wrapped_height(widening->width()) <= two_lines);
        QVERIFY(wrapped_height(widening->width() - 1) > two_lines);  // no wider than needed
        QCOMPARE(widening->text(), text);

        QCOMPARE(cut->width(), 80 - 2 - 10);
        const QStringList lines = cut->text().split(u'\n');
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines[1].endsWith(kEllipsis));
        for (const QString& line : lines) QVERIFY(metrics.horizontalAdvance(line) <= cut->width());
        QCOMPARE(cut->toolTip(), text);
    }

    // A label or button too narrow for its caption, with no room to widen, takes the first
    // smaller size of its font that holds it, down to 7 points, then narrower stretches of 7
    // points; only a caption that not even the narrowest holds is shortened. A new caption that
    // fits gives the control its own font back.
    void takesASmallerFontBeforeShortening_data() {
        // The room: 1 pixel less than the caption's width in the control's own font (1), at 7
        // points (2), in the narrowest font (3). A bold control has its own font, the others
        // take their window's.
        QTest::addColumn<bool>("button");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("room");
        QTest::addRow("label, a smaller size") << false << false << 1;
        QTest::addRow("button, a smaller size") << true << false << 1;
        QTest::addRow("bold label, a smaller size") << false << true << 1;
        QTest::addRow("label, condensed") << false << false << 2;
        QTest::addRow("button, condensed") << true << false << 2;
        QTest::addRow("label, shortened") << false << false << 3;
        QTest::addRow("button, shortened") << true << false << 3;
    }
    void takesASmallerFontBeforeShortening() {
        QFETCH(bool, button);
        QFETCH(bool, bold);
        QFETCH(int, room);
        QWidget window;
        window.resize(400, 100);
        const QString caption = "&Remove password";
        const QString shown = "Remove password";
        QWidget* control = button ? static_cast<QWidget*>(new QPushButton(caption, &window))
                                  : new QLabel(shown, &window);
        if (bold) control->setFont(DesignFont("Arial", 8.25, QFont::Bold));
        const QFont own = control->font();
        const bool own_set = control->testAttribute(Qt::WA_SetFont);
        QFont seven = own;
        SetDesignPointSize(seven, kSmallestFitPointSize);
        QFont narrowest = seven;
        narrowest.setStretch(kNarrowestFitStretch);
        const int widths[] = {QFontMetrics(own).horizontalAdvance(shown),
                              QFontMetrics(seven).horizontalAdvance(shown),
                              QFontMetrics(narrowest).horizontalAdvance(shown)};
        QVERIFY(widths[0] > widths[1] && widths[1] > widths[2]);
        const int room_width = widths[room - 1] - 1;
        control->setGeometry(10, 10, 200, 23);
        const int fixed = control->width() - TextRoom(control).width();  // bevel and margins
        control->setGeometry(10, 10, room_width + fixed, 23);
        auto* neighbour = new QLineEdit(&window);  // no room to widen into
        neighbour->setGeometry(10 + room_width + fixed + 2, 10, 80, 23);
        FitTextsToControls(&window);

        QCOMPARE(control->width(), room_width + fixed);
        QVERIFY(FontShrunk(control));
        const QFont font = control->font();
        QVERIFY(DesignPointSize(font) < DesignPointSize(own));
        QVERIFY(DesignPointSize(font) >= DesignPointSize(seven));  // 7 points as Qt rounds them
        QCOMPARE(font.bold(), own.bold());
        QCOMPARE(font.family(), own.family());
        const bool condensed = font.stretch() > 0 && font.stretch() < QFont::Unstretched;
        QCOMPARE(condensed, room >= 2);
        // The first that holds it: the step before it, where it was not the own font, does not
        // (sizes a quarter point apart may come out the same in Qt's whole pixels).
        QFont step_before = font;
        if (condensed) {
            QVERIFY(font.stretch() >= kNarrowestFitStretch);
            QCOMPARE(DesignPointSize(font), DesignPointSize(seven));
            step_before.setStretch(font.stretch() + 5);
        } else {
            for (double points = DesignPointSize(font) + 0.25;
                 step_before == font && points <= DesignPointSize(own) + 1e-6; points += 0.25)
                SetDesignPointSize(step_before, points);
        }
        if (room < 3 && step_before != font && step_before != own)
            QVERIFY(QFontMetrics(step_before).horizontalAdvance(shown) > room_width);
        const QString text = button ? static_cast<QPushButton*>(control)->text()
                                    : static_cast<QLabel*>(control)->text();
        QString drawn = text;
        if (button) drawn.remove(u'&');
        QVERIFY(QFontMetrics(font).horizontalAdvance(drawn) <= TextRoom(control).width());
        if (room < 3) {
            QCOMPARE(text, button ? caption : shown);
            QVERIFY(control->toolTip().isEmpty());
        } else {
            QCOMPARE(font.stretch(), int(kNarrowestFitStretch));
            QVERIFY(text.endsWith(kEllipsis));
            if (button) QVERIFY(text.startsWith(u'&'));
            QCOMPARE(control->toolTip(), shown);
        }
        QCOMPARE(FullText(control), button ? caption : shown);

        SetFittedText(control, "Ok");
        QVERIFY(!FontShrunk(control));
        QCOMPARE(control->font(), own);
        QCOMPARE(control->testAttribute(Qt::WA_SetFont), own_set);
        QVERIFY(control->toolTip().isEmpty());
    }

    // A header section as wide as HeaderSectionWidth gives shows its text inside the room the
    // style draws it in, clear of the section's edges by the header's margins; a pixel less does
    // not hold it.
    void headerSectionsHoldTheirTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("bold");
        QTest::addRow("a letter") << "T" << false;
        QTest::addRow("a word") << "Zablokowany" << false;
        QTest::addRow("two words, bold") << "Preset desligado" << true;
    }
    void headerSectionsHoldTheirTexts() {
        QFETCH(QString, text);
        QFETCH(bool, bold);
        QTableWidget grid(1, 2);
        grid.setFont(DesignFont("MS Sans Serif", 8.25, bold ? QFont::Bold : -1));
        grid.setHorizontalHeaderLabels({text, "next"});
        QHeaderView* header = grid.horizontalHeader();
        header->setMinimumSectionSize(1);
        const int needed = header->fontMetrics().horizontalAdvance(text);
        const int width = HeaderSectionWidth(header, text);
        header->resizeSection(0, width);
        const QRect room = HeaderTextRoom(header, 0);
        QVERIFY(room.left() > 0);
        QVERIFY(room.right() < width - 1);
        QCOMPARE(room.width(), needed);
        header->resizeSection(0, width - 1);
        QVERIFY(HeaderTextRoom(header, 0).width() < needed);
        QVERIFY(HeaderTextRoom(header, 2).isNull());  // no such section
    }

    // Controls placed by a layout and controls of another window are left as they are.
    void leavesLayoutsAndOtherWindowsAlone() {
        QWidget window;
        window.resize(300, 100);
        const QString text = "A caption much longer than its box";
        auto* row = new QWidget(&window);
        row->setGeometry(0, 0, 300, 40);
        auto* laid_out = new QLabel(text);
        auto* layout = new QHBoxLayout(row);
        layout->addWidget(laid_out);
        auto* dialog = new QDialog(&window);
        auto* other = new QLabel(text, dialog);
        other->setGeometry(10, 10, 40, 16);
        FitTextsToControls(&window);
        QCOMPARE(laid_out->text(), text);
        QCOMPARE(other->text(), text);
        QCOMPARE(other->width(), 40);
    }
};

int main(int argc, char** argv) {
    return plinkqv::test::RunQtTests<LocalizeFormTest, LanguageDialogOnlyTest, RelayoutTest,
                                     TextFitTest>(argc, argv);
}

#include "localization_window_test.moc"
