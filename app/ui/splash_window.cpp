/*
 * Shows the program's title, version and logo while the start-up waits. The constructor does all
 * the loading: it builds the labels, starts the timer, puts the wait cursor on itself and the main
 * window, then measures the DPI and scales the form. The timer and the event filter both end in
 * CloseSplash, which takes the cursors back and accepts the dialog.
 */
#include "app/ui/splash_window.h"

#include <QEvent>
#include <QLabel>
#include <QPalette>

#include "app/program_version.h"
#include "localization/ui/fit_texts.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/program_logo.h"
#include "localization/ui/window_font.h"

namespace plinkqv {

SplashWindow::SplashWindow(const TextService& texts, ScreenMetrics& metrics,
                           const DisplayMetricsSource& display, QWidget* main_window,
                           QWidget* parent)
    : QDialog(parent), main_window_(main_window) {
    setObjectName("opening_form");
    setProperty(kTagProperty, "4042");
    setWindowTitle("P-LINK QV");
    // A fixed border with the caption and no close, minimise or maximise box.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(TwipsToPixelsRounded(6570), TwipsToPixelsRounded(7065));
    setAutoFillBackground(true);
    QPalette back = palette();
    back.setColor(QPalette::Window, Qt::white);
    setPalette(back);

    TitleLabel = new QLabel("P-LINK QV", this);
    TitleLabel->setObjectName("Label7");
    TitleLabel->setProperty(kTagProperty, "4042");
    TitleLabel->setAlignment(Qt::AlignCenter);
    QFont title = DesignFont("Times New Roman", 18);
    title.setBold(true);
    TitleLabel->setFont(title);
    PlaceTwips(TitleLabel, -105, 0, 6695, 855);

    LogoPicture = MakeLogoPicture(this, 0, 840, 6600, 6255);
    // A label takes no focus by default; this policy lets the picture take it by Tab or click.
    LogoPicture->setFocusPolicy(Qt::StrongFocus);

    // Made after the title and the logo, so it lies on top where they overlap: it spans 480 to 945
    // twips down, and the logo starts at 840.
    VersionLabel = MakeVersionLabel(this, 3840, 480, 2685, 465);

    SplashTimer.setInterval(4000);
    connect(&SplashTimer, &QTimer::timeout, this, &SplashWindow::SplashTimer_Timer);

    // Load.
    LogoPicture->setPixmap(ProgramLogo(LogoPicture->size()));
    VersionLabel->setText(QString::fromStdString(VersionLabelText()));
    LocalizeForm(this, texts.LanguageOffset());
    // The four seconds count from here, before the window is shown; the tick can arrive only once
    // an event loop runs.
    SplashTimer.start();
    setCursor(Qt::WaitCursor);
    if (main_window_) main_window_->setCursor(Qt::WaitCursor);
    // Comes before ScaleFormToDpi, which works from these metrics.
    MeasureDpi(metrics, display);
    ScaleFormToDpi(this, metrics);
    FitTextsToControls(this);
    LogoPicture->setFocus();
}

void SplashWindow::SplashTimer_Timer() { CloseSplash(); }

void SplashWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    CentreOnScreen(this);
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == LogoPicture &&
        (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::KeyPress)) {
        CloseSplash();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void SplashWindow::CloseSplash() {
    // The timer repeats by default; unstopped, it would tick again while the closed splash object
    // still lives.
    SplashTimer.stop();
    unsetCursor();
    if (main_window_) main_window_->unsetCursor();
    accept();
}

}  // namespace plinkqv
