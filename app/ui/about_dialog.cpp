/*
 * Builds the About box in code and plays a hidden credits text over its logo. The state of the
 * credits is kept in credits_: the event filter switches them on and off and the timer advances
 * them. ShowCredits copies that state to the label and the timer, so it has to follow every change
 * of credits_. The dialog is laid out in design units first and then localized and scaled.
 */
#include "app/ui/about_dialog.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <random>

#include "app/program_version.h"
#include "localization/ui/fit_texts.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/program_logo.h"
#include "localization/ui/window_font.h"

namespace plinkqv {
namespace {

constexpr const char* kCreditsText =
    "Thank you for using P-LINK QV!\n\n"
    "P-LINK QV is made for the ZELMO-QV programmable relay.\n\n"
    "Development team:\n"
    "Ladder editor and program checker\n"
    "Device link and simulation\n"
    "Device services and printouts\n"
    "Testing and documentation\n\n"
    "Goodbye, and happy programming!";

// The type is checked before the cast, which is valid only for mouse events. The modifiers must
// equal Shift exactly, so Ctrl+Shift does not count.
bool ShiftRightRelease(QEvent* event) {
    if (event->type() != QEvent::MouseButtonRelease) return false;
    auto* mouse = static_cast<QMouseEvent*>(event);
    return mouse->button() == Qt::RightButton && mouse->modifiers() == Qt::ShiftModifier;
}

std::function<double()> DefaultRandom() {
    // Held by shared pointer so that the lambda can advance the engine without being mutable, and
    // copies of the function continue one sequence instead of repeating it.
    auto engine = std::make_shared<std::mt19937>(std::random_device{}());
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

}  // namespace

// An empty random01 is replaced by DefaultRandom, so the timer can call it without a check. A
// caller can pass its own function to make the credits predictable.
AboutDialog::AboutDialog(const TextService& texts, ScreenMetrics& metrics,
                         const DisplayMetricsSource& display, std::function<double()> random01,
                         QWidget* parent)
    : QDialog(parent), random01_(random01 ? std::move(random01) : DefaultRandom()) {
    setObjectName("about_form");
    setProperty(kTagProperty, "4103");
    setWindowTitle("About");
    // CustomizeWindowHint turns off the default title bar buttons, which leaves just the title and
    // the close button named here.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    setFixedSize(TwipsToPixelsRounded(6555), TwipsToPixelsRounded(7350));

    TitleLabel = new QLabel("P-LINK QV", this);
    TitleLabel->setObjectName("Label7");
    TitleLabel->setProperty(kTagProperty, "4042");
    TitleLabel->setAlignment(Qt::AlignCenter);
    TitleLabel->setAutoFillBackground(true);
    QPalette white = TitleLabel->palette();
    white.setColor(QPalette::Window, Qt::white);
    TitleLabel->setPalette(white);
    QFont title = DesignFont("Times New Roman", 18);
    title.setBold(true);
    TitleLabel->setFont(title);
    PlaceTwips(TitleLabel, 0, 0, 6735, 975);

    LogoPicture = MakeLogoPicture(this, 0, 1080, 6585, 6255);

    VersionLabel = MakeVersionLabel(this, 2880, 600, 3765, 585);

    // As a child of the picture, the label is placed relative to it and clipped at its edges, so
    // text moved past the border disappears.
    CreditsLabel = new QLabel(LogoPicture);
    CreditsLabel->setObjectName("lblEsterEgg");
    CreditsLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    CreditsLabel->setAttribute(Qt::WA_TranslucentBackground);
    QFont credits_font("Arial");
    SetDesignPointSize(credits_font, 8.25);
    CreditsLabel->setFont(credits_font);
    CreditsLabel->resize(TwipsToPixelsRounded(6165), TwipsToPixelsRounded(3735));
    CreditsLabel->move((LogoPicture->width() - CreditsLabel->width()) / 2, 0);
    CreditsLabel->hide();
    // The label covers part of the picture and gets the mouse events there, so it needs the filter
    // itself.
    CreditsLabel->installEventFilter(this);

    OkButton = new QPushButton("&OK", this);
    OkButton->setObjectName("Command1");
    OkButton->setProperty(kTagProperty, "4084");
    PlaceTwips(OkButton, 0, 6600, 1452, 510);
    connect(OkButton, &QPushButton::clicked, this, &QDialog::accept);

    // In milliseconds: about 20 steps a second while the credits run.
    CreditsTimer.setInterval(50);
    connect(&CreditsTimer, &QTimer::timeout, this, &AboutDialog::CreditsTimer_Timer);

    // Load.
    setWindowIcon(ProgramIcon());
    LogoPicture->setPixmap(ProgramLogo(LogoPicture->size()));
    VersionLabel->setText(QString::fromStdString(VersionLabelText()));
    CreditsLabel->setText(kCreditsText);
    LocalizeForm(this, texts.LanguageOffset());
    // Each measuring call fills metrics for the scaling call after it, so the pairs must stay in
    // this order. The fitting comes last because it needs the final texts and control sizes.
    MeasureScreenScale(metrics, display);
    ScaleFormToScreen(this, metrics);
    MeasureDpi(metrics, display);
    ScaleFormToDpi(this, metrics);
    FitTextsToControls(this);
    // Read only now, since the scaling above may have changed the label's height.
    credits_.height = CreditsLabel->height();
    ShowCredits();
}

void AboutDialog::ShowCredits() {
    CreditsLabel->setVisible(credits_.visible);
    // Only the vertical position follows the state; x keeps the centring from the constructor.
    CreditsLabel->move(CreditsLabel->x(), credits_.top);
    QPalette colour = CreditsLabel->palette();
    colour.setColor(QPalette::WindowText, QColor::fromRgb(credits_.colour));
    CreditsLabel->setPalette(colour);
    // Starting an active QTimer again would restart its interval, hence the test.
    if (credits_.running && !CreditsTimer.isActive()) CreditsTimer.start();
    if (!credits_.running) CreditsTimer.stop();
}

void AboutDialog::CreditsTimer_Timer() {
    // Both heights are refreshed before the step, so that Tick works with the sizes the controls
    // have now.
    credits_.picture_height = LogoPicture->contentsRect().height();
    credits_.height = CreditsLabel->height();
    credits_.Tick(random01_());
    ShowCredits();
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
    if (ShiftRightRelease(event)) {
        if (watched == LogoPicture) {
            credits_.picture_height = LogoPicture->contentsRect().height();
            credits_.Toggle();
            ShowCredits();
            // True consumes the release, so neither the picture nor the dialog handles it further.
            return true;
        }
        // On the label the same click can only hide the credits, while on the picture it toggles
        // them.
        if (watched == CreditsLabel && credits_.visible) {
            credits_.Hide();
            ShowCredits();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void AboutDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // QDialog would reject on Escape; accepting gives the same result as the OK button.
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace plinkqv
