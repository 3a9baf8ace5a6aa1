// Every window and dialog of the started program, in English, Portuguese and Polish, as a person
// opens it on the display the test runs on (a 1600 x 1000 screen at 96, 120 and 144 DPI, one
// process each): every window has its 96-DPI size in device pixels, and no label, button, check
// box or option button cuts its text. A text fits when each of its lines is no wider than the
// room its control draws it in (a word-wrapped label: when its wrapped lines also fit the
// height); a text shortened with "…" fits when its tooltip holds it whole, and in English no
// caption is shortened at all. No grid's header text runs past its section, nor a cell's text
// past its room in a grid without a header row (whose fixed rows are cells). On the 96-DPI
// display, moreover, every header section shows its text within the header's margins, and a
// caption keeps its own font and 3 px inside its push button's bevel or before the next control
// on its line, in Portuguese and Polish wherever English does; the captions that the fitting
// still shrinks are listed. The windows that the program places lie inside the screen, a stored
// placement larger than it too, and those it centres are centred. In English every window is
// also held against its sheet from the run at 96 DPI (display_sheet.h): each widget in its
// 96-DPI place and size in device pixels, and the grabs of the main window, Timers, Counters, the
// device simulator, the Simulate IO panel and the device screen as at 96 DPI.
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include "app/ui/main_window.h"
#include "blocks/ui/soft_text_editor_window.h"
#include "editor/ui/find_dialog.h"
#include "link/ui/communication_error_dialog.h"
#include "link/ui/transfer_dialog.h"
#include "localization/string_table.h"
#include "localization/ui/fit_texts.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/window_font.h"
#include "platform/ui/qt_settings_store.h"
#include "printing/ui/all_comments_dialog.h"
#include "simulation/ui/device_screen_form.h"
#include "simulation/ui/device_simulator_window.h"
#include "simulation/ui/io_panel_window.h"
#include "simulation/ui/run_parameters_window.h"
#include "tests/app/display_sheet.h"
#include "tests/app/editor_session.h"
#include "tests/support/device_service_rig.h"
#include "tests/support/ladder_rungs.h"
#include "tests/support/qt_test_main.h"

