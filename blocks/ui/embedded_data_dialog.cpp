/*
 * Builds a fixed-size form around an EmbeddedDataPicker and keeps the two in step. A click goes to
 * a method of picker_ first, and Sync() then copies the picker's state back into the controls, so
 * the choice itself lives in the picker and not in the widgets. The constructor has to create all
 * the controls before it calls Sync(), which reads them without null checks. The dialog ends
 * either in OkButton_Click(), when the picker accepts the choice, or in reject(), which tells the
 * picker before the window closes.
 */
#include "blocks/ui/embedded_data_dialog.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "localization/ui/fit_texts.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/program_logo.h"
#include "platform/desktop_services.h"

namespace plinkqv {
namespace {

// The design size is in twips. At 96 dpi a pixel is 15 twips, so the form is 354 by 260 pixels
// before any scaling.
constexpr int kDesignWidth = 5310;
constexpr int kDesignHeight = 3900;

// A null tag leaves the property unset; the three data options use that, since Sync() gives them
// their captions from the picker's ids. The parent matters as well as the name: radio buttons
// exclude each other only among siblings.
QRadioButton* MakeOption(QWidget* parent, const char* name, const char* tag) {
    auto* option = new QRadioButton(parent);
    option->setObjectName(name);
    if (tag) option->setProperty(kTagProperty, tag);
    return option;
}

// A drop-down list of the logic's items; refilled only when they differ.
void SyncList(QComboBox* list, const std::vector<std::string>& items, int index, bool enabled) {
    // Clearing and refilling would otherwise report index changes that no user made. The block
    // ends when the function returns.
    const QSignalBlocker quiet(list);
    // The counts are compared first, so the loop below never reads past the end of items, and it
    // stops at the first text that differs.
    bool same = list->count() == static_cast<int>(items.size());
    for (int i = 0; same && i < list->count(); ++i)
        same = list->itemText(i) == QString::fromStdString(items[static_cast<size_t>(i)]);
    if (!same) {
        list->clear();
        for (const std::string& item : items) list->addItem(QString::fromStdString(item));
    }
    // This has to follow the refill: clear() drops the selection and the first addItem() into an
    // empty list selects item 0. An index of -1 leaves nothing selected.
    if (list->currentIndex() != index) list->setCurrentIndex(index);
    SetEnabledIfChanged(list, enabled);
}

// A plain QFrame line is painted in the palette's WindowText colour, which is why the colour is
// set there.
QFrame* MakeLine(QWidget* parent, const QColor& colour) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, colour);
    line->setPalette(palette);
    return line;
}

}  // namespace

