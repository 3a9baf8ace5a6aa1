/*
 * Shows the device clock and its daylight saving settings, and passes clicks and edits to a
 * DeviceClock, which works back on the window through ClockWindowView. The constructor builds the
 * controls, creates the logic, connects the signals, fills the lists and only then calls Load. The
 * flag showing_ is up while the program itself changes the controls, so that their change signals
 * are not taken for the user's edits. Closing goes through done, which closes the logic once
 * before the dialog ends.
 */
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

// A tag of 0 sets no tag property; the port settings button is made that way. The parent owns the
// button and deletes it.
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

// Not editable, so the current index alone tells the choice, and ShownDstFields can read the lists
// by index.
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

// The order matters: the controls must exist before the logic can be given this window as its
// view, and the lists must be filled before Load can have entries selected in them.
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
    DateLabel = Label(ClockFrame, "lblDate", "Date :", 4050);
    PlaceTwips(DateLabel, 240, 360, 855, 255);
    DateEdit = new QDateEdit(ClockFrame);
    DateEdit->setObjectName("dtpDate");
    DateEdit->setDisplayFormat("dd/MM/yyyy");
    DateEdit->setDateRange(QDate(kFirstPickerYear, 1, 1), QDate(kLastPickerYear, 12, 31));
    DateEdit->setCalendarPopup(true);
    PlaceTwips(DateEdit, 1200, 300, 1800, 315);
    TimeLabel = Label(ClockFrame, "lblTime", "Time", 4051);
    PlaceTwips(TimeLabel, 3240, 360, 735, 255);
    TimeEdit = new QTimeEdit(ClockFrame);
    TimeEdit->setObjectName("dtpTime");
    TimeEdit->setDisplayFormat("HH:mm:ss");
    PlaceTwips(TimeEdit, 4080, 300, 1500, 315);
    SetClockButton = Button(ClockFrame, "cmdSetClock", "&Set Device Clock", 4017);
    PlaceTwips(SetClockButton, 240, 840, 1935, 375);
    ReadClockButton = Button(ClockFrame, "cmdReadClock", "&Read Device Clock", 4018);
    PlaceTwips(ReadClockButton, 2280, 840, 1935, 375);
    ReadSystemClockButton = Button(ClockFrame, "cmdSysClock", "Read Sys&tem Clock", 4019);
    PlaceTwips(ReadSystemClockButton, 4320, 840, 1935, 375);
    TransferSystemClockButton =
        Button(ClockFrame, "cmdSetSystemClock", "Transfer System Cloc&k", 4192);
    PlaceTwips(TransferSystemClockButton, 240, 1365, 1935, 375);

    DstCheck = new QCheckBox("Daylight Saving Time", this);
    DstCheck->setObjectName("CheckDST");
    DstCheck->setProperty(kTagProperty, "284");
    PlaceTwips(DstCheck, 240, 2160, 3000, 255);

    DstFrame = new QGroupBox("DST Begin/End And Offset", this);
    DstFrame->setObjectName("frmDst");
    DstFrame->setProperty(kTagProperty, "285");
    PlaceTwips(DstFrame, 120, 2520, 6375, 2415);
    // Two rows of three: 0 to 2 are the begin week, day and month, 3 to 5 the same for the end.
    // For i = 4 that gives column 1, left 240 + 1440 = 1680, top 1020, tag 290 and the text "End
    // Day", with its list 270 twips lower.
    for (int i = 0; i < 6; ++i) {
        const int left = 240 + 1440 * (i % 3);
        const int top = i < 3 ? 300 : 1020;
        DstDayLabels[i] = Label(DstFrame, "lblDSTDay", kDstDayLabels[i], 286 + i);
        // Replaces the shared name given by Label, so that each of the six can be found by its own
        // name.
        DstDayLabels[i]->setObjectName(QString("lblDSTDay_%1").arg(i));
        PlaceTwips(DstDayLabels[i], left, top, 1335, 255);
        DstDayLists[i] = List(DstFrame, QString("ComDSTDay_%1").arg(i));
        PlaceTwips(DstDayLists[i], left, top + 270, 1335, 315);
    }
    // The fourth column of the same two rows: index 0 is the begin time with tag 292, index 1 the
    // end time with tag 293. ShowDstFields, ShownDstFields and FocusTimePicker rely on this order.
    for (int i = 0; i < 2; ++i) {
        const int top = i == 0 ? 300 : 1020;
        DstTimeLabels[i] =
            Label(DstFrame, "lblDSTTime", i == 0 ? "Begin Time" : "End Time", 292 + i);
        DstTimeLabels[i]->setObjectName(QString("lblDSTTime_%1").arg(i));
        PlaceTwips(DstTimeLabels[i], 4560, top, 1455, 255);
        DstTimeEdits[i] = new QTimeEdit(DstFrame);
        DstTimeEdits[i]->setObjectName(QString("DSTSelectByDay_Time_%1").arg(i));
        DstTimeEdits[i]->setDisplayFormat("HH:mm");
        PlaceTwips(DstTimeEdits[i], 4560, top + 270, 1455, 315);
    }
    OffsetLabel = Label(DstFrame, "lblOffset", "Offset time ", 294);
    PlaceTwips(OffsetLabel, 240, 1800, 1095, 255);
    OffsetHourList = List(DstFrame, "cmbDSTOffHr");
    PlaceTwips(OffsetHourList, 1320, 1740, 615, 315);
    OffsetHourLabel = Label(DstFrame, "lblOffHr", "Hr", 295);
    PlaceTwips(OffsetHourLabel, 1995, 1800, 375, 255);
    OffsetMinuteList = List(DstFrame, "cmbDSTOffMin");
    PlaceTwips(OffsetMinuteList, 2400, 1740, 615, 315);
    OffsetMinuteLabel = Label(DstFrame, "lblOffMin", "Min", 296);
    PlaceTwips(OffsetMinuteLabel, 3075, 1800, 435, 255);
    SetDstButton = Button(DstFrame, "CmdSetDst", "S&et DST", 297);
    PlaceTwips(SetDstButton, 3720, 1740, 1215, 375);
    ReadDstButton = Button(DstFrame, "CmdReadDst", "Rea&d DST", 298);
    PlaceTwips(ReadDstButton, 5040, 1740, 1215, 375);

    PortSettingsButton = Button(this, "Command1", "Comm &Port Settings", 0);
    PlaceTwips(PortSettingsButton, 120, 5085, 1935, 375);
    StopButton = Button(this, "StopButton", "St&op", 4030);
    PlaceTwips(StopButton, 2760, 5085, 1095, 375);
    // Comes into sight only while ClockControls_EnableDisable has the other controls switched off.
    StopButton->hide();
    CloseButton = Button(this, "cmdClose", "&Close", 4086);
    CloseButton->setDefault(true);
    PlaceTwips(CloseButton, 5400, 5085, 1095, 375);

    // Taken before services is moved into the logic, because the localization and the list filling
    // below still need the texts.
    const TextService& texts = services.texts;
    logic_ =
        std::make_unique<DeviceClock>(std::move(services), static_cast<ClockWindowView&>(*this));
    // The handlers hold the DeviceClock itself, not the pointer logic_, so logic_ must keep this
    // same object for as long as the buttons can be clicked.
    DeviceClock& logic = *logic_;
    connect(SetClockButton, &QPushButton::clicked, this, [&logic] { logic.SetClock(); });
    connect(ReadClockButton, &QPushButton::clicked, this, [&logic] { logic.ReadClock(); });
    connect(ReadSystemClockButton, &QPushButton::clicked, this,
            [&logic] { logic.ReadSystemClock(); });
    connect(TransferSystemClockButton, &QPushButton::clicked, this,
            [&logic] { logic.TransferSystemClock(); });
    connect(SetDstButton, &QPushButton::clicked, this, [&logic] { logic.SetDst(); });
    connect(ReadDstButton, &QPushButton::clicked, this, [&logic] { logic.ReadDst(); });
    connect(StopButton, &QPushButton::clicked, this, [&logic] { logic.Stop(); });
    connect(PortSettingsButton, &QPushButton::clicked, this,
            [this] { port_settings_.ShowPortSettingsDialog(); });
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    // The clicked signal comes from the user's click and not from setChecked, so ShowDstFields can
    // set the tick without the logic hearing of a change.
    connect(DstCheck, &QCheckBox::clicked, this, [this, &logic](bool ticked) {
        if (!showing_) logic.SetDstEnabled(ticked);
    });
    // Unlike clicked, the change signals of pickers and lists also fire when the program sets a
    // value; ClockChanged and DstChanged therefore test showing_ first.
    connect(DateEdit, &QDateEdit::dateChanged, this, &ClockSettingsDialog::ClockChanged);
    connect(TimeEdit, &QTimeEdit::timeChanged, this, &ClockSettingsDialog::ClockChanged);
    for (QComboBox* list : DstDayLists)
        connect(list, &QComboBox::currentIndexChanged, this, &ClockSettingsDialog::DstChanged);
    for (QComboBox* list : {OffsetHourList, OffsetMinuteList})
        connect(list, &QComboBox::currentIndexChanged, this, &ClockSettingsDialog::DstChanged);
    for (QTimeEdit* picker : DstTimeEdits)
        connect(picker, &QTimeEdit::timeChanged, this, &ClockSettingsDialog::DstChanged);

    // Load, in order: icon, texts, help, centred; the lists; the kept DST fields and the box's
    // click; the PC's date and time; the re-layout.
    setWindowIcon(ProgramIcon());
    LocalizeForm(this, texts.LanguageOffset());
    setProperty(kHelpContextIdProperty, kClockWindowHelpContext);
    CentreOnScreen(this);
    // Adding the first entry to an empty list already changes its index. Without the flag, each
    // such change would send the logic DST fields read from half-filled lists.
    showing_ = true;
    auto fill = [&texts](QComboBox* list, auto&& ids) {
        list->clear();
        for (int id : ids) list->addItem(QString::fromStdString(texts.Text(id)));
        list->setCurrentIndex(0);
    };
    // The remainder picks the kind of list, so begin and end get the same entries: 0 and 3 weeks,
    // 1 and 4 weekdays, 2 and 5 months.
    for (int i = 0; i < 6; ++i) {
        if (i % 3 == 0) fill(DstDayLists[i], kDstWeekTexts);
        if (i % 3 == 1) fill(DstDayLists[i], kDstWeekdayTexts);
        if (i % 3 == 2) fill(DstDayLists[i], kDstMonthTexts);
    }
    OffsetHourList->clear();
    // The entries count up from 0 in steps of 1, so an entry's index is also its number of hours.
    // The minutes below work alike, and the DST fields are shown and read by index on that ground.
    for (int h = 0; h < kDstOffsetHourEntries; ++h) OffsetHourList->addItem(QString::number(h));
    OffsetMinuteList->clear();
    for (int m = 0; m < kDstOffsetMinuteEntries; ++m) OffsetMinuteList->addItem(QString::number(m));
    OffsetHourList->setCurrentIndex(0);
    OffsetMinuteList->setCurrentIndex(0);
    showing_ = false;
    logic.Load();
    ScaleFormToScreen(this, metrics);
    ScaleFormToDpi(this, metrics);
    // Comes after both scalings, since the texts have to fit the controls at their final size.
    FitTextsToControls(this);
}

