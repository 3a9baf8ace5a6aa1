/*
 * Lets the user pick a counter, timer, analog input or clock value and turns the choice into a
 * token for embedding in a text. Construction fills the lists from the program. A kind click then
 * opens the matching list, a click in the counter or timer list shows the values that block
 * offers, and an option click picks one of them. Ok checks the choices and either builds the token
 * or shows a message and stays open. Once the picker is closed, further clicks change nothing.
 */
#include "blocks/embedded_data_picker.h"

#include "blocks/block_values.h"
#include "checker/block_used_flags.h"
#include "document/soft_text_cells.h"

namespace plinkqv {
namespace {

constexpr int kSelectCounterId = 4245;
constexpr int kSelectParameterId = 4246;
constexpr int kSelectTimerId = 4247;
constexpr int kSelectAnalogId = 4248;

// "1".."16" of the blocks whose used bit (row 0, bit 0) is set.
template <typename Record>
std::vector<std::string> UsedBlockItems(const LadderProgram& program,
                                        Record (*record)(const LadderProgram&, int)) {
    // Unused blocks are left out, so a list index is not a block number. With blocks 2 and 5 in
    // use the items are "2" and "5", and index 1 names block 5.
    std::vector<std::string> items;
    for (int n = 0; n < Record::kBlockCount; ++n)
        if (record(program, n).Used()) items.push_back(std::to_string(n + 1));
    return items;
}

bool ValidIndex(const std::vector<std::string>& items, int index) {
    return index >= 0 && static_cast<size_t>(index) < items.size();
}

// The block number a list item names; 0 for none.
int ItemNumber(const std::vector<std::string>& items, int index) {
    if (!ValidIndex(items, index)) return 0;
    int number = 0;
    for (char c : items[static_cast<size_t>(index)]) {
        // A text that is not a plain number gives 0, which Ok treats as no choice. The size test
        // comes before the multiplication, so no result exceeds 999.
        if (c < '0' || c > '9' || number > 99) return 0;
        number = number * 10 + (c - '0');
    }
    return number;
}

}  // namespace

EmbeddedDataPicker::EmbeddedDataPicker(LadderProgram& program, MessageService& messages,
                                       const TextService& texts)
    : program_(program), messages_(messages), texts_(texts) {
    SetSoftMessageParams();
    HideDataOptions();
}

void EmbeddedDataPicker::SetSoftMessageParams() {
    // The lists below are filtered by the used bits, so these are brought up to date first; stale
    // bits would offer unused blocks or hide used ones.
    UpdateBlockUsedFlags(program_);
    token.clear();
    counter_items = UsedBlockItems(program_, Counter);
    timer_items = UsedBlockItems(program_, Timer);
    // An old index could point to another block in the refilled lists; -1 makes Ok ask for a new
    // choice.
    counter_index = timer_index = analog_index = -1;
    analog_items.clear();
    // The analog inputs are offered on model index 1 only.
    analog_enabled = program_.model == 1;
    analog_list_enabled = analog_enabled;
    if (!analog_enabled) return;
    static constexpr const char* kInputs[4][2] = {{"V1 BASE", "V2 BASE"},
                                                  {"V3 EXT A", "V4 EXT A"},
                                                  {"V5 EXT B", "V6 EXT B"},
                                                  {"V7 EXT C", "V8 EXT C"}};
    for (int module = 0; module < 4; ++module) {
        // The base inputs do not depend on an extension, and extension slot module - 1 must hold 1
        // for its pair to appear. With only the second slot at 1 the list is V1, V2, V5, V6, so
        // the input number has to come from the item's text and not from its index.
        if (module > 0 && program_.ext_modules[static_cast<size_t>(module - 1)] != 1) continue;
        analog_items.emplace_back(kInputs[module][0]);
        analog_items.emplace_back(kInputs[module][1]);
    }
}

void EmbeddedDataPicker::SelectKindLists(bool counter, bool timer, bool analog) {
    counter_list_enabled = counter;
    timer_list_enabled = timer;
    analog_list_enabled = analog;
}

void EmbeddedDataPicker::HideDataOptions() {
    data_frame_visible = false;
    data_option_visible = {};
}

void EmbeddedDataPicker::KindClicked(EmbeddedDataKind clicked) {
    if (closed || clicked == EmbeddedDataKind::None) return;
    if (clicked == EmbeddedDataKind::Analog && !analog_enabled) return;
    kind = clicked;
    switch (clicked) {
    case EmbeddedDataKind::Counter: SelectKindLists(true, false, false); break;
    case EmbeddedDataKind::Timer: SelectKindLists(false, true, false); break;
    case EmbeddedDataKind::Analog:
        SelectKindLists(false, false, true);
        // Analog inputs and the clock kinds have no set point or present value to choose between.
        HideDataOptions();
        break;
    default:
        SelectKindLists(false, false, false);
        HideDataOptions();
        break;
    }
}

void EmbeddedDataPicker::CounterListClicked(int index) {
    if (closed || !counter_list_enabled || !ValidIndex(counter_items, index)) return;
    counter_index = index;
    data_frame_visible = true;
    // A counter has one set point and a present value, so the third option stays hidden.
    data_option_visible = {true, true, false};
    data_option_caption_ids[0] = kCounterSpId;
    data_option_caption_ids[1] = kCounterPvId;
}

void EmbeddedDataPicker::TimerListClicked(int index) {
    if (closed || !timer_list_enabled || !ValidIndex(timer_items, index)) return;
    timer_index = index;
    data_frame_visible = true;
    data_option_visible = {true, true, true};
    const int number = ItemNumber(timer_items, index);
    if (number < 1 || number > kTimerCount) return;
    if (TimerInModeD(program_, number)) {
        // The ON set point comes first on screen, but its stored number is 2 and that of the OFF
        // set point is 0; DataOptionValue makes the translation.
        data_option_caption_ids = {kTimerSpOnId, kTimerPvId, kTimerSpOffId};
    } else {
        data_option_caption_ids[0] = kTimerSpId;
        data_option_caption_ids[1] = kTimerPvId;
        data_option_visible[2] = false;
    }
}

void EmbeddedDataPicker::AnalogListClicked(int index) {
    if (closed || !analog_list_enabled || !ValidIndex(analog_items, index)) return;
    analog_index = index;
}

void EmbeddedDataPicker::DataOptionClicked(int option) {
    if (closed || !data_frame_visible || option < 0 || option > 2 ||
        !data_option_visible[static_cast<size_t>(option)])
        return;
    data_option = option;
}

int EmbeddedDataPicker::DataOptionValue(bool timer_mode_d) const {
    // The result depends on the timer's mode as well as the option: option 0 gives 2 for a mode D
    // timer and 0 for other timers and for counters.
    switch (data_option) {
    case 0: return timer_mode_d ? 2 : 0;  // "SP ON" of a mode D timer, else the set point
    case 1: return 1;                     // the present value
    default: return 0;                    // "SP OFF" of a mode D timer
    }
}

bool EmbeddedDataPicker::Ok() {
    // A repeated OK keeps the token as it stands.
    if (closed) return true;
    switch (kind) {
    case EmbeddedDataKind::Counter:
    case EmbeddedDataKind::Timer: {
        const bool counter = kind == EmbeddedDataKind::Counter;
        const int number = counter ? ItemNumber(counter_items, counter_index)
                                   : ItemNumber(timer_items, timer_index);
        if (number == 0) {
            messages_.Show(texts_.Text(counter ? kSelectCounterId : kSelectTimerId),
                           MsgIcon::Information, MsgButtons::Ok);
            return false;
        }
        if (data_option < 0) {
            messages_.Show(texts_.Text(kSelectParameterId), MsgIcon::None, MsgButtons::Ok);
            return false;
        }
        // The mode is read from the program at this point, not remembered from the list click. The
        // counter test must come first, since a counter's number would otherwise be looked up as a
        // timer's.
        const bool mode_d = !counter && TimerInModeD(program_, number);
        token =
            EmbeddedValueToken({counter ? EmbedCounter : EmbedTimer, static_cast<uint8_t>(number),
                                static_cast<uint8_t>(DataOptionValue(mode_d))});
        break;
    }
    case EmbeddedDataKind::Analog:
        // The token takes the second character of the item, so an item shorter than two characters
        // is refused too.
        if (!ValidIndex(analog_items, analog_index) ||
            analog_items[static_cast<size_t>(analog_index)].size() < 2) {
            messages_.Show(texts_.Text(kSelectAnalogId), MsgIcon::Information, MsgButtons::Ok);
            return false;
        }
        // The input's digit from its item ("V6 EXT B").
        token = EmbeddedValueToken(
            {EmbedAnalog,
             static_cast<uint8_t>(analog_items[static_cast<size_t>(analog_index)][1] - '0'),
             kBlankCell});
        break;
    case EmbeddedDataKind::Date:
        // The clock has no block number, so a blank cell fills that place.
        token = EmbeddedValueToken({EmbedClock, kBlankCell, EmbedOptDate});
        break;
    case EmbeddedDataKind::Time:
        token = EmbeddedValueToken({EmbedClock, kBlankCell, EmbedOptTime});
        break;
    // OK without a chosen kind closes the picker with an empty token and shows no message.
    case EmbeddedDataKind::None: token.clear(); break;
    }
    // Failed checks have returned before this point, so the picker closes only with its token
    // settled.
    closed = true;
    return true;
}

void EmbeddedDataPicker::Cancel() {
    token.clear();
    closed = true;
}

}  // namespace plinkqv