namespace plinkqv::test {
namespace {

// The caption as drawn: "&" marks the mnemonic and "&&" stands for "&".
QString WithoutMnemonic(const QString& caption) {
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}

// The caption as a label or button draws it: a button and a label with a buddy take "&" as the
// mnemonic mark.
QString ShownCaption(const QWidget* control) {
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->buddy() ? WithoutMnemonic(label->text()) : label->text();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return WithoutMnemonic(button->text());
    return {};
}

// "name "text" (room px)" when the control's text does not fit its room.
std::optional<QString> Misfit(const QWidget* control) {
    const QRect room = TextRoom(control);
    if (room.isNull()) return std::nullopt;  // not a label or button
    auto* label = qobject_cast<const QLabel*>(control);
    const QString text = ShownCaption(control);
    if (text.isEmpty()) return std::nullopt;
    const qsizetype cut = text.indexOf(kEllipsis);
    if (cut >= 0 && !control->toolTip().startsWith(text.left(cut))) return std::nullopt;
    const QFontMetrics metrics = control->fontMetrics();
    bool fits = true;
    if (label && label->wordWrap()) {
        const QRect wrapped =
            metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, text);
        fits = wrapped.width() <= room.width() && wrapped.height() <= room.height();
    } else {
        for (const QString& line : text.split(u'\n'))
            fits = fits && metrics.horizontalAdvance(line) <= room.width();
    }
    if (fits) return std::nullopt;
    return QString("%1 \"%2\" (%3 px)").arg(control->objectName(), text).arg(room.width());
}

// "name "shown" for "whole"" when a control shows its caption shortened with "…".
std::optional<QString> Shortening(const QWidget* control) {
    QString shown;
    if (auto* label = qobject_cast<const QLabel*>(control))
        shown = label->text();
    else if (auto* button = qobject_cast<const QAbstractButton*>(control))
        shown = button->text();
    else if (auto* frame = qobject_cast<const QGroupBox*>(control))
        shown = frame->title();
    if (!shown.contains(kEllipsis)) return std::nullopt;
    return QString("%1 \"%2\" for \"%3\"").arg(control->objectName(), shown, FullText(control));
}

// "name "text" in 7.75 pt" (", stretch 95" where narrower) when the fitting draws a caption in a
// smaller or narrower font than the control's own.
std::optional<QString> Shrinking(const QWidget* control) {
    if (!FontShrunk(control)) return std::nullopt;
    const QFont font = control->font();
    QString line = QString("%1 \"%2\" in %3 pt")
                       .arg(control->objectName(), ShownCaption(control))
                       .arg(DesignPointSize(font));
    if (font.stretch() > 0 && font.stretch() != QFont::Unstretched)
        line += QString(", stretch %1").arg(font.stretch());
    return line;
}

// A caption keeps 3 px inside its push button's bevel, which lies 3 px in from the button's
// edge, and 3 px before the next control on its line.
constexpr int kBevelInset = 3;
constexpr int kCaptionClearance = 3;

// Where a caption's text lies across its control, from its first pixel column to past its last,
// as the style places it in its room: a push button centres it, a label aligns it as it says,
// a check box or option button starts it at the room's left.
std::pair<int, int> TextSpan(const QWidget* control, const QRect& room, int width) {
    Qt::Alignment align = Qt::AlignLeft;
    if (qobject_cast<const QPushButton*>(control))
        align = Qt::AlignHCenter;
    else if (auto* label = qobject_cast<const QLabel*>(control))
        align = label->alignment();
    int left = room.left();
    if (align & Qt::AlignHCenter)
        left = room.left() + (room.width() - width) / 2;
    else if (align & Qt::AlignRight)
        left = room.right() + 1 - width;
    return {left, left + width};
}

// "name "text" (n px to ...)" when a caption keeps less than 3 px inside its push button's bevel,
// or, for a label, check box or option button, to the next control on its line: the nearest
// to its right that overlaps it vertically, shown now or not.
std::optional<QString> Crowding(const QWidget* control) {
    const QRect room = TextRoom(control);
    const QString text = ShownCaption(control);
    if (room.isNull() || text.isEmpty()) return std::nullopt;
    const QFontMetrics metrics = control->fontMetrics();
    int width = 0;
    auto* label = qobject_cast<const QLabel*>(control);
    if (label && label->wordWrap()) {
        width = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20), Qt::TextWordWrap, text)
                    .width();
    } else {
        for (const QString& line : text.split(u'\n'))
            width = std::max(width, metrics.horizontalAdvance(line));
    }
    const auto [left, right] = TextSpan(control, room, width);
    const QString caption = QString("%1 \"%2\"").arg(control->objectName(), text);
    if (qobject_cast<const QPushButton*>(control)) {
        const int inside = std::min(left, control->width() - right) - kBevelInset;
        if (inside >= kCaptionClearance) return std::nullopt;
        return QString("%1 (%2 px inside the bevel)").arg(caption).arg(inside);
    }
    const QRect own = control->geometry();
    const QWidget* next = nullptr;
    for (const QObject* child : control->parentWidget()->children()) {
        auto* other = qobject_cast<const QWidget*>(child);
        if (!other || other == control || other->isWindow()) continue;
        const QRect r = other->geometry();
        if (r.bottom() < own.top() || r.top() > own.bottom() || r.left() <= own.left()) continue;
        if (!next || r.left() < next->x()) next = other;
    }
    if (!next) return std::nullopt;
    const int gap = next->x() - (own.left() + right);
    if (gap >= kCaptionClearance) return std::nullopt;
    return QString("%1 (%2 px to %3)").arg(caption).arg(gap).arg(next->objectName());
}

// A window's grids: each header section ("window/grid section n", of a vertical header "row n")
// whose text the room inside the header's margins does not hold, and each whose text even runs
// past its section; in a grid without a header row, whose fixed rows are cells, each cell whose
// text runs past the room the style leaves inside its grid line and margins.
struct GridFindings {
    std::map<QString, QString> short_of_margins;
    QStringList cut;

