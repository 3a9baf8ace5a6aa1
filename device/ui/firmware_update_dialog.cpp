/*
 * Builds a fixed-size modal window for choosing a firmware file, running the update and watching
 * its progress. The buttons call a FirmwareUpdate object, which reports back through the view
 * overrides that fill labels, set the progress bar and switch controls. Closing is shared: done
 * asks the logic for permission, and Start closes the window itself if the logic says so once the
 * update call returns. The help text lies below the closed window's lower edge, and the Help
 * button changes the height to reveal it.
 */
#include "device/ui/firmware_update_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextBrowser>

#include "localization/ui/fit_texts.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/program_logo.h"
#include "platform/twips.h"

namespace plinkqv {
namespace {

constexpr int kWindowWidthTwips = 7335;
// Serves as the top of the help text, the closed height and the base of the Help button's height
// step, so changing it moves all three together.
constexpr int kHelpTopTwips = 3516;
// Closed, the window's inside ends where the help text begins. The design gives the window 350
// twips more, which its caption bar and borders take; Qt sizes the inside alone.
constexpr int kClosedInsideHeightTwips = kHelpTopTwips;

}  // namespace

// Adjacent literals join into one string. QTextBrowser supports a subset of HTML, so new markup
// has to stay within that.
const char* const kUpdateFirmwareHelpHtml =
    "<p align=\"center\"><b><u><span style=\"color:#800000\">Updating Your Device</span></u></b>"
    "</p>"
    "<p><b>Introduction:</b></p>"
    "<p>You can update device firmware any time to the latest version by downloading latest .ZLX "
    "file in your device.</p>"
    "<p><b>Procedure:</b></p>"
    "<ol style=\"margin-left:20px\">"
    "<li>Connect the device to personal computer (PC) using communication cable.</li>"
    "<li>Browse for the updated version of .ZLX file. Confirm that the .ZLX file version is latest "
    "than that of device version.</li>"
    "<li>Press OK key on the device and then click Start button.</li>"
    "<li>Keep the OK key pressed until connection is complete.</li>"
    "<li>After this, confirm downloading by click Yes button, else click No to abort "
    "downloading.</li>"
    "<li>If by any chance there is error in communication or power loss during downloading and "
    "device firmware is erased,then switch ON the device. LCD backlight starts blinking. Then "
    "follow the above procedure for downloading the new version.</li>"
    "</ol>";

// port_settings and metrics are kept as references and must outlive the dialog; metrics_ is read
// again on each Help toggle.
FirmwareUpdateDialog::FirmwareUpdateDialog(FirmwareUpdateServices services,
                                           PortSettingsView& port_settings, ScreenMetrics& metrics,
                                           QWidget* parent)
    : QDialog(parent), port_settings_(port_settings), metrics_(metrics) {
    setObjectName("frmUpdateFirmware");
    setProperty(kTagProperty, "4198");
    setWindowTitle("Update Firmware");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);

    FirmwareFileLabel = MakeControl<QLabel>(this, "Label8", "ZLX File", 4193);
    PlaceTwips(FirmwareFileLabel, 120, 90, 2400, 255);
    FirmwareFileBox = new QLineEdit(this);
    FirmwareFileBox->setObjectName("txtBinFile");
    FirmwareFileBox->setReadOnly(true);  // the file Browse read is the one sent
    PlaceTwips(FirmwareFileBox, 120, 360, 5625, 285);
    BrowseButton = MakeControl<QPushButton>(this, "BrowseBinFile", "&Browse", 326);
    PlaceTwips(BrowseButton, 5850, 360, 1350, 375);

    InformationFrame = MakeControl<QGroupBox>(this, "Frame2", "Information", 4194);
    PlaceTwips(InformationFrame, 120, 840, 7125, 705);
    VersionCaptionLabel = MakeControl<QLabel>(InformationFrame, "Label5", "Version :", 4056);
    PlaceTwips(VersionCaptionLabel, 120, 330, 975, 255);
    VersionLabel = MakeControl<QLabel>(InformationFrame, "lblVersion", "", 0);
    PlaceTwips(VersionLabel, 1140, 330, 2055, 255);
    DateTimeCaptionLabel = MakeControl<QLabel>(InformationFrame, "Label6", "Date/Time", 4195);
    PlaceTwips(DateTimeCaptionLabel, 3480, 330, 1095, 255);
    DateTimeLabel = MakeControl<QLabel>(InformationFrame, "lblDateTime", "", 0);
    PlaceTwips(DateTimeLabel, 4620, 330, 2355, 255);

