#include "device/ui/clock_settings_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>

#include "localization/ui/fit_texts.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/program_logo.h"
#include "platform/desktop_services.h"

namespace plinkqv {
namespace {

QPushButton* Button(QWidget* parent, const char* name, const char* text, int tag) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    if (tag > 0) button->setProperty(kTagProperty, QString::number(tag));
    return button;
}

QLabel* Label(QWidget* parent, const char* name, const char* text, int tag) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setProperty(kTagProperty, QString::number(tag));
    return label;
}

QComboBox* List(QWidget* parent, const QString& name) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);
    return list;
}

// Design texts of the DST labels, before LocalizeForm puts in the current language.
constexpr const char* kDstDayLabels[] = {"Begin Week", "Begin Day", "Begin Month",
                                         "End Week",   "End Day",   "End Month"};

}  // namespace

ClockSettingsDialog::ClockSettingsDialog(DeviceClockServices services,
                                         PortSettingsView& port_settings, ScreenMetrics& metrics,
                                         QWidget* parent)
    : QDialog(parent), port_settings_(port_settings) {
    setObjectName("frmClockSettings");
    setProperty(kTagProperty, "4074");
    setWindowTitle("Device clock");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    setFixedSize(TwipsToPixelsRounded(6615), TwipsToPixelsRounded(5640));

    ClockFrame = new QGroupBox("Clock settings", this);
    ClockFrame->setObjectName("frmClockSettings");
    ClockFrame->setProperty(kTagProperty, "4073");
    PlaceTwips(ClockFrame, 120, 120, 6375, 1935);
    lblDate = Label(ClockFrame, "lblDate", "Date :", 4050);
    PlaceTwips(lblDate, 240, 360, 855, 255);
    dtpDate = new QDateEdit(ClockFrame);
    dtpDate->setObjectName("dtpDate");
    dtpDate->setDisplayFormat("dd/MM/yyyy");
    dtpDate->setDateRange(QDate(kFirstPickerYear, 1, 1), QDate(kLastPickerYear, 12, 31));
    dtpDate->setCalendarPopup(true);
    PlaceTwips(dtpDate, 1200, 300, 1800, 315);
    lblTime = Label(ClockFrame, "lblTime", "Time", 4051);
    PlaceTwips(lblTime, 3240, 360, 735, 255);
    dtpTime = new QTimeEdit(ClockFrame);
    dtpTime->setObjectName("dtpTime");
    dtpTime->setDisplayFormat("HH:mm:ss");
    PlaceTwips(dtpTime, 4080, 300, 1500, 315);
    cmdSetClock = Button(ClockFrame, "cmdSetClock", "&Set Device Clock", 4017);
    PlaceTwips(cmdSetClock, 240, 840, 1935, 375);
    cmdReadClock = Button(ClockFrame, "cmdReadClock", "&Read Device Clock", 4018);
    PlaceTwips(cmdReadClock, 2280, 840, 1935, 375);
    cmdSysClock = Button(ClockFrame, "cmdSysClock", "Read Sys&tem Clock", 4019);
    PlaceTwips(cmdSysClock, 4320, 840, 1935, 375);
    cmdSetSystemClock = Button(ClockFrame, "cmdSetSystemClock", "Transfer System Cloc&k", 4192);
    PlaceTwips(cmdSetSystemClock, 240, 1365, 1935, 375);

    CheckDST = new QCheckBox("Daylight Saving Time", this);
    CheckDST->setObjectName("CheckDST");
    CheckDST->setProperty(kTagProperty, "284");
    PlaceTwips(CheckDST, 240, 2160, 3000, 255);

    DstFrame = new QGroupBox("DST Begin/End And Offset", this);
    DstFrame->setObjectName("frmDst");
    DstFrame->setProperty(kTagProperty, "285");
    PlaceTwips(DstFrame, 120, 2520, 6375, 2415);
    for (int i = 0; i < 6; ++i) {
        const int left = 240 + 1440 * (i % 3);
        const int top = i < 3 ? 300 : 1020;
        lblDSTDay[i] = Label(DstFrame, "lblDSTDay", kDstDayLabels[i], 286 + i);
        lblDSTDay[i]->setObjectName(QString("lblDSTDay_%1").arg(i));
        PlaceTwips(lblDSTDay[i], left, top, 1335, 255);
        ComDSTDay[i] = List(DstFrame, QString("ComDSTDay_%1").arg(i));
        PlaceTwips(ComDSTDay[i], left, top + 270, 1335, 315);
    }
    for (int i = 0; i < 2; ++i) {
        const int top = i == 0 ? 300 : 1020;
        lblDSTTime[i] = Label(DstFrame, "lblDSTTime", i == 0 ? "Begin Time" : "End Time", 292 + i);
        lblDSTTime[i]->setObjectName(QString("lblDSTTime_%1").arg(i));
        PlaceTwips(lblDSTTime[i], 4560, top, 1455, 255);
        DSTSelectByDay_Time[i] = new QTimeEdit(DstFrame);
        DSTSelectByDay_Time[i]->setObjectName(QString("DSTSelectByDay_Time_%1").arg(i));
        DSTSelectByDay_Time[i]->setDisplayFormat("HH:mm");
        PlaceTwips(DSTSelectByDay_Time[i], 4560, top + 270, 1455, 315);
    }
    lblOffset = Label(DstFrame, "lblOffset", "Offset time ", 294);
    PlaceTwips(lblOffset, 240, 1800, 1095, 255);
    cmbDSTOffHr = List(DstFrame, "cmbDSTOffHr");
    PlaceTwips(cmbDSTOffHr, 1320, 1740, 615, 315);
    lblOffHr = Label(DstFrame, "lblOffHr", "Hr", 295);
    PlaceTwips(lblOffHr, 1995, 1800, 375, 255);
    cmbDSTOffMin = List(DstFrame, "cmbDSTOffMin");
    PlaceTwips(cmbDSTOffMin, 2400, 1740, 615, 315);
    lblOffMin = Label(DstFrame, "lblOffMin", "Min", 296);
    PlaceTwips(lblOffMin, 3075, 1800, 435, 255);
    CmdSetDst = Button(DstFrame, "CmdSetDst", "S&et DST", 297);
    PlaceTwips(CmdSetDst, 3720, 1740, 1215, 375);
    CmdReadDst = Button(DstFrame, "CmdReadDst", "Rea&d DST", 298);
    PlaceTwips(CmdReadDst, 5040, 1740, 1215, 375);

    PortSettingsButton = Button(this, "Command1", "Comm &Port Settings", 0);
    PlaceTwips(PortSettingsButton, 120, 5085, 1935, 375);
    StopButton = Button(this, "StopButton", "St&op", 4030);
    PlaceTwips(StopButton, 2760, 5085, 1095, 375);
    StopButton->hide();
    cmdClose = Button(this, "cmdClose", "&Close", 4086);
    cmdClose->setDefault(true);
    PlaceTwips(cmdClose, 5400, 5085, 1095, 375);

    const TextService& texts = services.texts;
    logic_ =
        std::make_unique<DeviceClock>(std::move(services), static_cast<ClockWindowView&>(*this));
    DeviceClock& logic = *logic_;
    connect(cmdSetClock, &QPushButton::clicked, this, [&logic] { logic.cmdSetClock_Click(); });
    connect(cmdReadClock, &QPushButton::clicked, this, [&logic] { logic.cmdReadClock_Click(); });
    connect(cmdSysClock, &QPushButton::clicked, this, [&logic] { logic.cmdSysClock_Click(); });
    connect(cmdSetSystemClock, &QPushButton::clicked, this,
            [&logic] { logic.cmdSetSystemClock_Click(); });
    connect(CmdSetDst, &QPushButton::clicked, this, [&logic] { logic.CmdSetDst_Click(); });
    connect(CmdReadDst, &QPushButton::clicked, this, [&logic] { logic.CmdReadDst_Click(); });
    connect(StopButton, &QPushButton::clicked, this, [&logic] { logic.StopButton_Click(); });
    connect(PortSettingsButton, &QPushButton::clicked, this,
            [this] { port_settings_.ShowPortSettingsDialog(); });
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(CheckDST, &QCheckBox::clicked, this, [this, &logic](bool ticked) {
        if (!showing_) logic.CheckDST_Click(ticked);
    });
    connect(dtpDate, &QDateEdit::dateChanged, this, &ClockSettingsDialog::ClockChanged);
    connect(dtpTime, &QTimeEdit::timeChanged, this, &ClockSettingsDialog::ClockChanged);
    for (QComboBox* list : ComDSTDay)
        connect(list, &QComboBox::currentIndexChanged, this, &ClockSettingsDialog::DstChanged);
    for (QComboBox* list : {cmbDSTOffHr, cmbDSTOffMin})
        connect(list, &QComboBox::currentIndexChanged, this, &ClockSettingsDialog::DstChanged);
    for (QTimeEdit* picker : DSTSelectByDay_Time)
        connect(picker, &QTimeEdit::timeChanged, this, &ClockSettingsDialog::DstChanged);

    // Load, in order: icon, texts, help, centred; the lists; the kept DST fields and the box's
    // click; the PC's date and time; the re-layout.
    setWindowIcon(ProgramIcon());
    LocalizeForm(this, texts.LanguageOffset());
    setProperty(kHelpContextIdProperty, kClockWindowHelpContext);
    CentreOnScreen(this);
    showing_ = true;
    auto fill = [&texts](QComboBox* list, auto&& ids) {
        list->clear();
        for (int id : ids) list->addItem(QString::fromStdString(texts.Text(id)));
        list->setCurrentIndex(0);
    };
    for (int i = 0; i < 6; ++i) {
        if (i % 3 == 0) fill(ComDSTDay[i], kDstWeekTexts);
        if (i % 3 == 1) fill(ComDSTDay[i], kDstWeekdayTexts);
        if (i % 3 == 2) fill(ComDSTDay[i], kDstMonthTexts);
    }
    cmbDSTOffHr->clear();
    for (int h = 0; h < kDstOffsetHourEntries; ++h) cmbDSTOffHr->addItem(QString::number(h));
    cmbDSTOffMin->clear();
    for (int m = 0; m < kDstOffsetMinuteEntries; ++m) cmbDSTOffMin->addItem(QString::number(m));
    cmbDSTOffHr->setCurrentIndex(0);
    cmbDSTOffMin->setCurrentIndex(0);
    showing_ = false;
    logic.Form_Load();
    ScaleFormToScreen(this, metrics);
    ScaleFormToDpi(this, metrics);
    FitTextsToControls(this);
}