    void Measure(const QWidget* window, const QString& name) {
        for (const QTableView* grid : window->findChildren<QTableView*>()) {
            if (grid->window() != window) continue;
            const QString where = name + "/" + grid->objectName();
            const QAbstractItemModel* model = grid->model();
            bool header_row = false;
            for (const QHeaderView* header : {grid->horizontalHeader(), grid->verticalHeader()}) {
                if (!header->isVisibleTo(grid)) continue;
                header_row = header_row || header->orientation() == Qt::Horizontal;
                for (int section = 0; section < header->count(); ++section) {
                    if (header->isSectionHidden(section)) continue;
                    const QString text =
                        model->headerData(section, header->orientation()).toString();
                    const QVariant font =
                        model->headerData(section, header->orientation(), Qt::FontRole);
                    const int width =
                        QFontMetrics(font.isValid() ? font.value<QFont>() : header->font())
                            .horizontalAdvance(text);
                    const QRect room = HeaderTextRoom(header, section);
                    const int extent = header->orientation() == Qt::Horizontal
                                           ? header->sectionSize(section)
                                           : header->width();
                    const QString key =
                        QString("%1 %2 %3")
                            .arg(where, header->orientation() == Qt::Horizontal ? "section" : "row")
                            .arg(section);
                    const QString line =
                        QString("%1 \"%2\" (%3 px in %4 px)").arg(key, text).arg(width).arg(extent);
                    if (width > room.width()) short_of_margins.emplace(key, line);
                    if (room.left() + width > extent && !cut.contains(line)) cut << line;
                }
            }
            if (header_row) continue;
            const int grid_line = grid->showGrid() ? 1 : 0;
            const int margin =
                grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
            for (int row = 0; row < model->rowCount(); ++row) {
                for (int column = 0; column < model->columnCount(); ++column) {
                    const QModelIndex cell = model->index(row, column);
                    const QString text = cell.data().toString();
                    const QVariant font = cell.data(Qt::FontRole);
                    const int width =
                        QFontMetrics(font.isValid() ? font.value<QFont>() : grid->font())
                            .horizontalAdvance(text);
                    const int room = grid->columnWidth(column) - grid_line - 2 * margin;
                    if (text.isEmpty() || width <= room) continue;
                    const QString line = QString("%1 cell %2,%3 \"%4\" (%5 px in %6 px)")
                                             .arg(where)
                                             .arg(row)
                                             .arg(column)
                                             .arg(text)
                                             .arg(width)
                                             .arg(room);
                    if (!cut.contains(line)) cut << line;
                }
            }
        }
    }
};

// Where the English windows themselves break the rules of the 96-DPI display; a translation
// keeps each rule where English keeps it. "Remove password" takes a smaller font and reaches
// into its bevel, as the hidden Cancel button sharing its place leaves it no room to widen; the
// device simulator's voltage readouts lie across its input lines; the titles of About and of
// the start window span the version line or the picture beneath them; and "Current F1" and
// "Retentive" reach 1 px into their headers' right margin.
const QStringList kEnglishShrunk = {"frmDeviceUtilities/RemovePassswordButton"};
const QStringList kEnglishCrowded = {"frmDeviceUtilities/RemovePassswordButton",
                                     "frmDevSimulation/lblVolt_Base_0",
                                     "frmDevSimulation/lblVolt_Base_1",
                                     "frmDevSimulation/lblVolt_ExtA_0",
                                     "frmDevSimulation/lblVolt_ExtA_1",
                                     "frmDevSimulation/lblVolt_ExtB_0",
                                     "frmDevSimulation/lblVolt_ExtB_1",
                                     "frmDevSimulation/lblVolt_ExtC_0",
                                     "frmDevSimulation/lblVolt_ExtC_1",
                                     "about_form/Label7",
                                     "opening_form/Label7"};
const QStringList kEnglishHeadersShort = {"run_parameters/gd2 section 7",
                                          "run_parameters/gd3 section 3",
                                          "run_parameters/MSFlexGrid1 section 3"};

// The breaches of a rule beyond English's own: in English every breach not known above and
// every known one that no longer breaks it; in a translation every breach where English keeps
// the rule.
QStringList BeyondEnglish(const std::map<QString, QString>& breaches, const QStringList& english,
                          bool in_english) {
    QStringList beyond;
    for (const auto& [key, line] : breaches)
        if (!english.contains(key)) beyond << line;
    if (in_english) {
        for (const QString& key : english)
            if (!breaches.count(key)) beyond << key + " now keeps the rule";
    }
    return beyond;
}

// A widget's size or place in device pixels.
QSize DeviceSize(const QWidget* w) {
    const double ratio = w->devicePixelRatioF();
    return {int(std::lround(w->width() * ratio)), int(std::lround(w->height() * ratio))};
}

bool NearDesign(QSize size, QSize design) {
    return std::abs(size.width() - design.width()) <= 2 &&
           std::abs(size.height() - design.height()) <= 2;
}

// Each window's size in device pixels on a display at 96 DPI, where the design is shown as made.
const std::map<QString, QSize>& DesignSizes() {
    static const std::map<QString, QSize> sizes = {
        {"frmSelectLanguage", {247, 103}},
        {"opening_form", {438, 471}},
        {"frmFind", {404, 87}},
        {"timer_form", {528, 376}},
        {"counter_form", {464, 336}},
        {"frmTimeswitchBlock", {512, 424}},
        {"compare_form", {464, 278}},
        {"analog_form", {524, 292}},
        {"run_text_form", {367, 198}},
        {"dlgEmbeddedData", {354, 260}},
        {"run_parameters", {629, 336}},
        {"frmAllComments", {480, 410}},
        {"transfer_form", {329, 205}},
        {"ser_setting_form", {527, 320}},
        {"frmClockSettings", {441, 376}},
        {"frmDeviceUtilities", {420, 208}},
        {"frmPasswordCheck", {249, 105}},
        {"config_form", {798, 223}},
        {"about_form", {437, 490}},
        {"frmCommunicationErrorMsg", {358, 211}},
        {"frmUpdateFirmware", {489, 234}},
        {"frmDevSimulation", {1016, 734}},
        {"I_O_form", {771, 124}},
        {"DeviceScreenForm", {361, 152}},
    };
    return sizes;
}

