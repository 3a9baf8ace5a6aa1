/*
 * Holds the state of a timer's dialog: the mode row, two presets typed into boxes and two run-time
 * displays, handled as four groups of two boxes. ShowTimerParams loads a stored timer straight
 * into the boxes, whereas edits and NormalizePreset go through SetBoxText, whose call to
 * PresetChanged applies the limits and in run mode decides whether the update button is on.
 * WriteFields stores digits by their position in the text, so the boxes have to be normalized
 * before it runs. During a simulation MakeRunView builds the displays and ApplyRunView copies them
 * in.
 */
#include "blocks/timer_dialog.h"

#include <algorithm>
#include <cmath>

#include "checker/counter_evaluation.h"
#include "document/soft_text_cells.h"
#include "platform/number_text.h"

namespace plinkqv {
namespace {

constexpr int kModeRows = 4;
constexpr double kMinSeconds = 0.1;
constexpr double kMaxSeconds = 999.9;
constexpr int kSecondsMaxLength = 5;  // "000.0"
constexpr int kFieldMaxLength = 2;    // "00"
constexpr char32_t kBackspace = U'\b';

// Box numbers by group. In the first two groups the left box has the lower number, in the last two
// the higher: group 2 uses box 5 and then box 4. Code should go through FirstBox and SecondBox
// instead of computing a number.
constexpr int kFirstBox[kTimerGroups] = {0, 2, 5, 7};
constexpr int kSecondBox[kTimerGroups] = {1, 3, 4, 6};
constexpr int kPreset1 = 0, kOnTime = 1, kPreset2 = 2, kOffTime = 3;
// The timer's preset (0 preset 1, 1 preset 2) a preset group edits.
constexpr int PresetOf(int group) { return group == kPreset2 ? 1 : 0; }

constexpr std::string_view kModeLetters[kModeRows] = {"A", "B", "C", "D"};
constexpr std::string_view kEnglishModes[kModeRows] = {"On-Delay", "Off-Delay", "Single Pulse",
                                                       "Asymmetric"};
constexpr std::string_view kPortugueseModes[kModeRows] = {
    "Temporizador em retardo", "Temporizador sem retardo", "Temporizador de pulso simples",
    "Temporizador ON/OFF assimétrico"};
constexpr std::string_view kModePictures[kModeRows] = {"OnDelayTimer", "OffDelayTimer",
                                                       "SinglePulseTimer", "AsyncTimer"};

bool IsPresetGroup(int group) { return group == kPreset1 || group == kPreset2; }

int GroupOfBox(int box) {
    for (int group = 0; group < kTimerGroups; ++group)
        if (kFirstBox[group] == box || kSecondBox[group] == box) return group;
    return -1;
}

// A stored value outside its choices shows as the first choice.
int StoredMode(uint8_t mode) { return mode <= kTimerModeAsymmetric ? mode : 0; }
int StoredBase(unsigned nibble) {
    return nibble <= TimerBaseHourMin ? static_cast<int>(nibble) : 0;
}

bool HoldsOnlySeparator(const std::string& text, char separator) {
    return text.size() == 1 && text[0] == separator;
}

// A box's text read as a number with the user's decimal separator.
double LocaleValue(std::string_view text, char separator) {
    std::string number(text);
    // The number is read with a point, so 12,5 typed under a comma separator becomes 12.5 first.
    std::replace(number.begin(), number.end(), separator, '.');
    return Val(number);
}

TimerDisplayView ZeroDisplay(int base, char separator) {
    TimerDisplayView display;
    display.base = base;
    display.value = FormatTimerValue(0, base, separator);
    display.right_visible = base != TimerBaseSeconds;
    display.left_width = display.right_visible ? kFieldBoxWidth : kSingleBoxWidth;
    return display;
}

// The elapsed time held at the preset it runs to.
double Held(float elapsed, float preset) { return elapsed >= preset ? preset : elapsed; }

TimerRunView MakeRunView(const LadderProgram& program, const SimulationState& simulation,
                         const CompiledNetwork& network, int timer, int range, bool initial,
                         char separator) {
    TimerRunView view;
    if (timer < 0 || timer >= kTimerCount) return view;
    const auto n = static_cast<size_t>(timer);
    const auto bases = static_cast<uint16_t>(range);
    // The low four bits hold the first preset's time base and the next four the second's: 33 is
    // 0x21, giving 1 for preset 1 and 2 for preset 2. StoredBase turns an unknown nibble into 0.
    const int p1 = StoredBase(bases & 0x0Fu);
    const int p2 = StoredBase((bases >> 4) & 0x0Fu);
    view.on_time = ZeroDisplay(p1, separator);
    view.off_time = ZeroDisplay(p2, separator);
    if (!initial) {
        const float elapsed = simulation.timer_elapsed[n];
        // One elapsed count serves both displays: in the off phase it belongs to the OFF time,
        // otherwise to the ON time, and the other display stays at zero.
        if (simulation.timer_phase[n] == TimerPhaseOff)
            view.off_time.value =
                FormatTimerValue(Held(elapsed, simulation.timer_preset2[n]), p2, separator);
        else
            view.on_time.value =
                FormatTimerValue(Held(elapsed, simulation.timer_preset1[n]), p1, separator);
    }
    view.off_time.enabled = StoredMode(Timer(program, timer).Mode()) == kTimerModeAsymmetric;

    view.output_id = OutputLineId(simulation, OperandKind::Timers, timer);
    view.trigger_id = CoilLineId(simulation, network.timer_trigger_coils[n], kTriggerActiveId);
    view.reset_id = CoilLineId(simulation, network.timer_reset_coils[n], kResetActiveId);
    return view;
}

// Sets a flag for the life of a scope.
class FlagScope {
public:
    // The destructor writes false and not the earlier value, so two scopes on the same flag must
    // not overlap: the inner one would clear it too early.
    explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
    ~FlagScope() { flag_ = false; }
    FlagScope(const FlagScope&) = delete;
    FlagScope& operator=(const FlagScope&) = delete;

private:
    bool& flag_;
};

}  // namespace

std::string_view TimerModeName(int mode, int language_offset) {
    if (mode < 0 || mode >= kModeRows) return {};
    const size_t i = static_cast<size_t>(mode);
    return language_offset == 0 ? kEnglishModes[i] : kPortugueseModes[i];
}

std::string_view TimerModePictureKey(int row) {
    if (row < 1 || row > kModeRows) return {};
    return kModePictures[static_cast<size_t>(row - 1)];
}

TimerRunView BuildTimerRunView(const LadderProgram& program, const SimulationState& simulation,
                               const CompiledNetwork& network, int timer, int range,
                               char decimal_separator) {
    return MakeRunView(program, simulation, network, timer, range, false, decimal_separator);
}

TimerRunView InitialTimerRunView(const LadderProgram& program, const SimulationState& simulation,
                                 const CompiledNetwork& network, int timer,
                                 char decimal_separator) {
    const int range = timer >= 0 && timer < kTimerCount ? Timer(program, timer).TimeBases() : 0;
    return MakeRunView(program, simulation, network, timer, range, true, decimal_separator);
}

int TimerDialog::FirstBox(int group) {
    return kFirstBox[static_cast<size_t>(std::clamp(group, 0, kTimerGroups - 1))];
}

int TimerDialog::SecondBox(int group) {
    return kSecondBox[static_cast<size_t>(std::clamp(group, 0, kTimerGroups - 1))];
}

TimerDialog::TimerDialog(BlockDialogServices& services)
    : BlockDialogFrame(BlockDialog::Timer, services) {
    const int offset = Texts().LanguageOffset();
    for (int row = 1; row <= kModeRows; ++row)
        mode_grid_cells[static_cast<size_t>(row)] = {kModeLetters[static_cast<size_t>(row - 1)],
                                                     TimerModeName(row - 1, offset)};
    for (int group = 0; group < kTimerGroups; ++group) LayOut(group, TimerBaseSeconds);
    value_frame_caption = {kTimerSpId, kOnTimeCaptionId, kTimerSpOffId, kOffTimeCaptionId};
    // In group order: preset 1, ON time, preset 2, OFF time. Preset 2 stays hidden until a timer
    // in asymmetric mode is shown or that mode is chosen.
    value_frame_visible = {true, true, false, true};
    value_frame_enabled = {true, true, true, true};
    status_ids = {kTriggerUnconnectedId, kResetUnconnectedId, kOutputNotActiveId};
}

// Changing the timer can also change the mode row, and ChangeGridRow would answer that with the
// minimum presets. The flag stops this while the frame shows the other timer, so that its stored
// presets stay in the boxes.
void TimerDialog::SelectBlock(int index) {
    const FlagScope number_change(number_change_);
    BlockDialogFrame::SelectBlock(index);
}

char TimerDialog::Separator() const {
    if (!services_.decimal_separator) return '.';
    return TimerDecimalSeparator(services_.decimal_separator());
}

std::string TimerDialog::SecondsText(double seconds) const {
    return std::string(FormatTimerValue(seconds, TimerBaseSeconds, Separator()).left.View());
}

bool TimerDialog::KeyPress(int box, char32_t key) const {
    if (box < 0 || box >= kTimerBoxes) return false;
    if (IsDigitCharacter(key) || key == kBackspace) return true;
    const char separator = Separator();
    // The cast keeps a separator above 127 from becoming a huge value in char32_t where char is
    // signed. A second separator is refused here for typed keys; EditText has its own test for
    // pasted text.
    return key == static_cast<unsigned char>(separator) &&
           time_box_text[static_cast<size_t>(box)].find(separator) == std::string::npos;
}

KeptEdit TimerDialog::EditText(int box, std::string_view text) {
    const int group = GroupOfBox(box);
    if (group < 0) return {};
    std::string& current = time_box_text[static_cast<size_t>(box)];
    if (!IsPresetGroup(group)) return {current, current.size()};
    const char separator = Separator();
    const auto allowed = [separator](char32_t c) {
        return IsDigitCharacter(c) || c == static_cast<unsigned char>(separator);
    };
    KeptEdit kept = KeepNumericEdit(
        current, text, allowed, static_cast<size_t>(time_box_max_length[static_cast<size_t>(box)]));
    // KeyPress sees single keys, so a paste could still bring in two separators; such an edit is
    // dropped as a whole.
    if (std::count(kept.text.begin(), kept.text.end(), separator) > 1)
        kept = {current, current.size()};
    if (kept.text == current) return kept;
    SetBoxText(box, kept.text);
    // SetBoxText can end with another text than the one passed in, for example 59 for a typed 75
    // in a second box, so the result is read again.
    if (current != kept.text) kept = {current, current.size()};
    return kept;
}

void TimerDialog::ValidateBox(int box) {
    if (GroupOfBox(box) >= 0) NormalizePresetTime();
}

void TimerDialog::SetBoxText(int box, std::string text) {
    std::string& current = time_box_text[static_cast<size_t>(box)];
    // Besides saving work this ends the recursion: PresetChanged calls back here with a corrected
    // text, and the correction passes its own test.
    if (current == text) return;
    current = std::move(text);
    PresetChanged(box);
}

void TimerDialog::PresetChanged(int box) {
    SetEdited();
    if (!IsPresetGroup(GroupOfBox(box))) return;
    // Runs before the returns below so that the update button also follows a box that has just
    // been emptied.
    CheckPresetUpdate();
    const std::string& text = time_box_text[static_cast<size_t>(box)];
    if (text.empty()) return;
    const char separator = Separator();
    if (HoldsOnlySeparator(text, separator)) {
        SetBoxText(box, "");
        return;
    }
    const double value = LocaleValue(text, separator);
    const bool first = box == FirstBox(kPreset1) || box == FirstBox(kPreset2);
    // The first box can pass 999.9 in the seconds layout; with two fields it is limited to two
    // characters, at most 99. The second box is lowered to 59 without a message.
    if (first && value > kMaxSeconds) {
        services_.messages.Show(kMaxPresetMessage, MsgIcon::None, MsgButtons::Ok);
        SetBoxText(box, SecondsText(kMaxSeconds));
    } else if (!first && value > 59) {
        SetBoxText(box, "59");
    }
}

// The time base alone decides the layout: seconds use one box of five characters with the
// separator inside the text, the other bases two boxes of two characters with a separator shown
// between them.
void TimerDialog::LayOut(int group, int base) {
    const auto first = static_cast<size_t>(FirstBox(group));
    const auto second = static_cast<size_t>(SecondBox(group));
    const bool two_fields = base != TimerBaseSeconds;
    separator_visible[static_cast<size_t>(group)] = two_fields;
    time_box_visible[first] = true;
    time_box_visible[second] = two_fields;
    time_box_max_length[first] = two_fields ? kFieldMaxLength : kSecondsMaxLength;
    time_box_max_length[second] = kFieldMaxLength;
    time_box_width[second] = kFieldBoxWidth;
    time_box_width[first] = two_fields ? time_box_width[second] : kSingleBoxWidth;
}

void TimerDialog::ClickTimeBase(int option) {
    if (option < 0 || option >= 3 * kTimerGroups) return;
    // Options are numbered three to a group: 7 is group 2, the second preset, with time base 1.
    const int group = option / 3;
    const int base = option % 3;
    // The run-time display's options only show its time base.
    if (!IsPresetGroup(group) || time_base[static_cast<size_t>(group)] == base) return;
    // Base and layout are set before the texts, because the calls below reach CheckPresetUpdate
    // and PresetIsZero, which read the boxes according to time_base. The old value is not
    // converted: the preset restarts at 0.1 seconds or at 00 and 01.
    time_base[static_cast<size_t>(group)] = base;
    LayOut(group, base);
    if (base == TimerBaseSeconds) {
        SetBoxText(FirstBox(group), SecondsText(kMinSeconds));
    } else {
        SetBoxText(FirstBox(group), "00");
        SetBoxText(SecondBox(group), "01");
    }
    SetEdited();
}

void TimerDialog::ChooseModeRow(int row) {
    if (row < 1 || row > kModeRows) return;
    // A click on the row already chosen leaves the presets alone but still marks the dialog
    // edited.
    ChangeGridRow(row);
    SetEdited();
    const bool asymmetric = row == kTimerModeAsymmetric + 1;
    value_frame_visible[kPreset2] = asymmetric;
    value_frame_caption[kPreset1] = asymmetric ? kTimerSpOnId : kTimerSpId;
    if (asymmetric) value_frame_caption[kPreset2] = kTimerSpOffId;
    ShowModePicture();
}

void TimerDialog::ChangeGridRow(int row) {
    if (row == mode_grid_row) return;
    mode_grid_row = row;
    if (!number_change_) ResetPresets();
}

void TimerDialog::ResetPresets() {
    // Both presets go to their minimum in the time base they show.
    for (const int group : {kPreset1, kPreset2}) {
        if (time_base[static_cast<size_t>(group)] == TimerBaseSeconds) {
            SetBoxText(FirstBox(group), SecondsText(kMinSeconds));
        } else {
            SetBoxText(FirstBox(group), "00");
        }
        // In seconds this box is hidden and its text goes unused, as PresetDigits takes the four
        // digits from the first box.
        SetBoxText(SecondBox(group), "01");
    }
}

void TimerDialog::ShowModePicture() {
    const std::string_view key = TimerModePictureKey(mode_grid_row);
    if (!key.empty()) picture_key = key;
}

void TimerDialog::ShowPreset(int group) {
    const ConstTimerView timer = Timer(Program(), Block());
    std::array<char, 4> digits{};
    for (size_t k = 0; k < digits.size(); ++k)
        digits[k] = ShownDigitCharacter(timer.PresetDigit(PresetOf(group), static_cast<int>(k)));
    std::string& first = time_box_text[static_cast<size_t>(FirstBox(group))];
    std::string& second = time_box_text[static_cast<size_t>(SecondBox(group))];
    if (time_base[static_cast<size_t>(group)] == TimerBaseSeconds) {
        // Digits 1, 2, 3, 4 read 123.4 in seconds and 12 and 34 in the other bases. PresetDigits
        // relies on these positions when it takes the digits back.
        first = {digits[0], digits[1], digits[2], Separator(), digits[3]};
        second.clear();
    } else {
        first = {digits[0], digits[1]};
        second = {digits[2], digits[3]};
    }
}

void TimerDialog::ShowTimerParams() {
    // The boxes are written directly: a show asks nothing and the frame clears the edited flag.
    const ConstTimerView timer = Timer(Program(), Block());
    const int mode = StoredMode(timer.Mode());
    for (const int group : {kPreset1, kPreset2}) {
        const int base = StoredBase(static_cast<unsigned>(timer.TimeBase(PresetOf(group))));
        time_base[static_cast<size_t>(group)] = base;
        LayOut(group, base);
        ShowPreset(group);
    }
    const bool asymmetric = mode == kTimerModeAsymmetric;
    value_frame_visible[kPreset2] = asymmetric;
    value_frame_caption[kPreset1] = asymmetric ? kTimerSpOnId : kTimerSpId;
    value_frame_caption[kPreset2] = kTimerSpOffId;
    // Kept for the run-time refresh, so that the displays go on with the separator of this show
    // even if the setting changes meanwhile.
    shown_separator_ = Separator();
    if (RunMode())
        ApplyRunView(InitialTimerRunView(Program(), services_.simulation, services_.network,
                                         Block(), shown_separator_));
    value_frame_enabled[kOffTime] = asymmetric;
    mode_grid_col = 1;
    ChangeGridRow(mode + 1);
    ShowModePicture();
}

void TimerDialog::NormalizePreset(int group) {
    const char separator = Separator();
    const int first = FirstBox(group);
    const int second = SecondBox(group);
    auto value = [&](int box) {
        return LocaleValue(time_box_text[static_cast<size_t>(box)], separator);
    };
    if (time_box_text[static_cast<size_t>(first)].empty()) SetBoxText(first, "0");
    double first_value = value(first);
    if (time_base[static_cast<size_t>(group)] == TimerBaseSeconds) {
        // Typing 12 gives 012.0, and an empty or zero box gives 000.1.
        first_value = std::clamp(first_value, kMinSeconds, kMaxSeconds);
        SetBoxText(first, SecondsText(first_value));
        return;
    }
    if (time_box_text[static_cast<size_t>(second)].empty()) SetBoxText(second, "0");
    double second_value = value(second);
    first_value = std::min(first_value, 99.0);
    second_value = std::min(second_value, 59.0);
    // The test is below 1 and not equal to 0 because a box can hold .5; two such fields could
    // round to a zero preset, so the smallest one, 00 and 01, is used.
    if (first_value < 1 && second_value < 1) {
        first_value = 0;
        second_value = 1;
    }
    SetBoxText(first, DigitText(static_cast<int>(std::nearbyint(first_value)), 2));
    SetBoxText(second, DigitText(static_cast<int>(std::nearbyint(second_value)), 2));
}

void TimerDialog::NormalizePresetTime() {
    NormalizePreset(kPreset1);
    if (mode_grid_row == kTimerModeAsymmetric + 1) NormalizePreset(kPreset2);
}

// Not a pure test: a box that holds just the separator is emptied and the dialog marked edited.
// The text is cleared directly, since SetBoxText would lead back through PresetChanged into this
// method. An empty first box returns false, and a value below 0.1 counts as zero; 00 with 01 is
// therefore not zero.
bool TimerDialog::PresetIsZero(int group, char separator) {
    std::string& first = time_box_text[static_cast<size_t>(FirstBox(group))];
    std::string& second = time_box_text[static_cast<size_t>(SecondBox(group))];
    if (first.empty()) return false;
    for (std::string* box : {&first, &second})
        if (HoldsOnlySeparator(*box, separator)) {
            box->clear();
            SetEdited();
        }
    if (first.empty()) return false;
    const bool first_zero = LocaleValue(first, separator) < kMinSeconds;
    if (time_base[static_cast<size_t>(group)] == TimerBaseSeconds) return first_zero;
    return first_zero && LocaleValue(second, separator) < kMinSeconds;
}

void TimerDialog::CheckPresetUpdate() {
    // Only "&Update" waits for a preset that is not zero; OK in edit mode never does.
    if (!RunMode()) return;
    const char separator = Separator();
    controls.ok_enabled =
        !PresetIsZero(kPreset1, separator) &&
        !(mode_grid_row == kTimerModeAsymmetric + 1 && PresetIsZero(kPreset2, separator));
}

uint8_t TimerDialog::PresetDigits(int group, int digit) const {
    // In seconds the digits are characters 1, 2, 3 and 5 of the first box (4 is the separator);
    // otherwise two of each box. A character that is no digit stores 0.
    const std::string& first = time_box_text[static_cast<size_t>(FirstBox(group))];
    const std::string& second = time_box_text[static_cast<size_t>(SecondBox(group))];
    const bool seconds = time_base[static_cast<size_t>(group)] == TimerBaseSeconds;
    const std::string& text = seconds || digit < 2 ? first : second;
    // For 012.5 digit 3 comes from index 4, the 5. With two fields digit 2 is the second box's
    // index 0. A text too short for its index yields 0, so an unpadded 7 would be stored as 70;
    // NormalizePreset's two-digit form prevents this.
    const size_t at =
        seconds ? (digit < 3 ? static_cast<size_t>(digit) : 4) : static_cast<size_t>(digit % 2);
    if (at >= text.size() || !IsDigitCharacter(static_cast<unsigned char>(text[at]))) return 0;
    return static_cast<uint8_t>(text[at] - '0');
}

void TimerDialog::SavePresetTime() {
    const auto n = static_cast<size_t>(Block());
    // A hidden second preset stores base 0 in the high nibble. Visible bases 1 and 2 give 1 + 16 *
    // 2 = 33, the packing that MakeRunView takes apart.
    const int base2 = value_frame_visible[kPreset2] ? time_base[kPreset2] : 0;
    const auto bases = static_cast<uint8_t>(time_base[kPreset1] + 16 * base2);
    const TimerView timer = Timer(Program(), Block());
    // Compared before the write below, after which no difference could be seen. The flag is set
    // here but not cleared, so an earlier change stays marked.
    if (timer.TimeBases() != bases) services_.simulation.timer_base_changed[n] = true;
    timer.SetTimeBases(bases);
    for (const int group : {kPreset1, kPreset2}) {
        bool changed = false;
        for (int k = 0; k < 4; ++k) {
            const uint8_t digit = PresetDigits(group, k);
            changed = changed || timer.PresetDigit(PresetOf(group), k) != digit;
            timer.SetPresetDigit(PresetOf(group), k, digit);
        }
        if (changed) services_.simulation.timer_preset_changed[n] = true;
    }
}

void TimerDialog::WriteFields() {
    const TimerView timer = Timer(Program(), Block());
    // Read before SetMode overwrites it, because the cleanup below depends on the mode being left.
    const uint8_t stored_mode = timer.Mode();
    SavePresetTime();
    const auto mode = static_cast<uint8_t>(std::clamp(mode_grid_row, 1, kModeRows) - 1);
    timer.SetMode(mode);
    // A timer leaving mode D loses the embedded values that showed its two set points.
    if (stored_mode == kTimerModeAsymmetric && mode != kTimerModeAsymmetric)
        RemoveEmbeddedDataReferences(Program(), EmbedTimer, static_cast<uint8_t>(Block() + 1));
}

void TimerDialog::AfterRunUpdate() {
    ConvertTimerPresetsToSeconds(Program(), services_.simulation);
}

void TimerDialog::SetModeControls() {
    const bool edit = !RunMode();
    mode_grid_enabled = edit;
    time_base_enabled = edit;
    comment_enabled = edit;
    // A running simulation leaves just the presets open to change, and those not for a locked
    // timer.
    presets_enabled = edit || !locked;
}

TimerRunView TimerDialog::UpdateFieldsInRunTime(int range) {
    const TimerRunView view = BuildTimerRunView(Program(), services_.simulation, services_.network,
                                                Block(), range, shown_separator_);
    ApplyRunView(view);
    return view;
}

// Writes the boxes directly instead of through SetBoxText, so a refresh neither marks the dialog
// edited nor touches the update button. It fills just the two display groups, so presets being
// typed survive.
void TimerDialog::ApplyRunView(const TimerRunView& view) {
    const auto apply = [this](int group, const TimerDisplayView& display) {
        const auto g = static_cast<size_t>(group);
        const auto first = static_cast<size_t>(FirstBox(group));
        const auto second = static_cast<size_t>(SecondBox(group));
        time_base[g] = display.base;
        time_box_text[first] = display.value.left.View();
        time_box_text[second] = display.value.right.View();
        time_box_visible[first] = true;
        time_box_visible[second] = display.right_visible;
        separator_visible[g] = display.right_visible;
        time_box_width[first] = display.left_width;
        time_box_width[second] = kFieldBoxWidth;
        value_frame_enabled[g] = display.enabled;
    };
    apply(kOnTime, view.on_time);
    apply(kOffTime, view.off_time);
    status_ids = {view.trigger_id, view.reset_id, view.output_id};
}

}  // namespace plinkqv