// The Close button, Esc and the close box all end here through reject. unloaded_ keeps a second
// call from closing the logic again, and the logic is closed while the window and its controls
// still exist.
void ClockSettingsDialog::done(int result) {
    if (!unloaded_) {
        unloaded_ = true;
        logic_->Close();
    }
    QDialog::done(result);
}

// showing_ is a plain flag and not a counter: a show method called inside another one would clear
// it too early for the outer one.
void ClockSettingsDialog::ShowClockValue(const ClockValue& value) {
    showing_ = true;
    // Takes back the blank set by ShowNoClockValue. If it stayed, a time of 00:00:00, the picker's
    // lowest value, would be shown as blank instead of midnight.
    DateEdit->setSpecialValueText({});
    TimeEdit->setSpecialValueText({});
    DateEdit->setDate(QDate(value.year, value.month, value.day));
    TimeEdit->setTime(QTime(value.hour, value.minute, value.second));
    showing_ = false;
}

void ClockSettingsDialog::ShowNoClockValue() {
    // A picker shows its special text, here a blank, at its lowest value.
    showing_ = true;
    // The text is one space because an empty string would switch the special text off and show the
    // lowest value itself.
    DateEdit->setSpecialValueText(" ");
    TimeEdit->setSpecialValueText(" ");
    DateEdit->setDate(DateEdit->minimumDate());
    TimeEdit->setTime(TimeEdit->minimumTime());
    showing_ = false;
}