// The windows whose grabs are held against their 96-DPI grabs.
const QStringList kGrabbedWindows = {"frmMain",          "timer_form", "counter_form",
                                     "frmDevSimulation", "I_O_form",   "DeviceScreenForm"};

// The windows placed centred on the screen.
const QStringList kCentredWindows = {"frmSelectLanguage", "opening_form",     "frmFind",
                                     "timer_form",        "counter_form",     "frmTimeswitchBlock",
                                     "compare_form",      "analog_form",      "run_text_form",
                                     "transfer_form",     "ser_setting_form", "frmClockSettings",
                                     "frmPasswordCheck",  "frmUpdateFirmware"};

// The windows measured, their sizes, and the texts that do not fit in them; in the run that
// holds the display against the 96-DPI one, also the windows' sheets and places.
struct Findings {
    QStringList windows;
    QStringList misfits;
    QStringList shortened;  // "name: control "shown" for "whole""
    QStringList missized;   // "name WxH, at 96 DPI WxH"
    QStringList off_centre;
    // Captions in a smaller or narrower font and captions crowding their bevel or the next
    // control, by "name/control"; the grids' headers and cells.
    std::map<QString, QString> shrunk;
    std::map<QString, QString> crowded;
    GridFindings grids;
    DisplaySheets* sheets = nullptr;
    std::map<QString, int> times_measured;

    // The window's controls, shown or hidden (a hidden one shows in another state of the
    // window), without those of other windows. `as` names a window whose object name another
    // window shares.
    void Measure(const QWidget* window, const QString& as = {}) {
        const QString name = as.isEmpty() ? window->objectName() : as;
        if (!windows.contains(name)) windows << name;
        if (sheets) {
            const int time = ++times_measured[name];
            sheets->Measure(window, time == 1 ? name : QString("%1-%2").arg(name).arg(time),
                            kGrabbedWindows.contains(name));
        }
        if (kCentredWindows.contains(name)) {
            const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
            const QPoint off = window->frameGeometry().center() - room.center();
            if (std::abs(off.x()) > 2 || std::abs(off.y()) > 2)
                off_centre << QString("%1 at %2,%3").arg(name).arg(window->x()).arg(window->y());
        }
        if (name != "frmMain") {  // the main window takes the screen's room
            const QSize size = DeviceSize(window);
            const auto design = DesignSizes().find(name);
            const QString line =
                QString("%1 %2x%3, at 96 DPI %4x%5")
                    .arg(name)
                    .arg(size.width())
                    .arg(size.height())
                    .arg(design == DesignSizes().end() ? 0 : design->second.width())
                    .arg(design == DesignSizes().end() ? 0 : design->second.height());
            if ((design == DesignSizes().end() || !NearDesign(size, design->second)) &&
                !missized.contains(line))
                missized << line;
        }
        for (const QWidget* control : window->findChildren<QWidget*>()) {
            if (control->window() != window) continue;
            if (std::optional<QString> misfit = Misfit(control)) {
                const QString line = name + ": " + *misfit;
                if (!misfits.contains(line)) misfits << line;
            }
            if (std::optional<QString> cut = Shortening(control)) {
                const QString line = name + ": " + *cut;
                if (!shortened.contains(line)) shortened << line;
            }
            const QString key = name + "/" + control->objectName();
            if (std::optional<QString> line = Shrinking(control))
                shrunk.emplace(key, name + ": " + *line);
            if (std::optional<QString> line = Crowding(control))
                crowded.emplace(key, name + ": " + *line);
        }
        grids.Measure(window, name);
    }
};

// Config.ini with this language, the language question left open only when `ask_language`.
bool SetLanguage(const Session& s, int offset, bool ask_language) {
    QFile file(QString::fromStdString(s.folder.File("Config.ini")));
    if (!file.open(QIODevice::ReadOnly)) return false;
    QString text = QString::fromLatin1(file.readAll());
    file.close();
    text.replace("LanguageDlg:= 0", QString("LanguageDlg:= %1").arg(ask_language ? 0 : 1));
    text.replace("Language:= 0", QString("Language:= %1").arg(offset));
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toLatin1()) > 0;
}

