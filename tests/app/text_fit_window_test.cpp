// Every window and dialog of the started program, in English, Portuguese and Polish at 96 and
// 120 DPI, as a person opens it: no label, button, check box or option button cuts its text. A
// text fits when each of its lines is no wider than the room its control draws it in (a
// word-wrapped label: when its wrapped lines also fit the height); a text shortened with "…"
// fits when its tooltip holds it whole.
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "app/ui/frm_main.h"
#include "blocks/ui/run_text_form.h"
#include "editor/ui/frm_find.h"
#include "link/ui/frm_communication_error_msg.h"
#include "link/ui/transfer_form.h"
#include "localization/string_table.h"
#include "localization/ui/fit_texts.h"
#include "tests/app/editor_session.h"
#include "tests/support/device_service_rig.h"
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

// "name "text" (room px)" when the control's text does not fit its room.
std::optional<QString> Misfit(const QWidget* control) {
    const QRect room = TextRoom(control);
    if (room.isNull()) return std::nullopt;  // not a label or button
    auto* label = qobject_cast<const QLabel*>(control);
    QString text;
    if (label)
        text = label->buddy() ? WithoutMnemonic(label->text()) : label->text();
    else
        text = WithoutMnemonic(qobject_cast<const QAbstractButton*>(control)->text());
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

// The windows measured and the texts that do not fit in them.
struct Findings {
    QStringList windows;
    QStringList misfits;

    // The window's controls, shown or hidden (a hidden one shows in another state of the
    // window), without those of other windows.
    void Measure(const QWidget* window) {
        const QString name = window->objectName();
        if (!windows.contains(name)) windows << name;
        for (const QWidget* control : window->findChildren<QWidget*>()) {
            if (control->window() != window) continue;
            if (std::optional<QString> misfit = Misfit(control)) {
                const QString line = name + ": " + *misfit;
                if (!misfits.contains(line)) misfits << line;
            }
        }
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
    s.program.MainWindow()->mnuEditProperties[coil ? 8 : 9]->trigger();
}

const char* const kToolboxCategories[] = {
    "Inputs",          "Relay Outputs",    "Auxilury Relay",   "Counters",     "Timers",
    "Real Time Clock", "Compare Counters", "Analog Functions", "Text Display", "Z Keys"};

// How a person opens each window of the started program, and the windows that opens. A modal
// dialog is measured as it shows; `inside` then opens what the dialog opens itself.
struct Opening {
    QStringList windows;
    std::function<void(Session&, Findings&)> open;
    std::function<void(QDialog&)> inside = nullptr;
};

frmMain& Main(Session& s) { return *s.program.MainWindow(); }

const std::vector<Opening>& Openings() {
    static const std::vector<Opening> openings = {
        // The main window with the editor, the error list and the toolbox on every category.
        {{"frmMain"},
         [](Session& s, Findings& found) {
             for (const char* category : kToolboxCategories) {
                 QAction* button = s.form2->findChild<QAction*>(category);
                 QVERIFY(button);
                 button->trigger();
                 found.Measure(&Main(s));
             }
         }},
        {{"frmFind"},
         [](Session& s, Findings& found) {
             Main(s).mnuEditFind->trigger();
             auto* find = Main(s).findChild<frmFind*>();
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
         [](QDialog& dialog) {
             if (auto* editor = qobject_cast<run_text_form*>(&dialog)) editor->Command4->click();
         }},
        {{"transfer_form", "ser_setting_form"},
         [](Session& s, Findings&) { Main(s).mnuTransferProg->trigger(); },
         [](QDialog& dialog) {
             if (auto* transfer = qobject_cast<transfer_form*>(&dialog))
                 transfer->Command3->click();
         }},
        {{"frmClockSettings"},
         [](Session& s, Findings&) { Main(s).mnuTransferDeviceClock->trigger(); }},
        // Its password boxes stay hidden until Set Password, which asks the device first.
        {{"frmDeviceUtilities"},
         [](Session& s, Findings&) { Main(s).mnuConfigDeviceUtilities->trigger(); }},
        {{"frmPasswordCheck"},
         [](Session& s, Findings&) { s.program.Device().Prompt().AskDevicePassword(); }},
        {{"config_form"}, [](Session& s, Findings&) { Main(s).mnuConfigModel->trigger(); }},
        {{"about_form"}, [](Session& s, Findings&) { Main(s).mnuHelpAbout->trigger(); }},
        // The communication error dialog with its Modbus ID scan frame, English in every
        // language, in the measures the editor took.
        {{"frmCommunicationErrorMsg"},
         [](Session& s, Findings& found) {
             DeviceServiceRig rig;
             ScreenMetrics metrics;
             MeasureScreenScale(metrics, s.display);
             MeasureDpi(metrics, s.display);
             frmCommunicationErrorMsg dialog(rig.probe, metrics, std::nullopt);
             dialog.show();
             found.Measure(&dialog);
         }},
    };
    return openings;
}

}  // namespace

class TextFitWindowTest : public QObject {
    Q_OBJECT
private slots:
    void everyTextFitsItsControl_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("dpi");
        for (int dpi : {96, 120}) {
            QTest::addRow("English %d DPI", dpi) << 0 << dpi;
            QTest::addRow("Portuguese %d DPI", dpi) << LangPortuguese << dpi;
            QTest::addRow("Polish %d DPI", dpi) << LangPolish << dpi;
        }
    }
    void everyTextFitsItsControl() {
        QFETCH(int, language);
        QFETCH(int, dpi);
        Findings found;
        std::function<void(QDialog&)> inside;
        Session s(dpi);
        s.on_modal = [&](QDialog& dialog) {
            dialog.show();  // as activated
            found.Measure(&dialog);
            if (inside) inside(dialog);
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
        QVERIFY2(found.misfits.isEmpty(), qPrintable(found.misfits.join(u'\n')));
    }
};

}  // namespace plinkqv::test

int main(int argc, char** argv) {
    return plinkqv::test::RunQtTests<plinkqv::test::TextFitWindowTest>(argc, argv);
}
#include "text_fit_window_test.moc"
