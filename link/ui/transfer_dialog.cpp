/*
 * Builds the transfer window and serves as the view of transfer_, which does the actual work.
 * Button clicks go to transfer_, and it reports back through the methods that set the status line,
 * the progress bar, the cursor and the enabled buttons. The first showing calls FormActivate, and
 * Form_Unload calls FormUnload once, on Exit or at the latest on destruction. Attempts to close
 * the window by other ways are led to the Exit button, so they have no effect while that button is
 * disabled.
 */
#include "link/ui/transfer_dialog.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>

#include "localization/ui/fit_texts.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/program_logo.h"
#include "platform/desktop_services.h"

namespace plinkqv {
namespace {

// A null tag leaves the button without a tag property. Auto-default is turned off because a
// QPushButton in a dialog otherwise becomes the default when it gets the focus, and Enter would
// then press it instead of Exit.
QPushButton* MakeButton(QWidget* parent, const char* name, const char* text, const char* tag) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    if (tag) button->setProperty(kTagProperty, tag);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// transfer_ receives this dialog as its view before the controls exist, so it must not call the
// view's methods from its own constructor.
TransferDialog::TransferDialog(TransferDialogParts parts, QWidget* parent)
    : QDialog(parent), parts_(std::move(parts)), transfer_(parts_.transfer, *this) {
    setObjectName("transfer_form");
    setProperty(kTagProperty, "4032");
    setProperty(kHelpContextIdProperty, kTransferHelpContext);
    setWindowTitle("Transfer");
    // Fixed border, no control box: only Exit closes it.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(TwipsToPixelsRounded(4935), TwipsToPixelsRounded(3075));

    pc_to_leg = MakeButton(this, "pc_to_leg", "&PC > Device", "4028");
    pc_to_leg->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    PlaceTwips(pc_to_leg, 240, 240, 2055, 735);
    leg_to_pc = MakeButton(this, "leg_to_pc", "&Device > PC", "4029");
    leg_to_pc->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    PlaceTwips(leg_to_pc, 2640, 240, 2055, 735);

    // No tag: the frame keeps its text in every language.
    StatusFrame = new QGroupBox("Status", this);
    StatusFrame->setObjectName("Frame1");
    PlaceTwips(StatusFrame, 240, 1140, 4455, 1095);
    StatusLabel = new QLabel(StatusFrame);
    StatusLabel->setObjectName("Label1");
    PlaceTwips(StatusLabel, 120, 300, 4215, 315);
    ProgressBar = new QProgressBar(StatusFrame);
    ProgressBar->setObjectName("prgBar");
    ProgressBar->setTextVisible(false);
    ProgressBar->setRange(0, 100);
    ProgressBar->setValue(0);
    PlaceTwips(ProgressBar, 120, 705, 4215, 255);
    ProgressBar->hide();

    PortSettingsButton = MakeButton(this, "Command3", "&Comm Port Settings", nullptr);
    PlaceTwips(PortSettingsButton, 240, 2460, 2055, 375);
    cmd_stop = MakeButton(this, "cmd_stop", "&Stop", "4197");
    PlaceTwips(cmd_stop, 2640, 2460, 975, 375);
    cmd_stop->hide();
    ExitButton = MakeButton(this, "Command2", "&Exit", "4031");
    ExitButton->setDefault(true);
    PlaceTwips(ExitButton, 3720, 2460, 975, 375);

    connect(pc_to_leg, &QPushButton::clicked, this, [this] { transfer_.PcToDevice(); });
    connect(leg_to_pc, &QPushButton::clicked, this, [this] { transfer_.DeviceToPc(); });
    connect(cmd_stop, &QPushButton::clicked, this, [this] { transfer_.Stop(); });
    connect(ExitButton, &QPushButton::clicked, this, &TransferDialog::ExitButton_Click);
    connect(PortSettingsButton, &QPushButton::clicked, this,
            [this] { parts_.port_settings.ShowPortSettingsDialog(); });

    // Load.
    setWindowIcon(ProgramIcon());
    LocalizeForm(this, parts_.transfer.texts.LanguageOffset());
    ScaleFormToScreen(this, parts_.metrics);
    ScaleFormToDpi(this, parts_.metrics);
    FitTextsToControls(this);
}

// Covers a dialog destroyed without Exit. The controls and transfer_ still exist at this point, so
// FormUnload can use both.
TransferDialog::~TransferDialog() { Form_Unload(); }

void TransferDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (activated_) return;
    activated_ = true;
    CentreOnScreen(this);
    transfer_.FormActivate();
}

// The flag is set before the calls, so a nested or later call returns at once and the run
// parameters are refreshed only once, after the transfer has been unloaded.
void TransferDialog::Form_Unload() {
    if (unloaded_) return;
    unloaded_ = true;
    transfer_.FormUnload();
    if (parts_.refresh_run_parameters) parts_.refresh_run_parameters();
}

// exiting_ is set before done(), so that a close event arriving while the dialog closes is let
// through and not sent back to reject().
void TransferDialog::ExitButton_Click() {
    Form_Unload();
    exiting_ = true;
    done(QDialog::Accepted);
}

// Esc arrives here too. While a transfer has the Exit button disabled, the request is dropped and
// the window stays open.
void TransferDialog::reject() {
    if (ExitButton->isEnabled()) ExitButton->click();
}

void TransferDialog::closeEvent(QCloseEvent* event) {
    if (exiting_) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    reject();
}

// The range comes first because QProgressBar ignores a value outside its current range: with 0 to
// 100 still set, a value of 250 would be lost.
void TransferDialog::ShowTransferProgress(int min, int max, int value) {
    ProgressBar->setRange(min, max);
    ProgressBar->setValue(value);
}

// One flag drives both states: false shows Stop and disables the other four buttons, true hides
// Stop and enables them.
void TransferDialog::EnableTransferButtons(bool enabled) {
    cmd_stop->setVisible(!enabled);
    for (QPushButton* button : {pc_to_leg, leg_to_pc, ExitButton, PortSettingsButton})
        button->setEnabled(enabled);
}

void TransferDialog::SetStatusLine(const std::string& text) {
    SetFittedText(StatusLabel, QString::fromStdString(text));
}

void TransferDialog::ShowProgressBar(bool shown) { ProgressBar->setVisible(shown); }

void TransferDialog::SetProgressValue(int value) {
    // A value below the minimum would be ignored by the bar, so the minimum is lowered to it: with
    // a range of 10 to 100, the value 5 makes it 5 to 100. The maximum is not raised in the same
    // way.
    if (value < ProgressBar->minimum()) ProgressBar->setMinimum(value);
    ProgressBar->setValue(value);
}

void TransferDialog::SetDialogHourglass(bool hourglass) {
    if (hourglass)
        setCursor(Qt::WaitCursor);
    else
        unsetCursor();
}

}  // namespace plinkqv