// Places the first element of a toolbox category on a contact cell (a soft text message on a
// coil cell) and opens its parameters.
void OpenBlockDialog(Session& s, const char* category, int cell) {
    const bool coil = std::string_view(category) == "Text Display";
    s.Choose(category, 0);
    s.Click(coil ? kCellCoil : kCellContact, cell, 0.3, 0.2);
    s.program.MainWindow()->CellItems[coil ? 8 : 9]->trigger();
}

const char* const kToolboxCategories[] = {
    "Inputs",          "Relay Outputs",    "Auxilury Relay",   "Counters",     "Timers",
    "Real Time Clock", "Compare Counters", "Analog Functions", "Text Display", "Z Keys"};

// How a person opens each window of the started program, and the windows that opens. A modal
// dialog is measured as it shows; `inside` then opens what the dialog opens itself.
struct Opening {
    QStringList windows;
    std::function<void(Session&, Findings&)> open;
    std::function<void(QDialog&, Findings&)> inside = nullptr;
};

MainWindow& Main(Session& s) { return *s.program.MainWindow(); }

const std::vector<Opening>& Openings() {
    static const std::vector<Opening> openings = {
        // The main window with the editor, the error list and the toolbox on every category.
        {{"frmMain"},
         [](Session& s, Findings& found) {
             for (const char* category : kToolboxCategories) {
                 QAction* button = s.toolbox->findChild<QAction*>(category);
                 QVERIFY(button);
                 button->trigger();
                 found.Measure(&Main(s));
             }
         }},
        // Simulation > With PC of a small program: the Simulate IO panel and the device screen.
        {{"I_O_form", "DeviceScreenForm"},
         [](Session& s, Findings& found) {
             MainWindow& main = Main(s);
             PutI1ToQ1(s.program.program);
             s.pump.on_pass = [&](int pass) {
                 if (pass != 1) return;
                 found.Measure(main.findChild<IoPanelWindow*>());
                 found.Measure(main.findChild<DeviceScreenForm*>(), "DeviceScreenForm");
                 main.SimulationStopItem->trigger();
             };
             main.SimulateWithPcItem->trigger();
             s.pump.on_pass = nullptr;
         }},
        // The device simulator over the built library, after its first repaints and the cycles
        // that draw the LCD.
        {{"frmDevSimulation"},
         [](Session& s, Findings& found) {
             Main(s).OptionsDeviceSimulatorItem->trigger();
             DeviceSimulatorWindow* simulator = s.program.DeviceSimulator().Window();
             QVERIFY(simulator && simulator->isVisible());
             for (int tick = 0; tick < 5; ++tick) simulator->StartupTimer_Timer();
             for (int cycle = 0; cycle < 24; ++cycle) simulator->CycleTimer_Timer();
             found.Measure(simulator);
             simulator->close();
         }},
        {{"frmFind"},
         [](Session& s, Findings& found) {
             Main(s).EditFindItem->trigger();
             auto* find = Main(s).findChild<FindDialog*>();
             QVERIFY(find);
             found.Measure(find);
             find->close();
         }},
        {{"timer_form"}, [](Session& s, Findings&) { OpenBlockDialog(s, "Timers", 0); }},
        {{"counter_form"}, [](Session& s, Findings&) { OpenBlockDialog(s, "Counters", 1); }},
        {{"frmTimeswitchBlock"},
         [](Session& s, Findings&) { OpenBlockDialog(s, "Real Time Clock", 2); }},
        {{"compare_form"},
         [](Session& s, Findings&) { OpenBlockDialog(s, "Compare Counters", 3); }},
        {{"analog_form"}, [](Session& s, Findings&) { OpenBlockDialog(s, "Analog Functions", 4); }},
        {{"run_text_form", "dlgEmbeddedData"},
         [](Session& s, Findings&) { OpenBlockDialog(s, "Text Display", 0); },
         [](QDialog& dialog, Findings&) {
             if (auto* editor = qobject_cast<SoftTextEditorWindow*>(&dialog))
                 editor->InsertEmbeddedDataButton->click();
         }},
        // View > Parameters over the blocks placed above, on each of its tabs.
        {{"run_parameters"},
         [](Session& s, Findings& found) {
             Main(s).ViewParametersItem->trigger();
             auto* parameters = Main(s).findChild<RunParametersWindow*>();
             QVERIFY(parameters && parameters->isVisible());
             for (int tab = 0; tab < parameters->ParameterTabs->count(); ++tab) {
                 parameters->ParameterTabs->setCurrentIndex(tab);
                 found.Measure(parameters);
             }
             parameters->close();
         }},
        // View > Comments, on each of its tabs.
        {{"frmAllComments"},
         [](Session& s, Findings&) { Main(s).ViewCommentsItem->trigger(); },
         [](QDialog& dialog, Findings& found) {
             auto* comments = qobject_cast<AllCommentsDialog*>(&dialog);
             QVERIFY(comments);
             for (int tab = 1; tab < comments->CommentTabs->count(); ++tab) {
                 comments->CommentTabs->setCurrentIndex(tab);
                 found.Measure(comments);
             }
         }},
        {{"transfer_form", "ser_setting_form"},
         [](Session& s, Findings&) { Main(s).TransferProgramItem->trigger(); },
         [](QDialog& dialog, Findings&) {
             if (auto* transfer = qobject_cast<TransferDialog*>(&dialog))
                 transfer->PortSettingsButton->click();
         }},
        {{"frmClockSettings"},
         [](Session& s, Findings&) { Main(s).TransferDeviceClockItem->trigger(); }},
        // Its password boxes stay hidden until Set Password, which asks the device first.
        {{"frmDeviceUtilities"},
         [](Session& s, Findings&) { Main(s).ConfigDeviceUtilitiesItem->trigger(); }},
        {{"frmPasswordCheck"},
         [](Session& s, Findings&) { s.program.Device().Prompt().AskDevicePassword(); }},
        {{"config_form"}, [](Session& s, Findings&) { Main(s).ConfigModelItem->trigger(); }},
        {{"about_form"}, [](Session& s, Findings&) { Main(s).HelpAboutItem->trigger(); }},
        {{"frmUpdateFirmware"},
         [](Session& s, Findings&) { Main(s).FileUpdateFirmwareItem->trigger(); }},
        // The communication error dialog with its Modbus ID scan frame, English in every
        // language, in the measures of the display.
        {{"frmCommunicationErrorMsg"},
         [](Session&, Findings& found) {
             DeviceServiceRig rig;
             ScreenMetrics metrics;
             const QtDisplayMetrics display;
             MeasureScreenScale(metrics, display);
             MeasureDpi(metrics, display);
             CommunicationErrorDialog dialog(rig.probe, metrics, std::nullopt);
             dialog.show();
             found.Measure(&dialog);
         }},
    };
    return openings;
}

}  // namespace

