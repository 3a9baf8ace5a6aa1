/*
 * Asks for the device password in a small modal window and hands the number to the caller. The
 * dialog starts with EnteredPassword at -1 and changes it just when OK finds enough digits, so the
 * sign tells a cancelled prompt from a given password. AskDevicePassword builds a fresh dialog,
 * runs it until it closes and turns that field into an optional.
 */
#include "device/frm_password_check.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

#include "device/device_utilities.h"
#include "device/password_box.h"
#include "localization/form_relayout.h"
#include "localization/localize_form.h"
#include "localization/program_logo.h"

namespace plinkqv {

frmPasswordCheck::frmPasswordCheck(MessageService& messages, const TextService& texts,
                                   ScreenMetrics& metrics, QWidget* parent)
    : QDialog(parent), messages_(messages), texts_(texts) {
    setObjectName("frmPasswordCheck");
    setProperty(kTagProperty, "4089");
    setWindowTitle("Verify password");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    setFixedSize(TwipsToPixelsRounded(3870), TwipsToPixelsRounded(1515));

    Label1 = new QLabel("Password", this);
    Label1->setObjectName("Label1");
    Label1->setProperty(kTagProperty, "4075");
    PlaceTwips(Label1, 240, 270, 1095, 255);
    Text1 = new QLineEdit(this);
    Text1->setObjectName("Text1");
    MakePasswordBox(Text1);
    PlaceTwips(Text1, 1440, 240, 2175, 315);
    OKButton = new QPushButton("&OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setProperty(kTagProperty, "4084");
    OKButton->setDefault(true);
    PlaceTwips(OKButton, 960, 840, 1215, 375);
    CancelButton = new QPushButton("Ca&ncel", this);
    CancelButton->setObjectName("CancelButton");
    CancelButton->setProperty(kTagProperty, "4085");
    // A focused auto-default button takes over as the one Enter presses; with this off for Cancel,
    // OK stays the default.
    CancelButton->setAutoDefault(false);
    PlaceTwips(CancelButton, 2400, 840, 1215, 375);
    connect(OKButton, &QPushButton::clicked, this, &frmPasswordCheck::OKButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Load: icon, texts, no number yet, centred, the re-layout.
    setWindowIcon(ProgramIcon());
    LocalizeForm(this, texts.LanguageOffset());
    EnteredPassword = -1;
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    ScaleFormToScreen(this, metrics);
    ScaleFormToDpi(this, metrics);
}

void frmPasswordCheck::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    Text1->setFocus();  // activation
}

// Too few digits bring a warning and leave the window open with the text kept. "0000" is a full
// entry, which is why -1 and not 0 stands for no answer.
void frmPasswordCheck::OKButton_Click() {
    const std::string digits = PasswordBoxText(Text1->text().toStdString());
    if (digits.size() < kPasswordDigits) {
        messages_.Show(texts_.Text(kEnterFourDigitsText), MsgIcon::Warning);
        return;
    }
    // Four digits give 9999 at most, which fits int16_t, so the result cannot turn negative and
    // look like Cancel.
    EnteredPassword = static_cast<int16_t>(PasswordBoxNumber(digits));
    Text1->clear();
    accept();
}

PasswordCheckPrompt::PasswordCheckPrompt(MessageService& messages, const TextService& texts,
                                         ScreenMetrics& metrics,
                                         std::function<void(QDialog&)> run_modal,
                                         std::function<QWidget*()> parent)
    : messages_(messages),
      texts_(texts),
      metrics_(metrics),
      run_modal_(std::move(run_modal)),
      parent_(std::move(parent)) {}

// The parent is looked up anew for each question. When run_modal_ is set it takes the place of
// exec, and it must not return before the dialog has closed, because the answer is read straight
// after it.
std::optional<uint16_t> PasswordCheckPrompt::AskDevicePassword() {
    frmPasswordCheck prompt(messages_, texts_, metrics_, parent_ ? parent_() : nullptr);
    if (run_modal_)
        run_modal_(prompt);
    else
        prompt.exec();
    // OK has already emptied the box; this also clears digits left behind by Cancel or the close
    // box.
    prompt.Text1->clear();
    if (prompt.EnteredPassword < 0) return std::nullopt;
    return static_cast<uint16_t>(prompt.EnteredPassword);
}

}  // namespace plinkqv