// The controls are set one after another, and each can fire a change signal. With showing_ up, no
// mixture of old and new fields reaches the logic as an edit.
void ClockSettingsDialog::ShowDstFields(const DstFields& fields) {
    showing_ = true;
    DstCheck->setChecked(fields.enabled);
    for (size_t i = 0; i < DstDayLists.size(); ++i)
        DstDayLists[i]->setCurrentIndex(fields.lists[i]);
    DstTimeEdits[0]->setTime(QTime(fields.begin_hour, fields.begin_minute));
    DstTimeEdits[1]->setTime(QTime(fields.end_hour, fields.end_minute));
    OffsetHourList->setCurrentIndex(fields.offset_hours);
    OffsetMinuteList->setCurrentIndex(fields.offset_minutes);
    showing_ = false;
}

// False means that work is under way: Stop appears, the listed controls go grey and the wait
// cursor is shown over this window. The pickers and the Set Device Clock button are not touched
// here; ClockPickers_EnableDisable switches them.
void ClockSettingsDialog::ClockControls_EnableDisable(bool enable) {
    StopButton->setVisible(!enable);
    for (QWidget* control : std::initializer_list<QWidget*>{
             CloseButton, ReadClockButton, ReadSystemClockButton, TransferSystemClockButton,
             PortSettingsButton, DstCheck, SetDstButton, ReadDstButton})
        control->setEnabled(enable);
    if (enable)
        unsetCursor();
    else
        setCursor(Qt::WaitCursor);
}