// The screen's room in device pixels, and whether a window's frame lies inside it.
QRect DeviceRoom() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return DeviceRect(screen->availableGeometry(), screen->devicePixelRatio());
}

bool OnTheScreen(const QWidget* window) {
    const QRect frame = DeviceRect(window->frameGeometry(), window->devicePixelRatioF());
    return DeviceRoom().adjusted(-1, -1, 1, 1).contains(frame);
}

// The child windows' places and sizes in device pixels as a 96-DPI display shows them on the
// 1600 x 1000 screen: the editor, the toolbox and the error list in the main window's child area
// after start-up, the Simulate IO panel and the device screen on the screen after Simulation >
// With PC, with their frames.
const std::map<QString, QRect>& DesignPlaces() {
    static const std::map<QString, QRect> places = {
        {"Form1", {0, 0, 1024, 661}},
        {"Form2", {1024, 0, 572, 909}},
        {"error_form", {0, 661, 1024, 248}},
        {"IoPanelWindow", {0, 845, 775, 128}},
        {"DeviceScreenForm", {1161, 133, 365, 156}},
    };
    return places;
}

// "name x,y WxH, at 96 DPI x,y WxH" for each window off its 96-DPI place by more than 2 px.
struct Places {
    QStringList misplaced;
    void Measure(const QString& name, const QRect& device) {
        const auto design = DesignPlaces().find(name);
        const QRect expected = design == DesignPlaces().end() ? QRect() : design->second;
        const QRect off(device.topLeft() - expected.topLeft(),
                        device.bottomRight() - expected.bottomRight());
        const bool near = std::abs(off.left()) <= 2 && std::abs(off.top()) <= 2 &&
                          std::abs(off.right()) <= 2 && std::abs(off.bottom()) <= 2;
        if (near && design != DesignPlaces().end()) return;
        misplaced << QString("%1 %2,%3 %4x%5, at 96 DPI %6,%7 %8x%9")
                         .arg(name)
                         .arg(device.x())
                         .arg(device.y())
                         .arg(device.width())
                         .arg(device.height())
                         .arg(expected.x())
                         .arg(expected.y())
                         .arg(expected.width())
                         .arg(expected.height());
    }
};