void ClockSettingsDialog::done(int result) {
    if (!unloaded_) {
        unloaded_ = true;
        logic_->Form_Unload();
    }
    QDialog::done(result);
}

void ClockSettingsDialog::ShowClockValue(const ClockValue& value) {
    showing_ = true;
    dtpDate->setSpecialValueText({});
    dtpTime->setSpecialValueText({});
    dtpDate->setDate(QDate(value.year, value.month, value.day));
    dtpTime->setTime(QTime(value.hour, value.minute, value.second));
    showing_ = false;
}

void ClockSettingsDialog::ShowNoClockValue() {
    // A picker shows its special text, here a blank, at its lowest value.
    showing_ = true;
    dtpDate->setSpecialValueText(" ");
    dtpTime->setSpecialValueText(" ");
    dtpDate->setDate(dtpDate->minimumDate());
    dtpTime->setTime(dtpTime->minimumTime());
    showing_ = false;
}

void ClockSettingsDialog::ShowDstFields(const DstFields& fields) {
    showing_ = true;
    CheckDST->setChecked(fields.enabled);
    for (size_t i = 0; i < ComDSTDay.size(); ++i) ComDSTDay[i]->setCurrentIndex(fields.lists[i]);
    DSTSelectByDay_Time[0]->setTime(QTime(fields.begin_hour, fields.begin_minute));
    DSTSelectByDay_Time[1]->setTime(QTime(fields.end_hour, fields.end_minute));
    cmbDSTOffHr->setCurrentIndex(fields.offset_hours);
    cmbDSTOffMin->setCurrentIndex(fields.offset_minutes);
    showing_ = false;
}

