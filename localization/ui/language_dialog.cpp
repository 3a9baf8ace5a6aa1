/*
 * Builds a small modal window in which the user picks English or Portuguese. The constructor
 * places the controls in twips, centres the window, rescales it for the screen and DPI and fits
 * the captions. The button stores the selected language, and closing hands the result to the
 * caller's handler once.
 */
#include "localization/ui/language_dialog.h"

#include <QComboBox>
#include <QFrame>
#include <QGuiApplication>
#include <QPalette>
#include <QPushButton>
#include <QScreen>

#include "localization/string_table.h"
#include "localization/ui/fit_texts.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/program_logo.h"

namespace plinkqv {
namespace {

void CentreOnWholeScreen(QWidget* w) {
    // Centres on the full screen geometry, taskbar included, unlike CentreOnScreen, which uses the
    // available room.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        w->move(area.x() + (area.width() - w->width()) / 2,
                area.y() + (area.height() - w->height()) / 2);
    }
}

QFrame* MakeLine(QWidget* parent, const char* name, int x1, int x2, int y, int thickness_px) {
    auto* line = new QFrame(parent);
    line->setObjectName(name);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setLineWidth(thickness_px);
    // Only position and length come from twips: 120 to 3585 gives 231 pixels, while the thickness
    // is already in pixels.
    line->setGeometry(TwipsToPixelsRounded(x1), TwipsToPixelsRounded(y),
                      TwipsToPixelsRounded(x2 - x1), thickness_px);
    return line;
}

}  // namespace

LanguageDialog::LanguageDialog(ScreenMetrics& metrics, ChoiceHandler on_closed, QWidget* parent)
    : QDialog(parent), on_closed_(std::move(on_closed)) {
    setObjectName("frmSelectLanguage");
    setWindowTitle(QString::fromUtf8("Language / Idioma"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    setFixedSize(TwipsToPixelsRounded(3705), TwipsToPixelsRounded(1545));
    setWindowIcon(ProgramIcon());

    LanguageList = new QComboBox(this);
    LanguageList->setObjectName("cmbLanguage");
    // Each item carries its language offset as data, which the OK handler reads, so the list's
    // order can change freely.
    LanguageList->addItem(QString::fromUtf8("English / Inglês"), LangEnglish);
    LanguageList->addItem(QString::fromUtf8("Portuguese( BR ) / Português (BR)"), LangPortuguese);
    PlaceTwips(LanguageList, 413, 210, 2865, 315);

    OkButton = new QPushButton(QString::fromUtf8("OK / Aprovação"), this);
    OkButton->setObjectName("cmdOK");
    OkButton->setDefault(true);
    PlaceTwips(OkButton, 1118, 900, 1572, 468);

    SeparatorLine = MakeLine(this, "Line2", 120, 3585, 810, 1);
    SeparatorHighlightLine = MakeLine(this, "Line3", 120, 3570, 810, 2);
    QPalette white = SeparatorHighlightLine->palette();
    // A Plain frame draws its line in the WindowText colour.
    white.setColor(QPalette::WindowText, Qt::white);
    SeparatorHighlightLine->setPalette(white);

    connect(OkButton, &QPushButton::clicked, this, &LanguageDialog::OkButton_Click);

    // Load.
    CentreOnWholeScreen(this);
    LanguageList->setCurrentIndex(0);
    choice_ = {};
    // Fitting comes last because it measures captions against the controls' final sizes.
    ScaleFormToScreen(this, metrics);
    ScaleFormToDpi(this, metrics);
    FitTextsToControls(this);
}

void LanguageDialog::OkButton_Click() {
    // Filled in before accept(), which runs done() and passes choice_ on.
    choice_.language_offset = static_cast<int16_t>(LanguageList->currentData().toInt());
    choice_.ok_pressed = true;
    accept();
}

void LanguageDialog::done(int result) {
    if (!closed_) {
        // Set before the handler runs, so a nested close cannot report twice.
        closed_ = true;
        if (on_closed_) on_closed_(choice_);
    }
    QDialog::done(result);
}

}  // namespace plinkqv