    NoteLabel = MakeControl<QLabel>(this, "lblNote", "", 0);
    NoteLabel->setStyleSheet("color: #0000FF");
    PlaceTwips(NoteLabel, 120, 1620, 6975, 255);
    ProgressBar = new QProgressBar(this);
    ProgressBar->setObjectName("prgBar");
    ProgressBar->setTextVisible(false);
    PlaceTwips(ProgressBar, 360, 1920, 6645, 225);

    WriteHexFileButton = MakeControl<QPushButton>(this, "WriteHexFileButton", "Start", 4196);
    PlaceTwips(WriteHexFileButton, 120, 2280, 2055, 375);
    PortSettingsButton = MakeControl<QPushButton>(this, "Command1", "Comm &Port Settings", 0);
    PlaceTwips(PortSettingsButton, 2580, 2280, 2292, 375);
    StopButton = MakeControl<QPushButton>(this, "StopButton", "&Stop", 4197);
    PlaceTwips(StopButton, 5400, 2280, 1692, 375);
    HelpButton = MakeControl<QPushButton>(this, "Check1", "&Help", 241);
    // A checkable button stays down after a click, so its toggled signal alternates between
    // opening and closing the help.
    HelpButton->setCheckable(true);
    PlaceTwips(HelpButton, 6000, 2760, 1065, 615);
    HelpText = new QTextBrowser(this);
    HelpText->setObjectName("RichTextBox1");
    HelpText->setHtml(kUpdateFirmwareHelpHtml);
    // Placed exactly at the closed height, so none of it shows until the window grows. Its bottom
    // is at 3516 + 3312 = 6828 twips, within the opened height of 3516 + 3526 = 7042.
    PlaceTwips(HelpText, 120, kHelpTopTwips, 7092, 3312);

    // The operations the update always runs; only Verify is read, and it is always set.
    OperationsFrame = MakeControl<QGroupBox>(this, "Frame1", "Operations", 0);
    PlaceTwips(OperationsFrame, 120, 2760, 3000, 1320);
    // Each row holds the address of a dialog field, which the loop fills with the check box it
    // makes.
    const struct {
        QCheckBox** box;
        const char* name;
        const char* caption;
    } boxes[] = {{&EraseCheck, "chkErase", "Erase code"},
                 {&ProgramCheck, "chkProgram", "Program"},
                 {&BlankCheck, "chkBlank", "Blank Check"},
                 {&VerifyCheck, "chkVerify", "Verify"}};
    // Rows are 255 twips apart: the first starts at 240 and the fourth at 240 + 255 * 3 = 1005,
    // ending at 1260 inside the 1320 high frame. The bound of 4 must match the number of rows in
    // the table.
    for (int i = 0; i < 4; ++i) {
        auto* number = new QLabel(QString("%1.").arg(i + 1), OperationsFrame);
        PlaceTwips(number, 120, 240 + 255 * i, 255, 255);
        QCheckBox* box =
            MakeControl<QCheckBox>(OperationsFrame, boxes[i].name, boxes[i].caption, 0);
        PlaceTwips(box, 420, 240 + 255 * i, 2400, 255);
        box->setChecked(true);
        box->setEnabled(false);
        *boxes[i].box = box;
    }
    // The frame spans 2760 to 4080 twips, past the closed edge and across the top of the help
    // text. An explicit hide keeps it out of sight when the dialog is shown.
    OperationsFrame->hide();
    // Stops Enter from clicking a button, which QDialog would otherwise allow for its auto-default
    // buttons; it needs the buttons to exist already.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);

    // Read before services is moved into the logic on the next statement, after which it must not
    // be used.
    const int language_offset = services.texts.LanguageOffset();
    // The conversion to the private view base is allowed just inside this class, so it is done
    // here and not within make_unique.
    logic_ = std::make_unique<FirmwareUpdate>(std::move(services),
                                              static_cast<FirmwareWindowView&>(*this));
    FirmwareUpdate& logic = *logic_;
    connect(BrowseButton, &QPushButton::clicked, this, [&logic] { logic.Browse(); });
    // Goes through the dialog's own Start, not straight to the logic, because the window may have
    // to close after the update call.
    connect(WriteHexFileButton, &QPushButton::clicked, this, [this] { Start(); });
    connect(StopButton, &QPushButton::clicked, this, [&logic] { logic.Stop(); });
    connect(PortSettingsButton, &QPushButton::clicked, this,
            [this] { port_settings_.ShowPortSettingsDialog(); });
    connect(HelpButton, &QPushButton::toggled, this,
            [this](bool checked) { HelpButton_Click(checked); });