class TextFitWindowTest : public QObject {
    Q_OBJECT
private slots:
    // The display the test runs on, as the ctest entries give it: 1600 x 1000 device pixels.
    void theScreenIsTheOneOfTheTest() {
        const QScreen* screen = QGuiApplication::primaryScreen();
        QVERIFY(screen);
        const QRect device = DeviceRect(screen->geometry(), screen->devicePixelRatio());
        qInfo("screen %dx%d device pixels, %g DPI", device.width(), device.height(),
              screen->logicalDotsPerInchY() * screen->devicePixelRatio());
        QVERIFY(std::abs(device.width() - 1600) <= 1 && std::abs(device.height() - 1000) <= 1);
    }

    void everyTextFitsItsControl_data() {
        QTest::addColumn<int>("language");
        QTest::addRow("English") << 0;
        QTest::addRow("Portuguese") << LangPortuguese;
        QTest::addRow("Polish") << LangPolish;
    }
    void everyTextFitsItsControl() {
        QFETCH(int, language);
        Findings found;
        // In English the windows are also held against their 96-DPI sheets.
        std::optional<DisplaySheets> sheets = DisplaySheets::FromEnvironment();
        if (language == 0 && sheets) found.sheets = &*sheets;
        std::function<void(QDialog&, Findings&)> inside;
        Session s(Session::OnTheScreen{});
        s.on_modal = [&](QDialog& dialog) {
            dialog.show();  // as activated
            found.Measure(&dialog);
            if (inside) inside(dialog, found);
        };
        // The language dialog comes at a first start, before any language is chosen.
        const bool first_start = language == 0;
        QVERIFY(SetLanguage(s, language, first_start));
        QVERIFY(s.Start());
        QCOMPARE(s.program.texts.LanguageOffset(), language);
        QCOMPARE(found.windows, first_start ? QStringList({"frmSelectLanguage", "opening_form"})
                                            : QStringList({"opening_form"}));

        for (const Opening& opening : Openings()) {
            found.windows.clear();
            inside = opening.inside;
            opening.open(s, found);
            QCOMPARE(found.windows, opening.windows);
        }
        QVERIFY2(found.missized.isEmpty(), qPrintable(found.missized.join(u'\n')));
        QVERIFY2(found.misfits.isEmpty(), qPrintable(found.misfits.join(u'\n')));
        QVERIFY2(found.off_centre.isEmpty(), qPrintable(found.off_centre.join(u'\n')));
        if (found.sheets)
            QVERIFY2(sheets->Differences().isEmpty(),
                     qPrintable(sheets->Differences().join(u'\n')));
        // English captions show whole; a translation that not even the smallest font holds is
        // listed where it shows shortened.
        if (language == 0)
            QVERIFY2(found.shortened.isEmpty(), qPrintable(found.shortened.join(u'\n')));
        for (const QString& line : found.shortened) qInfo("shortened: %s", qPrintable(line));
        // Every caption that the fitting still draws smaller or narrower than its own font.
        for (const auto& [control, line] : found.shrunk) qInfo("shrunk: %s", qPrintable(line));
        // No header runs past its section, and no cell of a grid without a header row is cut.
        QVERIFY2(found.grids.cut.isEmpty(), qPrintable(found.grids.cut.join(u'\n')));

        // The 96-DPI display, which the other displays are held against: every header shows
        // whole within its margins, and no caption takes a smaller font or comes within 3 px of
        // its bevel or the next control, in each language where English keeps the rule.
        if (sheets && !sheets->Reference()) return;
        const bool english = language == LangEnglish;
        const QStringList headers =
            BeyondEnglish(found.grids.short_of_margins, kEnglishHeadersShort, english);
        QVERIFY2(headers.isEmpty(), qPrintable(headers.join(u'\n')));
        const QStringList shrunk = BeyondEnglish(found.shrunk, kEnglishShrunk, english);
        QVERIFY2(shrunk.isEmpty(), qPrintable(shrunk.join(u'\n')));
        const QStringList crowded = BeyondEnglish(found.crowded, kEnglishCrowded, english);
        QVERIFY2(crowded.isEmpty(), qPrintable(crowded.join(u'\n')));
    }

    // The main window, and after Simulation > With PC the Simulate IO panel and the device
    // screen in their 96-DPI sizes, lie inside the screen; the device screen also after its keys
    // were hidden and shown again.
    void placedWindowsLieInsideTheScreen() {
        Session s(Session::OnTheScreen{});
        QVERIFY(s.Start());
        MainWindow& main = *s.program.MainWindow();
        QVERIFY(OnTheScreen(&main));
        PutI1ToQ1(s.program.program);  // a program to simulate
        bool sizes_kept = false, panel_inside = false, screen_inside = false, keys_inside = false;
        s.pump.on_pass = [&](int pass) {
            if (pass != 1) return;
            auto* panel = main.findChild<IoPanelWindow*>();
            auto* screen = main.findChild<DeviceScreenForm*>();
            QVERIFY(panel && panel->isVisible() && screen && screen->isVisible());
            sizes_kept = NearDesign(DeviceSize(panel), {771, 124}) &&
                         NearDesign(DeviceSize(screen), {361, 152});
            panel_inside = OnTheScreen(panel);
            screen_inside = OnTheScreen(screen);
            screen->HideKeyWndButton_Click();  // keys hidden
            screen->HideKeyWndButton_Click();  // and shown again, wider
            keys_inside = OnTheScreen(screen);
            main.SimulationStopItem->trigger();
        };
        main.SimulateWithPcItem->trigger();
        QVERIFY(sizes_kept);
        QVERIFY(panel_inside);
        QVERIFY(screen_inside);
        QVERIFY(keys_inside);
        QVERIFY(OnTheScreen(&main));
    }