void ClockSettingsDialog::ClockPickers_EnableDisable(bool enable) {
    for (QWidget* control : std::initializer_list<QWidget*>{TimeEdit, DateEdit, SetClockButton})
        control->setEnabled(enable);
}

// The Daylight Saving Time box is left out, so that it can still be ticked to bring these fields
// back.
void ClockSettingsDialog::DstControl_EnableDisable(bool enable) {
    for (QComboBox* list : DstDayLists) list->setEnabled(enable);
    for (QTimeEdit* picker : DstTimeEdits) picker->setEnabled(enable);
    OffsetHourList->setEnabled(enable);
    OffsetMinuteList->setEnabled(enable);
}

// 0 is the DST begin time and 1 the end time; any other number goes to the clock's own time
// picker.
void ClockSettingsDialog::FocusTimePicker(int picker) {
    if (picker == 0 || picker == 1)
        DstTimeEdits[static_cast<size_t>(picker)]->setFocus();
    else
        TimeEdit->setFocus();
}

// A change in either picker sends date and time together. The values follow the field order day,
// month, year, hour, minute, second: 5 March 2024, 14:30:00 goes out as 5, 3, 2024, 14, 30, 0.
void ClockSettingsDialog::ClockChanged() {
    if (showing_) return;
    const QDate date = DateEdit->date();
    const QTime time = TimeEdit->time();
    logic_->ClockEdited(
        {date.day(), date.month(), date.year(), time.hour(), time.minute(), time.second()});
}

// The counterpart of ShowDstFields: both use the same list order and take indexes as values, so a
// change to one needs the same change in the other. A list with nothing selected gives -1.
DstFields ClockSettingsDialog::ShownDstFields() const {
    DstFields fields;
    fields.enabled = DstCheck->isChecked();
    for (size_t i = 0; i < DstDayLists.size(); ++i)
        fields.lists[i] = DstDayLists[i]->currentIndex();
    fields.begin_hour = DstTimeEdits[0]->time().hour();
    fields.begin_minute = DstTimeEdits[0]->time().minute();
    fields.end_hour = DstTimeEdits[1]->time().hour();
    fields.end_minute = DstTimeEdits[1]->time().minute();
    fields.offset_hours = OffsetHourList->currentIndex();
    fields.offset_minutes = OffsetMinuteList->currentIndex();
    return fields;
}

// Whichever field was changed, the logic gets the complete set as it now stands in the window.
void ClockSettingsDialog::DstChanged() {
    if (!showing_) logic_->DstEdited(ShownDstFields());
}

}  // namespace plinkqv
