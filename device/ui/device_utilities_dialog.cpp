/*
 * Builds a fixed-size modal window with password, backlight and run controls, and ties it to a
 * DeviceUtilities object that makes the decisions. Clicks and edits go from the controls into that
 * object, and its answers come back through the view overrides, which show, enable, select, clear
 * or focus controls. The constructor makes the controls first, then the logic, then the
 * connections, and loads and scales last. ShowControls records the busy state in busy_, and done
 * reads it to refuse closing.
 */
#include "device/ui/device_utilities_dialog.h"

#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "link/ui/password_box.h"
#include "localization/ui/fit_texts.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/program_logo.h"
#include "localization/ui/window_font.h"
#include "platform/desktop_services.h"

namespace plinkqv {
namespace {

// The parent owns the box through Qt's object tree, so callers keep a plain pointer and must not
// delete it.
QLineEdit* PasswordEdit(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    MakePasswordBox(box);
    QFont font("Arial");
    SetDesignPointSize(font, 8.25);
    font.setBold(true);
    box->setFont(font);
    return box;
}

}  // namespace

// port_settings is kept as a reference, so it must outlive the dialog.
DeviceUtilitiesDialog::DeviceUtilitiesDialog(DeviceUtilitiesServices services,
                                             PortSettingsView& port_settings,
                                             ScreenMetrics& metrics, QWidget* parent)
    : QDialog(parent), port_settings_(port_settings) {
    setObjectName("frmDeviceUtilities");
    setProperty(kTagProperty, "4125");
    setWindowTitle("Device Utilities");
    // CustomizeWindowHint drops Qt's default title bar buttons, so the window gets just the title
    // and close box named here.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    // A twip is 1/1440 inch, so at 96 dots per inch 6300 by 3120 twips comes to 420 by 208 pixels.
    setFixedSize(TwipsToPixelsRounded(6300), TwipsToPixelsRounded(3120));

    // The password column; the panel's OK and Cancel take the places of Set and Remove.
    PasswordHeadingLabel = MakeControl<QLabel>(this, "Label3", "Password", 4075);
    PlaceTwips(PasswordHeadingLabel, 240, 120, 2655, 255);
    OldPasswordLabel = MakeControl<QLabel>(this, "lblOldPassword", "Old password", 4078);
    PlaceTwips(OldPasswordLabel, 240, 510, 1335, 255);
    OldPasswordBox = PasswordEdit(this, "txtOldPass");
    PlaceTwips(OldPasswordBox, 1680, 480, 1215, 315);
    NewPasswordLabel = MakeControl<QLabel>(this, "lblNewPassword", "New password", 4076);
    PlaceTwips(NewPasswordLabel, 240, 930, 1335, 255);
    NewPasswordBox = PasswordEdit(this, "txtNewPass");
    PlaceTwips(NewPasswordBox, 1680, 900, 1215, 315);
    ConfirmPasswordLabel =
        MakeControl<QLabel>(this, "lblConfirmPassword", "Confirm password", 4077);
    PlaceTwips(ConfirmPasswordLabel, 240, 1350, 1335, 255);
    ConfirmPasswordBox = PasswordEdit(this, "txtConfirmPass");
    PlaceTwips(ConfirmPasswordBox, 1680, 1320, 1215, 315);
    SetPasswordButton = MakeControl<QPushButton>(this, "SetPasswordButton", "&Set password", 4126);
    PlaceTwips(SetPasswordButton, 240, 1800, 1275, 375);
    RemovePasswordButton =
        MakeControl<QPushButton>(this, "RemovePassswordButton", "&Remove password", 4127);
    PlaceTwips(RemovePasswordButton, 1620, 1800, 1275, 375);
    OkPasswordButton = MakeControl<QPushButton>(this, "OKPasswordButton", "&OK", 4084);
    PlaceTwips(OkPasswordButton, 240, 1800, 1275, 375);
    CancelPasswordButton = MakeControl<QPushButton>(this, "CancelPasswordButton", "Ca&ncel", 4085);
    PlaceTwips(CancelPasswordButton, 1620, 1800, 1275, 375);

    // The backlight column.
    BacklightHeadingLabel = MakeControl<QLabel>(this, "Label6", "Backlight mode", 4079);
    PlaceTwips(BacklightHeadingLabel, 3240, 120, 1455, 255);
    AutoOption = MakeControl<QRadioButton>(this, "OptAuto", "Auto", 4080);
    PlaceTwips(AutoOption, 3360, 480, 1215, 255);
    OnOption = MakeControl<QRadioButton>(this, "optOn", "On", 4081);
    PlaceTwips(OnOption, 3360, 840, 1215, 255);
    OffOption = MakeControl<QRadioButton>(this, "optOff", "Off", 4082);
    PlaceTwips(OffOption, 3360, 1200, 1215, 255);
    SetModeButton = MakeControl<QPushButton>(this, "SetModeButton", "Set &mode", 4083);
    PlaceTwips(SetModeButton, 3240, 1800, 1275, 375);

    // The run column.
    DeviceHeadingLabel = MakeControl<QLabel>(this, "Label1", "Device", 281);
    PlaceTwips(DeviceHeadingLabel, 4800, 120, 1275, 255);
    DeviceStartButton = MakeControl<QPushButton>(this, "btnDeviceStart", "St&art", 282);
    PlaceTwips(DeviceStartButton, 4800, 480, 1275, 375);
    DeviceStopButton = MakeControl<QPushButton>(this, "btnDeviceStop", "St&op", 283);
    PlaceTwips(DeviceStopButton, 4800, 960, 1275, 375);

    PortSettingsButton = MakeControl<QPushButton>(this, "Command1", "Comm &Port Settings", 0);
    PlaceTwips(PortSettingsButton, 240, 2520, 1935, 375);
    CloseButton = MakeControl<QPushButton>(this, "Command3", "&Close", 4086);
    PlaceTwips(CloseButton, 4800, 2520, 1275, 375);
    // Buttons in a QDialog are auto-default, so Enter in a password box would otherwise click one
    // of them. The loop has to follow the creation of the last button, since findChildren sees
    // just those that exist by now.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);

    const int language_offset = services.texts.LanguageOffset();
    // The cast has to be made here: the view is a private base, and make_unique, being outside the
    // class, could not convert to it. The controls already exist, so the logic can call back into
    // the window from now on.
    logic_ = std::make_unique<DeviceUtilities>(services, static_cast<UtilitiesWindowView&>(*this));
    DeviceUtilities& logic = *logic_;
    // Capturing logic by reference binds to the object that logic_ owns, not to the local name, so
    // the lambdas stay valid after the constructor returns. Replacing logic_ later would leave
    // them dangling.
    connect(DeviceStartButton, &QPushButton::clicked, this, [&logic] { logic.StartDevice(); });
    connect(DeviceStopButton, &QPushButton::clicked, this, [&logic] { logic.StopDevice(); });
    connect(SetModeButton, &QPushButton::clicked, this, [&logic] { logic.ChangeBacklightMode(); });
    connect(SetPasswordButton, &QPushButton::clicked, this,
            [&logic] { logic.StartSettingPassword(); });
    connect(RemovePasswordButton, &QPushButton::clicked, this,
            [&logic] { logic.StartRemovingPassword(); });
    connect(OkPasswordButton, &QPushButton::clicked, this, [&logic] { logic.ApplyPassword(); });
    connect(CancelPasswordButton, &QPushButton::clicked, this,
            [&logic] { logic.CancelPassword(); });
    connect(PortSettingsButton, &QPushButton::clicked, this,
            [this] { port_settings_.ShowPortSettingsDialog(); });
    // reject ends in the virtual done, as do Esc and the close box, so these ways out all meet the
    // busy_ check there.
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    // textChanged also fires when code changes the text, so clearing a filled box reports an empty
    // string to the logic as well.
    for (PasswordBox box : {PasswordBox::New, PasswordBox::Confirm, PasswordBox::Old})
        connect(Box(box), &QLineEdit::textChanged, this, [&logic, box](const QString& text) {
            logic.PasswordEdited(box, text.toStdString());
        });
    const std::pair<QRadioButton*, BacklightMode> options[] = {{AutoOption, BacklightMode::Auto},
                                                               {OnOption, BacklightMode::On},
                                                               {OffOption, BacklightMode::Off}};
    // clicked reports the user's choice alone; setChecked in SelectBacklight does not emit it, so
    // a mode set by the logic is not sent back. The mode is copied into each lambda because the
    // loop's binding ends with the pass.
    for (const auto& [option, mode] : options)
        connect(option, &QRadioButton::clicked, this,
                [&logic, mode = mode] { logic.BacklightSelected(mode); });

    // Load: icon, texts, help, centred, the re-layout; nothing is read from the device.
    setWindowIcon(ProgramIcon());
    // Captions are localized before FitTextsToControls runs, so the fitting sees the texts that
    // will be shown.
    LocalizeForm(this, language_offset);
    setProperty(kHelpContextIdProperty, kUtilitiesWindowHelpContext);
    CentreOnScreen(this);
    logic.Load();
    ScaleFormToScreen(this, metrics);
    ScaleFormToDpi(this, metrics);
    FitTextsToControls(this);
}

// Members are destroyed before the base classes, so logic_ goes while the child controls still
// exist; Qt deletes those afterwards.
DeviceUtilitiesDialog::~DeviceUtilitiesDialog() = default;

// While busy_ is set this returns early and the window stays open. Otherwise the logic closes
// first, and emptying the boxes then still reaches it through textChanged, so PasswordEdited must
// cope with calls after Close. The base call comes last because it hides the window.
void DeviceUtilitiesDialog::done(int result) {
    if (busy_) return;
    logic_->Close();
    for (PasswordBox box : {PasswordBox::New, PasswordBox::Confirm, PasswordBox::Old})
        EmptyPasswordBox(box);
    QDialog::done(result);
}

QLineEdit* DeviceUtilitiesDialog::Box(PasswordBox box) const {
    switch (box) {
    case PasswordBox::New: return NewPasswordBox;
    case PasswordBox::Confirm: return ConfirmPasswordBox;
    case PasswordBox::Old: return OldPasswordBox;
    }
    // Reached just for a value outside the three cases; without it the function would end with no
    // return value.
    return OldPasswordBox;
}

// Applies a whole state at once, so nothing depends on what was shown before. With panel_shown and
// old_row_shown true and new_rows_shown false, the old password row appears with OK and Cancel,
// while the new and confirm rows stay hidden.
void DeviceUtilitiesDialog::ShowControls(const UtilityControls& c) {
    // The wait cursor and the block on closing share one flag, so a state without the hourglass
    // must follow before the window can close.
    busy_ = c.hourglass;
    if (c.hourglass)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
    // Close and the port settings button follow the password flag, not the run flag.
    for (QWidget* control :
         std::initializer_list<QWidget*>{NewPasswordBox, ConfirmPasswordBox, OldPasswordBox,
                                         SetPasswordButton, RemovePasswordButton, OkPasswordButton,
                                         CancelPasswordButton, CloseButton, PortSettingsButton})
        control->setEnabled(c.password_controls_enabled);
    for (QWidget* control : std::initializer_list<QWidget*>{
             SetModeButton, AutoOption, OnOption, OffOption, DeviceStartButton, DeviceStopButton})
        control->setEnabled(c.run_controls_enabled);
    // The two button pairs occupy the same places, so their visibility must stay opposite or one
    // would cover the other.
    SetPasswordButton->setVisible(!c.panel_shown);
    RemovePasswordButton->setVisible(!c.panel_shown);
    OkPasswordButton->setVisible(c.panel_shown);
    CancelPasswordButton->setVisible(c.panel_shown);
    for (QWidget* control : std::initializer_list<QWidget*>{
             NewPasswordLabel, NewPasswordBox, ConfirmPasswordLabel, ConfirmPasswordBox})
        control->setVisible(c.panel_shown && c.new_rows_shown);
    OldPasswordLabel->setVisible(c.panel_shown && c.old_row_shown);
    OldPasswordBox->setVisible(c.panel_shown && c.old_row_shown);
}

// A mode other than On or Off selects Auto. Checking one option unchecks the others, because radio
// buttons with the same parent exclude each other.
void DeviceUtilitiesDialog::SelectBacklight(BacklightMode mode) {
    QRadioButton* option = mode == BacklightMode::On    ? OnOption
                           : mode == BacklightMode::Off ? OffOption
                                                        : AutoOption;
    option->setChecked(true);
}

void DeviceUtilitiesDialog::EmptyPasswordBox(PasswordBox box) { Box(box)->clear(); }

// Qt gives no focus to a disabled box, so ShowControls has to enable it first. With select_all,
// the next key typed replaces the old text.
void DeviceUtilitiesDialog::FocusPasswordBox(PasswordBox box, bool select_all) {
    QLineEdit* edit = Box(box);
    edit->setFocus();
    if (select_all) edit->selectAll();
}

}  // namespace plinkqv
