/*
 * Asks for the program's language and keeps the answer in the shared settings. The dialog's
 * constructor presets English, the OK handler replaces that with the chosen entry, and closing
 * writes the settings to Config.ini. AskLanguageThenLocalize shows the dialog only while the
 * question is unanswered, then localises the window from the same settings field, so the dialog
 * must have finished by then.
 */
#include "app/frm_select_language.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QPalette>
#include <QPushButton>
#include <QScreen>

#include "app/form_relayout.h"
#include "app/localize_form.h"
#include "app/program_logo.h"
#include "app/string_table.h"

namespace plinkqv {
namespace {

void CentreOnScreen(QWidget* w) {
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // The screen's own origin is added because its geometry need not start at 0,0.
        w->move(area.x() + (area.width() - w->width()) / 2, area.y() + (area.height() - w->height()) / 2);
    }
}

QFrame* MakeLine(QWidget* parent, const char* name, int x1, int x2, int y, int thickness_px) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(thickness_px);
    line->setGeometry(TwipsToPixelsRounded(x1), TwipsToPixelsRounded(y), TwipsToPixelsRounded(x2 - x1),
                      thickness_px);
    return line;
}

}  // namespace

frmSelectLanguage::frmSelectLanguage(LanguageChoiceServices& services, QWidget* parent)
    : QDialog(parent), services_(services) {
    setObjectName("frmSelectLanguage");
    setWindowTitle(QString::fromUtf8("Language / Idioma"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    setFixedSize(TwipsToPixelsRounded(3705), TwipsToPixelsRounded(1545));
    setWindowIcon(ProgramIcon());

    cmbLanguage = new QComboBox(this);
    cmbLanguage->setObjectName("cmbLanguage");
    // Each entry carries its language code as item data, which the OK handler reads instead of the
    // index.
    cmbLanguage->addItem(QString::fromUtf8("English / Inglês"), LangEnglish);
    cmbLanguage->addItem(QString::fromUtf8("Portuguese( BR ) / Português (BR)"), LangPortuguese);
    PlaceTwips(cmbLanguage, 413, 210, 2865, 315);

    cmdOK = new QPushButton(QString::fromUtf8("OK / Aprovação"), this);
    cmdOK->setObjectName("cmdOK");
    cmdOK->setDefault(true);
    PlaceTwips(cmdOK, 1118, 900, 1572, 468);

    Line2 = MakeLine(this, "Line2", 120, 3585, 810, 1);
    Line3 = MakeLine(this, "Line3", 120, 3570, 810, 2);
    QPalette white = Line3->palette();
    white.setColor(QPalette::WindowText, Qt::white);
    Line3->setPalette(white);

    connect(cmdOK, &QPushButton::clicked, this, &frmSelectLanguage::cmdOK_Click);

    // Load.
    CentreOnScreen(this);
    cmbLanguage->setCurrentIndex(0);
    // Preset so that closing without OK leaves English in force.
    services_.settings.gintLanguageOffset = LangEnglish;
    ok_pressed_ = false;
    ScaleFormToScreen(this, services_.metrics);
    ScaleFormToDpi(this, services_.metrics);
}

void frmSelectLanguage::cmdOK_Click() {
    services_.settings.gintLanguageOffset = static_cast<int16_t>(cmbLanguage->currentData().toInt());
    // Must be set before accept(), which runs done(), where the flag is read.
    ok_pressed_ = true;
    accept();
}

void frmSelectLanguage::done(int result) {
    // A repeated call skips the write, so Config.ini is written once per dialog.
    if (!closed_) {
        closed_ = true;
        // Without OK this stays 0, and AskLanguageThenLocalize still counts the question as
        // unanswered.
        services_.settings.gbytLanguageDlgShown = ok_pressed_ ? 1 : 0;
        WriteConfigIni(services_.settings, services_.program_folder, services_.messages,
                       services_.apply_comm_settings);
    }
    QDialog::done(result);
}

void AskLanguageThenLocalize(QWidget* window, LanguageChoiceServices& services,
                             const std::function<void(frmSelectLanguage&)>& run_dialog) {
    if (services.settings.gbytLanguageDlgShown == 0) {
        frmSelectLanguage dialog(services, window);
        if (run_dialog) run_dialog(dialog);
        else dialog.exec();
    }
    // Runs even when the dialog was skipped, using the language already in the settings.
    LocalizeForm(window, services.settings.gintLanguageOffset);
}

}  // namespace plinkqv