// The text service is kept by reference and must outlive the dialog. The controls belong to their
// Qt parents, so nothing is deleted by hand.
EmbeddedDataDialog::EmbeddedDataDialog(LadderProgram& program, MessageService& messages,
                                       const TextService& texts,
                                       BlockWindowServices window_services, QWidget* parent)
    : QDialog(parent),
      texts_(texts),
      window_services_(window_services),
      picker_(program, messages, texts) {
    setObjectName("dlgEmbeddedData");
    setProperty(kTagProperty, QString::number(kEmbeddedDataTitleId));
    setProperty(kHelpContextIdProperty, kEmbeddedDataHelpId);
    // With CustomizeWindowHint the title bar gets only the parts listed here, the title and the
    // close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setFixedSize(TwipsToPixelsRounded(kDesignWidth), TwipsToPixelsRounded(kDesignHeight));

    // The kinds, top to bottom, each with its number label.
    CounterOption = MakeOption(this, "optCounter", "4067");
    TimerOption = MakeOption(this, "optTimer", "4066");
    AnalogOption = MakeOption(this, "optAnalog", "4070");
    DateOption = MakeOption(this, "optDate", "4050");
    TimeOption = MakeOption(this, "optTime", "4051");
    // The order is shared: KindLabels, both tables of tops and kKindOf below use the same index,
    // and Sync() relies on the analog kind being number 2.
    const std::array<QRadioButton*, 5> kinds = {CounterOption, TimerOption, AnalogOption,
                                                DateOption, TimeOption};
    // In the first three rows the 255 high label is centred on the 375 high option, (375 - 255) /
    // 2 = 60 lower, as 150 is to 90. The last two rows share one top. The number lists reuse the
    // label tops.
    constexpr std::array<int, 5> kLabelTops = {150, 720, 1290, 1860, 2430};
    constexpr std::array<int, 5> kOptionTops = {90, 660, 1230, 1860, 2430};
    for (size_t i = 0; i < kinds.size(); ++i) {
        // The ampersand makes the digit a shortcut that QLabel passes to its buddy, so Alt+1 goes
        // to the counter option.
        auto* label = new QLabel(QString("&%1.").arg(i + 1), this);
        label->setObjectName(QString("Label1_%1").arg(i));
        label->setBuddy(kinds[i]);
        PlaceTwips(label, 90, kLabelTops[i], 375, 255);
        KindLabels[i] = label;
        PlaceTwips(kinds[i], 540, kOptionTops[i], 1545, 375);  // up to the lists
    }
    CounterNumberList = new QComboBox(this);
    CounterNumberList->setObjectName("cmbCounterNo");
    TimerNumberList = new QComboBox(this);
    TimerNumberList->setObjectName("cmbTimerNo");
    AnalogNumberList = new QComboBox(this);
    AnalogNumberList->setObjectName("cmbAnalogNo");
    const std::array<QComboBox*, 3> lists = {CounterNumberList, TimerNumberList, AnalogNumberList};
    // The options end at 540 + 1545 = 2085, so a list at 2100 starts just to their right.
    for (size_t i = 0; i < lists.size(); ++i) {
        lists[i]->setEnabled(false);
        PlaceTwips(lists[i], 2100, kLabelTops[i], 1035, 315);
    }

    // As children of this box the data options form their own exclusive group, so checking one
    // leaves the chosen kind alone. Their positions below are relative to the box.
    DataOptionFrame = new QGroupBox(this);
    DataOptionFrame->setObjectName("Frame1");
    DataOptionFrame->setProperty(kTagProperty, "4052");
    PlaceTwips(DataOptionFrame, 3420, 120, 1755, 2235);
    SetPointOption = MakeOption(DataOptionFrame, "Option1", nullptr);
    PresentValueOption = MakeOption(DataOptionFrame, "Option2", nullptr);
    SetPointOffOption = MakeOption(DataOptionFrame, "Option3", nullptr);
    const std::array<QRadioButton*, 3> options = {SetPointOption, PresentValueOption,
                                                  SetPointOffOption};
    constexpr std::array<int, 3> kDataTops = {480, 930, 1410};
    for (size_t i = 0; i < options.size(); ++i)
        PlaceTwips(options[i], 240, kDataTops[i], 1335, 375);

    // The two lines touch, 2880 + 15 = 2895, and together look like an engraved groove.
    QFrame* dark = MakeLine(this, QColor(128, 128, 128));
    PlaceTwips(dark, 150, 2880, 5055, 15);
    QFrame* light = MakeLine(this, Qt::white);
    PlaceTwips(light, 150, 2895, 5055, 15);

    OkButton = new QPushButton(this);
    OkButton->setObjectName("OKButton");
    OkButton->setProperty(kTagProperty, "4084");
    OkButton->setDefault(true);
    PlaceTwips(OkButton, 2670, 3060, 1215, 495);
    CancelButton = new QPushButton(this);
    CancelButton->setObjectName("CancelButton");
    CancelButton->setProperty(kTagProperty, "4085");
    PlaceTwips(CancelButton, 4005, 3060, 1215, 495);

    constexpr std::array<EmbeddedDataKind, 5> kKindOf = {
        EmbeddedDataKind::Counter, EmbeddedDataKind::Timer, EmbeddedDataKind::Analog,
        EmbeddedDataKind::Date, EmbeddedDataKind::Time};
    for (size_t i = 0; i < kinds.size(); ++i) {
        // QRadioButton emits clicked for a user's click but not for setChecked(), so the checks
        // made by Sync() do not come back to the picker. The kind is captured by value because i
        // changes with the loop.
        connect(kinds[i], &QRadioButton::clicked, this, [this, kind = kKindOf[i]] {
            picker_.KindClicked(kind);
            Sync();
        });
    }
    // QComboBox emits activated only for a user's choice, even when the same item is chosen again,
    // so setting the index in Sync() does not lead back here.
    connect(CounterNumberList, &QComboBox::activated, this, [this](int index) {
        picker_.CounterListClicked(index);
        Sync();
    });
    connect(TimerNumberList, &QComboBox::activated, this, [this](int index) {
        picker_.TimerListClicked(index);
        Sync();
    });
    connect(AnalogNumberList, &QComboBox::activated, this, [this](int index) {
        picker_.AnalogListClicked(index);
        Sync();
    });
    for (size_t i = 0; i < options.size(); ++i) {
        connect(options[i], &QRadioButton::clicked, this, [this, i] {
            picker_.DataOptionClicked(static_cast<int>(i));
            Sync();
        });
    }
    connect(OkButton, &QPushButton::clicked, this, &EmbeddedDataDialog::OkButton_Click);
    connect(CancelButton, &QPushButton::clicked, this, &EmbeddedDataDialog::reject);

    // The load; the logic's load has filled the lists and hidden the data options.
    setWindowIcon(ProgramIcon());
    // Both sources of captions, the tags here and the picker's ids in Sync(), are applied before
    // the scaling; the fitting comes last, when texts and sizes are both in place.
    LocalizeForm(this, texts_.LanguageOffset());
    Sync();
    ScaleFormToScreen(this, window_services_.metrics);
    ScaleFormToDpi(this, window_services_.metrics);
    FitTextsToControls(this);
}

