/*
 * Builds the modal window that takes the device password, and the prompt object that runs it and
 * returns the number. The digits pass from the box to EnteredPassword when OK accepts them, and
 * the prompt reads that field after the window has closed, because closing empties the box.
 */
#include "link/ui/password_check_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "link/ui/password_box.h"
#include "localization/ui/fit_texts.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/program_logo.h"

namespace plinkqv {

PasswordCheckDialog::PasswordCheckDialog(PasswordCheckParts parts, QWidget* parent)
    : QDialog(parent), parts_(parts) {
    setObjectName("frmPasswordCheck");
    setProperty(kTagProperty, QString::number(kVerifyPasswordCaption));
    setWindowTitle("Verify password");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    setFixedSize(TwipsToPixelsRounded(3735), TwipsToPixelsRounded(1575));

    PasswordLabel = new QLabel("Password", this);
    PasswordLabel->setObjectName("Label1");
    PasswordLabel->setProperty(kTagProperty, "4075");
    PlaceTwips(PasswordLabel, 240, 300, 1095, 255);
    PasswordDigitsBox = new QLineEdit(this);
    PasswordDigitsBox->setObjectName("Text1");
    MakePasswordBox(PasswordDigitsBox);
    PasswordDigitsBox->setContextMenuPolicy(Qt::NoContextMenu);
    PasswordLabel->setBuddy(PasswordDigitsBox);
    PlaceTwips(PasswordDigitsBox, 1440, 255, 2055, 315);
    OkButton = new QPushButton("&OK", this);
    OkButton->setObjectName("OKButton");
    OkButton->setProperty(kTagProperty, "4084");
    OkButton->setDefault(true);
    PlaceTwips(OkButton, 600, 900, 1215, 375);
    CancelButton = new QPushButton("Ca&ncel", this);
    CancelButton->setObjectName("CancelButton");
    CancelButton->setProperty(kTagProperty, "4085");
    PlaceTwips(CancelButton, 2040, 900, 1215, 375);

    connect(OkButton, &QPushButton::clicked, this, &PasswordCheckDialog::OkButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Load.
    setWindowIcon(ProgramIcon());
    // Order matters: the texts are put in the current language and the form is scaled before the
    // last step fits the texts to the controls.
    LocalizeForm(this, parts_.texts.LanguageOffset());
    EnteredPassword = -1;
    ScaleFormToScreen(this, parts_.metrics);
    ScaleFormToDpi(this, parts_.metrics);
    FitTextsToControls(this);
}

// The centring and the first focus happen only at the first showing; a later show event keeps the
// window where it is.
void PasswordCheckDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (activated_) return;
    activated_ = true;
    CentreOnScreen(this);
    PasswordDigitsBox->setFocus();
}

void PasswordCheckDialog::OkButton_Click() {
    const QString digits = PasswordDigitsBox->text();
    // The length is checked on the text, not on the number, so leading zeros count: "0042" passes
    // and gives 42, while "42" brings the warning and leaves the window open.
    if (digits.size() < static_cast<qsizetype>(kPasswordDigits)) {
        parts_.messages.Show(parts_.texts.Text(kEnterFourDigitsText), MsgIcon::Warning);
        return;
    }
    EnteredPassword = static_cast<int16_t>(digits.toInt());
    accept();
}

// accept() and reject() both end here, so OkButton_Click has to read the box before it calls
// accept().
void PasswordCheckDialog::done(int result) {
    PasswordDigitsBox->clear();
    QDialog::done(result);
}

PasswordCheckPrompt::PasswordCheckPrompt(PasswordCheckParts parts,
                                         std::function<void(QDialog&)> run_modal,
                                         std::function<QWidget*()> parent)
    : parts_(parts), run_modal_(std::move(run_modal)), parent_(std::move(parent)) {}

// Blocks until the window closes. A given run_modal_ takes the place of exec(), and the parent is
// looked up anew for each question.
std::optional<uint16_t> PasswordCheckPrompt::AskDevicePassword() {
    PasswordCheckDialog dialog(parts_, parent_ ? parent_() : nullptr);
    if (run_modal_)
        run_modal_(dialog);
    else
        dialog.exec();
    if (dialog.EnteredPassword < 0) return std::nullopt;
    return static_cast<uint16_t>(dialog.EnteredPassword);
}

}  // namespace plinkqv