    // Load: icon, the help out of sight, centred, the texts, the file, the re-layout.
    setWindowIcon(ProgramIcon());
    // Sets the closed size before centring, so the window is centred without the help area.
    setFixedSize(TwipsToPixelsRounded(kWindowWidthTwips),
                 TwipsToPixelsRounded(kClosedInsideHeightTwips));
    CentreOnScreen(this);
    LocalizeForm(this, language_offset);
    logic.Load();
    ScaleFormToScreen(this, metrics_);
    ScaleFormToDpi(this, metrics_);
    FitTextsToControls(this);
}

FirmwareUpdateDialog::~FirmwareUpdateDialog() = default;

// Closing is checked after StartUpdate returns, so the window is not ended while that call still
// runs. Calling the base done skips the override, so RequestClose is not asked again and cannot
// refuse.
void FirmwareUpdateDialog::Start() {
    logic_->StartUpdate();
    if (logic_->Closing()) QDialog::done(QDialog::Rejected);
}

// Esc and the close box arrive here through reject. If the logic refuses, the base is not called
// and the window stays open.
void FirmwareUpdateDialog::done(int result) {
    if (!logic_->RequestClose()) return;
    QDialog::done(result);
}

// Opening adds and closing subtracts the same rounded step, so the height returns to its start as
// long as the ratio is unchanged. At ratio 1 and 15 twips per pixel, 3526 twips is 235 pixels: 234
// grows to 469 and shrinks back to 234. The size is fixed, so a plain resize would have no effect.
void FirmwareUpdateDialog::HelpButton_Click(bool checked) {
    const int change = DesignTwipsToPixelsRounded(kHelpTopTwips + 10, DesignRatioOf(metrics_).y);
    setFixedHeight(height() + (checked ? change : -change));
}

void FirmwareUpdateDialog::ShowControls(const FirmwareControls& c) {
    WriteHexFileButton->setEnabled(c.start_enabled);
    StopButton->setEnabled(c.stop_enabled);
    // The casts give the braced list a single element type, which the range loop needs.
    for (QWidget* control :
         {static_cast<QWidget*>(PortSettingsButton), static_cast<QWidget*>(FirmwareFileBox),
          static_cast<QWidget*>(BrowseButton)})
        control->setEnabled(c.file_controls_enabled);
    // Controls sit at fixed places without a layout, so hiding the bar or the note moves nothing
    // else.
    ProgressBar->setVisible(c.progress_shown);
    NoteLabel->setVisible(c.note_shown);
}

// fromStdString reads the bytes as UTF-8, so the logic must pass names in that encoding.
void FirmwareUpdateDialog::ShowFileName(const std::string& name) {
    FirmwareFileBox->setText(QString::fromStdString(name));
}

void FirmwareUpdateDialog::ShowFileInfo(const std::string& version, const std::string& date_time) {
    VersionLabel->setText(QString::fromStdString(version));
    DateTimeLabel->setText(QString::fromStdString(date_time));
}

void FirmwareUpdateDialog::ShowNote(const std::string& note) {
    // QLabel detects rich text by itself, so a note that looks like HTML would be rendered as
    // markup.
    NoteLabel->setText(QString::fromStdString(note));
}

void FirmwareUpdateDialog::ShowProgress(const UpdateProgress& progress) {
    // The range must come first, since QProgressBar ignores a value outside its current range:
    // moving from 0-100 to 0-500 with value 300 would lose the 300 if set earlier. A range of 0 to
    // 0 shows a busy indicator instead of steps.
    ProgressBar->setRange(progress.min, progress.max);
    ProgressBar->setValue(progress.value);
}

// Hides the window without going through done, so RequestClose is not asked and no result is set
// here.
void FirmwareUpdateDialog::HideWindow() { hide(); }

}  // namespace plinkqv