    // The child windows the program lays out take their 96-DPI places and sizes in device
    // pixels: the editor keeps its largest width beside the toolbox, the error list sits under
    // it, and the IO panel and the device screen take their first places.
    void theChildWindowsKeepTheirDesignPlaces() {
        Session s(Session::OnTheScreen{});
        QVERIFY(s.Start());
        MainWindow& main = *s.program.MainWindow();
        Places found;
        const double ratio = main.devicePixelRatioF();
        for (QWidget* child : {main.editor_window, main.toolbox_window, main.error_list_window}) {
            const QWidget* frame = main.FrameOf(child);
            QVERIFY(frame);
            found.Measure(child->objectName(), DeviceRect(frame->geometry(), ratio));
        }
        PutI1ToQ1(s.program.program);
        s.pump.on_pass = [&](int pass) {
            if (pass != 1) return;
            for (QWidget* window : std::initializer_list<QWidget*>{
                     main.findChild<IoPanelWindow*>(), main.findChild<DeviceScreenForm*>()}) {
                QVERIFY(window && window->isVisible());
                const QString name = window->metaObject()->className();
                found.Measure(name.section("::", -1),
                              DeviceRect(window->frameGeometry(), window->devicePixelRatioF()));
            }
            main.SimulationStopItem->trigger();
        };
        main.SimulateWithPcItem->trigger();
        QVERIFY2(found.misplaced.isEmpty(), qPrintable(found.misplaced.join(u'\n')));
    }

    // The editor's cells in their 96-DPI size, drawn after the window took it: an empty contact
    // shows its guide line in pixels of another colour than its back.
    void theEditorDrawsItsCellsInTheirDesignSize() {
        Session s(Session::OnTheScreen{});
        QVERIFY(s.Start());
        const LadderGrid& grid = *s.editor_window->Grid();
        const QRect cell = DeviceRect(grid.CellRect(kCellContact, 1), grid.devicePixelRatioF());
        QVERIFY(NearDesign(cell.size(), {97, 49}));
        const QImage& picture = grid.Contact(1).picture;
        QVERIFY(NearDesign(picture.size(), cell.size() - QSize(2, 2)));  // sharp: device pixels
        const QImage pixels = picture.convertToFormat(QImage::Format_RGB32);
        bool drawn = false;
        for (int y = 0; y < pixels.height() && !drawn; ++y)
            for (int x = 0; x < pixels.width() && !drawn; ++x)
                drawn = pixels.pixel(x, y) != pixels.pixel(0, 0);
        QVERIFY(drawn);
    }

    // A placement stored on a larger screen opens inside this one, and is stored so at exit.
    void aStoredPlacementLargerThanTheScreenOpensInsideIt() {
        Session s(Session::OnTheScreen{});
        {
            QtSettingsStore store;
            store.SaveSetting("Settings", "MainLeft", "1500");
            store.SaveSetting("Settings", "MainTop", "1500");
            store.SaveSetting("Settings", "MainWidth", std::to_string(PixelsToTwips(2500)));
            store.SaveSetting("Settings", "MainHeight", std::to_string(PixelsToTwips(1600)));
        }
        QVERIFY(s.Start());
        MainWindow& main = *s.program.MainWindow();
        const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY(room.contains(main.normalGeometry()));
        QVERIFY(OnTheScreen(&main));
        main.close();
        QtSettingsStore store;
        QVERIFY(std::stoi(store.GetSetting("Settings", "MainWidth", "0")) <=
                PixelsToTwips(room.width()));
        QVERIFY(std::stoi(store.GetSetting("Settings", "MainHeight", "0")) <=
                PixelsToTwips(room.height()));
    }
};

}  // namespace plinkqv::test

int main(int argc, char** argv) {
    return plinkqv::test::RunQtTests<plinkqv::test::TextFitWindowTest>(argc, argv);
}
#include "text_fit_window_test.moc"