void ClockSettingsDialog::ClockControls_EnableDisable(bool enable) {
    StopButton->setVisible(!enable);
    for (QWidget* control :
         std::initializer_list<QWidget*>{cmdClose, cmdReadClock, cmdSysClock, cmdSetSystemClock,
                                         PortSettingsButton, CheckDST, CmdSetDst, CmdReadDst})
        control->setEnabled(enable);
    if (enable)
        unsetCursor();
    else
        setCursor(Qt::WaitCursor);
}

void ClockSettingsDialog::ClockPickers_EnableDisable(bool enable) {
    for (QWidget* control : std::initializer_list<QWidget*>{dtpTime, dtpDate, cmdSetClock})
        control->setEnabled(enable);
}

void ClockSettingsDialog::DstControl_EnableDisable(bool enable) {
    for (QComboBox* list : ComDSTDay) list->setEnabled(enable);
    for (QTimeEdit* picker : DSTSelectByDay_Time) picker->setEnabled(enable);
    cmbDSTOffHr->setEnabled(enable);
    cmbDSTOffMin->setEnabled(enable);
}

void ClockSettingsDialog::FocusTimePicker(int picker) {
    if (picker == 0 || picker == 1)
        DSTSelectByDay_Time[static_cast<size_t>(picker)]->setFocus();
    else
        dtpTime->setFocus();
}

void ClockSettingsDialog::ClockChanged() {
    if (showing_) return;
    const QDate date = dtpDate->date();
    const QTime time = dtpTime->time();
    logic_->ClockEdited(
        {date.day(), date.month(), date.year(), time.hour(), time.minute(), time.second()});
}

DstFields ClockSettingsDialog::ShownDstFields() const {
    DstFields fields;
    fields.enabled = CheckDST->isChecked();
    for (size_t i = 0; i < ComDSTDay.size(); ++i) fields.lists[i] = ComDSTDay[i]->currentIndex();
    fields.begin_hour = DSTSelectByDay_Time[0]->time().hour();
    fields.begin_minute = DSTSelectByDay_Time[0]->time().minute();
    fields.end_hour = DSTSelectByDay_Time[1]->time().hour();
    fields.end_minute = DSTSelectByDay_Time[1]->time().minute();
    fields.offset_hours = cmbDSTOffHr->currentIndex();
    fields.offset_minutes = cmbDSTOffMin->currentIndex();
    return fields;
}

void ClockSettingsDialog::DstChanged() {
    if (!showing_) logic_->DstEdited(ShownDstFields());
}

}  // namespace plinkqv
