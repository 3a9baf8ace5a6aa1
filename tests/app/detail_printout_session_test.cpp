// File > Print > Program In Short and Program In Detail in the started program, into
// PLINKQV_PRINT_PDF: the pages pdfinfo counts and turns, the short page's text, the page choice
// and the editor as it was after every way out.
#include <QCheckBox>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QToolBar>

#include "app/ui/frm_main.h"
#include "platform/printer_chooser.h"
#include "printing/ui/print_pages_form.h"
#include "tests/app/editor_session.h"
#include "tests/support/qt_test_main.h"

namespace plinkqv::test {
namespace {

QString Run(const QString& tool, const QStringList& arguments) {
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString PdfInfo(const QString& pdf, const QString& field) {
    for (const QString& line : Run("pdfinfo", {pdf}).split('\n'))
        if (line.startsWith(field + ":")) return line.mid(field.size() + 1).trimmed();
    return {};
}

bool Landscape(const QString& pdf) {
    const QStringList size = PdfInfo(pdf, "Page size").split(' ');
    return size.size() > 2 && size[0].toDouble() > size[2].toDouble();
}

struct PdfOutput {
    explicit PdfOutput(const ScratchFolder& folder)
        : path(QString::fromStdString(folder.File("out.pdf"))) {
        qputenv(kPrintPdfVariable, path.toLocal8Bit());
    }
    ~PdfOutput() { qunsetenv(kPrintPdfVariable); }
    QString path;
};

// What the editor and the main window show that the print look changes.
struct EditorLook {
    explicit EditorLook(Session& s)
        : scroll(s.form1->VScroll1->value()),
          toolbar(!s.program.MainWindow()->toolbarMain->isHidden()),
          errors_checked(s.program.MainWindow()->mnuViewErrors->isChecked()),
          toolbox_checked(s.program.MainWindow()->mnuViewFuncSelector->isChecked()),
          grid_enabled(s.form1->Picture4->isEnabled()),
          footer_shown(s.form1->Picture1->isVisible()),
          header_shown(s.form1->lblPLCModel->isVisible()) {}
    bool operator==(const EditorLook&) const = default;
    int scroll;
    bool toolbar, errors_checked, toolbox_checked, grid_enabled, footer_shown, header_shown;
};

}  // namespace

class DetailPrintoutSessionTests : public QObject {
    Q_OBJECT
private slots:
    void theShortPrintoutIsOnePortraitPageWithItsText() {
        Session s;
        QVERIFY(s.Start());
        PdfOutput pdf(s.folder);
        s.program.MainWindow()->mnuFilePrintShort->trigger();
        // No glyph file in the program folder: the box after the dialog, no file.
        QCOMPARE(s.messages.messages.size(), size_t(1));
        QCOMPARE(s.messages.messages[0].icon, MsgIcon::Critical);
        QVERIFY(!QFile::exists(pdf.path));

        QVERIFY(QFile::copy(QString::fromStdString(FixturePath("../../resources/pascii2.txt")),
                            QString::fromStdString(s.folder.File("pascii2.txt"))));
        s.program.program.gstrFooterTexts[0] = "Pump station";
        s.program.MainWindow()->mnuFilePrintShort->trigger();
        QCOMPARE(s.messages.messages.size(), size_t(1));
        QCOMPARE(PdfInfo(pdf.path, "Pages"), QString("1"));
        QVERIFY(!Landscape(pdf.path));
        QString text = Run("pdftotext", {pdf.path, "-"});
        text.remove(QRegularExpression("\\s+"));
        QVERIFY2(text.contains("Page:1Project:PumpstationAuthor:"), qPrintable(text));
    }

    void onlyPageThreeOfFivePrintsOneLandscapePageAndTheEditorComesBack() {
        Session s;
        QVERIFY(s.Start());
        PdfOutput pdf(s.folder);
        s.program.program.gbytLadderCells[44 * 12] = 'I';  // line 45: five pages
        s.program.program.gbytLadderCells[44 * 12 + 1] = 210;
        s.form1->VScroll1->setValue(7);
        const EditorLook before(s);
        std::vector<int> waits;
        frmMain* main = s.program.MainWindow();
        s.pump.on_pass = [&](int) {
            if (main->gblnPrintTimerWait &&
                (waits.empty() || waits.back() != main->tmrPrint.interval()))
                waits.push_back(main->tmrPrint.interval());
        };
        s.on_modal = [&](QDialog& dialog) {
            auto* form = qobject_cast<print_pages_form*>(&dialog);
            QVERIFY(form);
            dialog.show();
            for (int i = 0; i < 25; ++i) {
                QCOMPARE(form->Check1[size_t(i)]->isEnabled(), i < 5);
                QCOMPARE(form->Check1[size_t(i)]->isChecked(), i < 5);
            }
            form->Command4->click();
            form->Check1[2]->click();
            form->Command3->click();
        };
        main->mnuFilePrintDetail->trigger();
        QCOMPARE(s.messages.messages.size(), size_t(0));
        QCOMPARE(PdfInfo(pdf.path, "Pages"), QString("1"));
        QVERIFY(Landscape(pdf.path));
        QCOMPARE(s.program.program.gstrFooterTexts[5], std::string("3 of 5"));
        QCOMPARE(waits, (std::vector<int>{500, 5}));
        QVERIFY(EditorLook(s) == before);
        QCOMPARE(s.program.editor.gintTopRung, 7);
        QVERIFY(!s.program.editor.gblnPrintingPages);
    }

    void noChosenPageCancelEscOrTheCloseBoxPrintNothing() {
        Session s;
        QVERIFY(s.Start());
        PdfOutput pdf(s.folder);
        s.program.program.gbytLadderCells[30 * 12] = 'I';  // line 31: four pages
        s.program.program.gbytLadderCells[30 * 12 + 1] = 210;
        const EditorLook before(s);
        for (int way = 0; way < 4; ++way) {
            s.on_modal = [&](QDialog& dialog) {
                auto* form = qobject_cast<print_pages_form*>(&dialog);
                QVERIFY(form);
                dialog.show();
                QVERIFY(form->Check1[3]->isEnabled() && !form->Check1[4]->isEnabled());
                switch (way) {
                case 0:
                    form->Command4->click();
                    form->Command3->click();
                    break;
                case 1: form->Command2->click(); break;
                case 2: QTest::keyClick(form, Qt::Key_Escape); break;
                case 3: form->close(); break;
                }
            };
            s.program.MainWindow()->mnuFilePrintDetail->trigger();
            QVERIFY2(!QFile::exists(pdf.path), qPrintable(QString::number(way)));
            QVERIFY(EditorLook(s) == before);
        }
    }
};

}  // namespace plinkqv::test

int main(int argc, char** argv) {
    return plinkqv::test::RunQtTests<plinkqv::test::DetailPrintoutSessionTests>(argc, argv);
}

#include "detail_printout_session_test.moc"