EmbeddedDataDialog::~EmbeddedDataDialog() = default;

// Copies all of the picker's state, not just the part clicked, because the dialog does not know
// which fields a picker call changed.
void EmbeddedDataDialog::Sync() {
    const EmbeddedDataPicker& p = picker_;
    SyncList(CounterNumberList, p.counter_items, p.counter_index, p.counter_list_enabled);
    SyncList(TimerNumberList, p.timer_items, p.timer_index, p.timer_list_enabled);
    SyncList(AnalogNumberList, p.analog_items, p.analog_index, p.analog_list_enabled);
    SetEnabledIfChanged(KindLabels[2], p.analog_enabled);
    SetEnabledIfChanged(AnalogOption, p.analog_enabled);
    SetCheckedIfChanged(CounterOption, p.kind == EmbeddedDataKind::Counter);
    SetCheckedIfChanged(TimerOption, p.kind == EmbeddedDataKind::Timer);
    SetCheckedIfChanged(AnalogOption, p.kind == EmbeddedDataKind::Analog);
    SetCheckedIfChanged(DateOption, p.kind == EmbeddedDataKind::Date);
    SetCheckedIfChanged(TimeOption, p.kind == EmbeddedDataKind::Time);

    // Hiding the frame hides its options too, whatever their own visibility flags say.
    SetVisibleIfChanged(DataOptionFrame, p.data_frame_visible);
    const std::array<QRadioButton*, 3> options = {SetPointOption, PresentValueOption,
                                                  SetPointOffOption};
    for (size_t i = 0; i < options.size(); ++i) {
        // An id of 0 means the picker names no caption, and the option keeps the text it had.
        if (p.data_option_caption_ids[i] != 0)
            SetTextIfChanged(options[i],
                             LoadQText(p.data_option_caption_ids[i], texts_.LanguageOffset()));
        SetCheckedIfChanged(options[i], p.data_option == static_cast<int>(i));
        SetVisibleIfChanged(options[i], p.data_option_visible[i]);
    }
}

// Closing with done() bypasses reject(), so an accepted choice is not cancelled on the way out.
void EmbeddedDataDialog::OkButton_Click() {
    if (picker_.Ok()) {
        done(QDialog::Accepted);
        return;
    }
    Sync();  // a missing choice keeps the dialog open
}

// The picker is cancelled before the base class closes the dialog, so a caller that reads Picker()
// afterwards finds the cancelled state.
void EmbeddedDataDialog::reject() {
    picker_.Cancel();
    QDialog::reject();
}

// F1 is consumed even when there is no help service. Other keys must reach QDialog, which turns
// Enter into the default button and Esc into reject().
void EmbeddedDataDialog::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        if (window_services_.help) window_services_.help->ShowHelp(kEmbeddedDataHelpId);
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace plinkqv
