/*
 * Simulates the device's text display and its keys. UpdateTextDisplay() picks one of the active
 * text messages, or the default screen when there is none, and fills the cell array with its
 * characters, replacing embedded marks by current timer, counter, analog and clock values. The
 * scroll value selects among the active messages, and a change of it clears the cells;
 * ReturnToPriorityMessage() makes the next update go back to the first message. Key presses either
 * scroll or, in Z key mode, write the Z key entries of the shared signal image.
 */
#include "simulation/device_screen.h"

#include <algorithm>
#include <string>
#include <utility>

#include "blocks/timer_value_text.h"
#include "document/block_records.h"
#include "platform/win1252.h"

namespace plinkqv {
namespace {

constexpr int kMessages = kTextMessageCount;
constexpr int kFirstExtensionInput = 3;  // V3 and V4 need extension A, V5 and V6 B, V7 and V8 C
constexpr int kExtensionMessage = 4249;  // 4249 A, 4250 B, 4251 C

// Four digits of a value, limited to what they can show.
std::array<char, 4> FourDigits(int value) {
    // Out-of-range values show the nearest limit: 12345 gives 9999 and -5 gives 0000, while 42
    // gives 0042.
    value = std::clamp(value, 0, 9999);
    return {static_cast<char>('0' + value / 1000), static_cast<char>('0' + value / 100 % 10),
            static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

std::array<char, 2> TwoDigits(int value) {
    value = std::clamp(value, 0, 99);
    return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

// Block numbers in a message count from 1; this check has to pass before number - 1 is used as an
// index.
bool BlockNumberOk(uint8_t number, int count) { return number >= 1 && number <= count; }

}  // namespace

// Brings the value between the limits, whichever of them is larger, and reports whether it differs
// from `before`. A new limit that leaves the value alone returns false: with minimum 1 and value
// 2, a maximum of 3 changes nothing, a maximum of 1 does.
bool ScrollBarValue::Settle(int before) {
    value_ = std::clamp(value_, std::min(min_, max_), std::max(min_, max_));
    return value_ != before;
}

bool ScrollBarValue::SetValue(int value) {
    const int before = value_;
    value_ = value;
    return Settle(before);
}

bool ScrollBarValue::SetMin(int min) {
    min_ = min;
    return Settle(value_);
}

bool ScrollBarValue::SetMax(int max) {
    max_ = max;
    return Settle(value_);
}

std::string_view ZKeyPictureKey(int key, bool pressed) {
    static constexpr std::array<std::array<std::string_view, 2>, kZKeyCount> kKeys = {{
        {"Z1 Unpressed", "Z1 Pressed"},
        {"Z2 Unpressed", "Z2 Pressed"},
        {"Z3 Unpressed", "Z3 Pressed"},
        {"Z4 Unpressed", "Z4 Pressed"},
    }};
    if (key < 0 || key >= kZKeyCount) return {};
    return kKeys[static_cast<size_t>(key)][pressed ? 1 : 0];
}

WeekdayCells WeekdayCellsOf(std::string_view letters_utf8) {
    // A cell holds one byte, so accented letters have to leave their longer UTF-8 form first;
    // missing letters stay blank.
    const std::string bytes = Utf8ToCp1252(letters_utf8);
    WeekdayCells cells{kBlankCell, kBlankCell};
    for (size_t i = 0; i < cells.size() && i < bytes.size(); ++i)
        cells[i] = static_cast<uint8_t>(bytes[i]);
    return cells;
}

DeviceScreen::DeviceScreen(DeviceScreenParts parts) : p_(std::move(parts)) {}

// Forgetting the held keys makes a key's next press count again, even if no release came before.
void DeviceScreen::Reset() {
    ClearTextDisplay();
    scroll_ = {};
    overlay_ = {};
    held_ = {};
    allow_zkeys_ = false;
    back_to_priority_ = false;
}

// Walks the messages from the highest index down, so a higher index has priority. With 2, 5 and 9
// active, First gives 9, Nth with n = 2 gives 5 and Count gives 3. First and Nth also return 0
// when nothing matches, the same as for message 0, so the caller has to know from Count that a
// match exists.
int16_t DeviceScreen::FindActiveSoftTextMessage(ActiveMessageQuery mode, int16_t n) const {
    const auto on = [this](int16_t group) {
        return group >= 0 && group < kNetworkEntries &&
               p_.state.coil_group_states[static_cast<size_t>(group)] == 1;
    };
    int16_t count = 0;
    for (int i = kMessages - 1; i >= 0; --i) {
        const int16_t enable = p_.network.text_message_coils[static_cast<size_t>(i)];
        const int16_t reset = p_.network.text_message_reset_coils[static_cast<size_t>(i)];
        if (enable == NoGroup || !on(enable)) continue;
        // An active reset coil wins over the enabling one.
        if (reset != NoGroup && on(reset)) continue;
        ++count;
        if (mode == ActiveMessageQuery::First) return static_cast<int16_t>(i);
        if (mode == ActiveMessageQuery::Nth && count == n) return static_cast<int16_t>(i);
    }
    return mode == ActiveMessageQuery::Count ? count : 0;
}

bool DeviceScreen::UpdateTextDisplay() {
    // An unset callback counts as a ticked menu item; when unticked, the cells stay as they are
    // and the result is still true.
    if (p_.menu_item_checked && !p_.menu_item_checked()) return true;
    const int16_t active = FindActiveSoftTextMessage(ActiveMessageQuery::Count);
    if (active < 1) {
        ShowDefaultScreen();
        SetMessageLine("No message");
        return true;
    }
    // The range follows the number of active messages. If it drops from 4 to 2 while the fourth is
    // shown, the value falls to 2 and Scrolled() clears the cells.
    Scrolled(scroll_.SetMax(active));
    Scrolled(scroll_.SetMin(1));
    int n = scroll_.Value();
    int message = 0;
    // The return flag overrides the scrolled position. Moving the bar to its minimum runs
    // Scrolled(), which clears the flag during a running simulation; if the bar is there already
    // the flag stays set, with the same result, since position 1 is the first message.
    if (n > active || n == 0 || back_to_priority_) {
        message = FindActiveSoftTextMessage(ActiveMessageQuery::First);
        Scrolled(scroll_.SetValue(scroll_.Min()));
        n = scroll_.Value();
    } else {
        message = FindActiveSoftTextMessage(ActiveMessageQuery::Nth, static_cast<int16_t>(n));
    }
    SetMessageLine("Priority Message ");
    AppendNumber(n);
    AppendText(" of ");
    AppendNumber(active);
    // The default screen may have left lit backgrounds for inputs and outputs that are on.
    for (DisplayCell& cell : cells_) cell.background = kScreenCellBgr;
    for (int line = 0; line < kTextLines; ++line)
        if (!DrawLine(message, line)) return false;
    return true;
}

uint8_t DeviceScreen::MessageByte(int message, int line, int column) const {
    // Reads past the line's end give 0, so a mark in the last cells cannot pick up bytes of the
    // next line.
    if (column < 0 || column >= kTextLineCells) return 0;
    return TextMessage(p_.program, message).Cell(line * kTextLineCells + column);
}

void DeviceScreen::PutChars(int line, int column, std::string_view chars) {
    for (char c : chars) {
        if (column >= kTextLineCells) return;
        cells_[static_cast<size_t>(line * kTextLineCells + column++)].character =
            static_cast<uint8_t>(c);
    }
}

// Copies one message line cell by cell. An embedded value is described by four bytes: mark, kind,
// number, option. Drawing one moves `d` to its last cell, and the loop's own step goes on from
// there. A false result ends the whole update.
bool DeviceScreen::DrawLine(int message, int line) {
    for (int16_t d = 0; d < kTextLineCells; ++d) {
        const uint8_t b = MessageByte(message, line, d);
        DisplayCell& mark = cells_[static_cast<size_t>(line * kTextLineCells + d)];
        if (b != EmbedMarker) {
            mark.character = b;
            continue;
        }
        const uint8_t kind = MessageByte(message, line, d + 1);
        const uint8_t number = MessageByte(message, line, d + 2);
        const uint8_t option = MessageByte(message, line, d + 3);
        const bool fits = d + EmbeddedValueCells(kind, option) <= kTextLineCells;
        switch (kind) {
        case EmbedTimer:
        case EmbedCounter: {
            const bool timer = kind == EmbedTimer;
            if (!fits || !BlockNumberOk(number, timer ? kTimerCount : kCounterCount) ||
                (timer && option > EmbedOptSetPointOn)) {
                mark.character = b;
                break;
            }
            const bool used = timer ? Timer(p_.program, number - 1).Used()
                                    : Counter(p_.program, number - 1).Used();
            if (!used) return true;  // the rest of the line keeps its cells
            if (timer)
                DrawTimerValue(d, message, line);
            else
                DrawCounterValue(d, message, line);
            break;
        }
        case EmbedAnalog: {
            if (!fits || !BlockNumberOk(number, static_cast<int>(p_.state.analog_inputs.size()))) {
                mark.character = b;
                break;
            }
            // Inputs 1 and 2 need no extension. Number 6 gives (6 - 3) / 2 = 1, extension B, whose
            // message is 4250.
            if (number >= kFirstExtensionInput) {
                const int extension = (number - kFirstExtensionInput) / 2;
                if (p_.program.ext_modules[static_cast<size_t>(extension)] != 1) {
                    p_.messages.Show(p_.texts.Text(kExtensionMessage + extension), MsgIcon::None,
                                     MsgButtons::Ok);
                    return false;
                }
            }
            const auto digits = FourDigits(p_.state.analog_inputs[number - 1u]);
            PutChars(line, d, {digits.data(), digits.size()});
            d = static_cast<int16_t>(d + 3);
            break;
        }
        case EmbedClock: {
            if (option != EmbedOptDate && option != EmbedOptTime) break;  // the mark stays
            if (!fits) {
                mark.character = b;
                break;
            }
            const LocalClockReading now = p_.clock.Now();
            std::array<char, 8> text{};
            if (option == EmbedOptDate) {
                const auto day = TwoDigits(now.day), month = TwoDigits(now.month);
                const auto year = TwoDigits((now.year % 100 + 100) % 100);
                text = {day[0], day[1], '/', month[0], month[1], '/', year[0], year[1]};
            } else {
                const auto hour = TwoDigits(now.hour), minute = TwoDigits(now.minute);
                text = {hour[0], hour[1], ':', minute[0], minute[1]};
            }
            const int cells = EmbeddedValueCells(kind, option);
            PutChars(line, d, {text.data(), static_cast<size_t>(cells)});
            d = static_cast<int16_t>(d + cells - 1);
            break;
        }
        default: break;  // no kind: the mark's cell stays as it was
        }
    }
    return true;
}

// Draws at `column` and moves it to the value's last cell: four digits and a blank take five
// cells, so it advances by 4 here and by 1 in the loop of DrawLine().
void DeviceScreen::DrawCounterValue(int16_t& column, int message, int line) {
    const uint8_t number = MessageByte(message, line, column + 2);
    const uint8_t option = MessageByte(message, line, column + 3);
    if (!BlockNumberOk(number, kCounterCount) || column > kTextLineCells - 5) return;
    const size_t n = number - 1u;
    int value = p_.state.counter_values[n];
    if (option == EmbedOptSetPoint) {
        value = DigitsValue(Counter(p_.program, static_cast<int>(n)).Preset());
    }
    const auto digits = FourDigits(value);
    PutChars(line, column, {digits.data(), digits.size()});
    PutChars(line, column + 4, " ");
    column = static_cast<int16_t>(column + 4);
}

void DeviceScreen::DrawTimerValue(int16_t& column, int message, int line) {
    const uint8_t number = MessageByte(message, line, column + 2);
    const uint8_t option = MessageByte(message, line, column + 3);
    if (!BlockNumberOk(number, kTimerCount) || column > kTextLineCells - 5 ||
        option > EmbedOptSetPointOn)
        return;
    const size_t n = number - 1u;
    const ConstTimerView timer = Timer(p_.program, static_cast<int>(n));
    const int base1 = timer.TimeBase(0), base2 = timer.TimeBase(1);
    const bool asymmetric = timer.Asymmetric();
    float seconds = 0;
    int base = 0;
    if (option == EmbedOptPresentValue) {
        seconds = p_.state.timer_elapsed[n];
        base = p_.state.timer_phase[n] < TimerPhaseOff ? base1 : base2;
    } else if ((option == EmbedOptSetPoint) != asymmetric) {
        // Reached for EmbedOptSetPoint on a symmetric timer and for the other set point option on
        // an asymmetric one; the two opposite pairings take the second preset.
        seconds = p_.state.timer_preset1[n];
        base = base1;
    } else {
        seconds = p_.state.timer_preset2[n];
        base = base2;
    }
    // Five characters: "000.0", or the two fields joined by ':'.
    const TimerValueText text = FormatTimerValue(seconds, base, '.');
    std::array<char, 8> chars{};
    size_t length = 0;
    const auto put = [&chars, &length](std::string_view part) {
        for (char c : part)
            if (length < chars.size()) chars[length++] = c;
    };
    put(text.left.View());
    if (!text.right.View().empty()) {
        put(":");
        put(text.right.View());
    }
    PutChars(line, column, {chars.data(), length});
    column = static_cast<int16_t>(column + 4);
}

// Writes cells 0 to 35 without a gap, so nothing of an earlier message shows through there: input
// digits 1 to 8, weekday, output digits 1 to 4 and the time.
void DeviceScreen::ShowDefaultScreen() {
    const auto put = [this](int cell, char c, uint32_t background = kScreenCellBgr) {
        cells_[static_cast<size_t>(cell)] = {static_cast<uint8_t>(c), background};
    };
    const auto lit = [this](OperandKind kind, int k) {
        const int index = SignalBaseOf(kind).no_base + k;
        return p_.state.signal_image[static_cast<size_t>(index)] == 1 ? kScreenCellOnBgr
                                                                      : kScreenCellBgr;
    };
    put(0, 'I');
    for (int k = 0; k < 8; ++k)
        put(1 + k, static_cast<char>('1' + k), lit(OperandKind::InputsBase, k));
    for (int c = 9; c < 22; ++c) put(c, ' ');
    const LocalClockReading now = p_.clock.Now();
    const WeekdayCells weekday =
        p_.weekday_cells[static_cast<size_t>(std::clamp(now.weekday, 1, 7) - 1)];
    put(22, static_cast<char>(weekday[0]));
    put(23, static_cast<char>(weekday[1]));
    put(24, 'Q');
    for (int k = 0; k < 4; ++k)
        put(25 + k, static_cast<char>('1' + k), lit(OperandKind::OutputsBase, k));
    put(29, ' ');
    put(30, ' ');
    const auto hour = TwoDigits(now.hour), minute = TwoDigits(now.minute);
    put(31, hour[0]);
    put(32, hour[1]);
    put(33, ':');
    put(34, minute[0]);
    put(35, minute[1]);
}

void DeviceScreen::ClearTextDisplay() {
    cells_.fill(DisplayCell{});
    line_length_ = 0;
}

void DeviceScreen::SetMessageLine(std::string_view text) {
    line_length_ = 0;
    AppendText(text);
}

void DeviceScreen::AppendText(std::string_view text) {
    for (char c : text)
        if (line_length_ < line_.size()) line_[line_length_++] = c;
}

void DeviceScreen::AppendNumber(int value) {
    std::array<char, 12> digits{};
    size_t count = 0;
    // The remainders come out last digit first, 120 as 0, 2, 1, so the closing loop copies them
    // backwards. The do-while makes zero give one digit.
    unsigned magnitude = static_cast<unsigned>(value < 0 ? -value : value);
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0) digits[count++] = '-';
    while (count > 0 && line_length_ < line_.size()) line_[line_length_++] = digits[--count];
}

void DeviceScreen::Scrolled(bool changed) {
    if (changed) ClearForScrolledMessage();
}

// Starts the return time afresh, so that a message just scrolled to gets its own time, and drops a
// pending return. Without a running simulation the timer stays stopped and the flag unchanged.
void DeviceScreen::ClearForScrolledMessage() {
    ClearTextDisplay();
    p_.return_timer.Stop();
    if (p_.session.simulation_running) {
        p_.return_timer.Start();
        back_to_priority_ = false;
    }
}

void DeviceScreen::ReturnToPriorityMessage() {
    back_to_priority_ = true;
    p_.return_timer.Stop();
}

void DeviceScreen::PressZKey(int16_t index, int16_t, int16_t, float, float) {
    // The held flag lets a press through once until the key is released, which matters because the
    // device monitor repeats it on every pass.
    if (index < 0 || index >= kDeviceKeyCount || held_[static_cast<size_t>(index)]) return;
    held_[static_cast<size_t>(index)] = true;
    switch (index) {
    case 0:
    case 2:
        if (allow_zkeys_) SetZKeyState(index, 1, 0);
        break;
    case 1:
    case 3:
        // Outside Z key mode index 1 steps back toward the first message and index 3 on to later
        // ones; at either end a press changes nothing.
        if (allow_zkeys_)
            SetZKeyState(index, 1, 0);
        else if (index == 1 && scroll_.Value() > scroll_.Min())
            Scrolled(scroll_.SetValue(scroll_.Value() - 1));
        else if (index == 3 && scroll_.Value() < scroll_.Max())
            Scrolled(scroll_.SetValue(scroll_.Value() + 1));
        break;
    case 5: SetZKeyMode(!allow_zkeys_); break;
    default: break;  // DEL, ESC, OK
    }
}

void DeviceScreen::ReleaseZKey(int16_t index, int16_t, int16_t, float, float) {
    if (index < 0 || index >= kDeviceKeyCount || !held_[static_cast<size_t>(index)]) return;
    held_[static_cast<size_t>(index)] = false;
    // Done without asking for Z key mode: if the mode ended while the key was down, its NO entry
    // would otherwise stay at 1.
    if (index < kZKeyCount) SetZKeyState(index, 0, 1);
}

void DeviceScreen::SetZKeyMode(bool on) {
    allow_zkeys_ = on;
    if (on)
        p_.zkey_timer.Start();
    else
        p_.zkey_timer.Stop();
    overlay_.shown = on;
}

void DeviceScreen::SetZKeyState(int16_t key, int16_t pressed, int16_t released) {
    if (key < 0 || key >= kZKeyCount) return;
    const SignalBase& z = SignalBaseOf(OperandKind::ZKeys);
    p_.state.signal_image[static_cast<size_t>(z.no_base + key)] = pressed;
    p_.state.signal_image[static_cast<size_t>(z.nc_base + key)] = released;
    overlay_.pressed[static_cast<size_t>(key)] = pressed == 1;
    // A press starts the mode's timer again, a release does not.
    if (pressed == 1) p_.zkey_timer.Start();
}

// The signal entries are left alone; a key still down is cleared by its release.
void DeviceScreen::EndZKeyMode() { SetZKeyMode(false); }

}  // namespace plinkqv
