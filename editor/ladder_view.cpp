/*
 * Turns program bytes into descriptions of what the ladder shows, such as symbols, label texts,
 * positions, comments and help topics, and runs the steps of a full redraw. Contacts go through
 * ContactCellLook, which builds the label first and then picks the symbol by style; coils go
 * through CoilCellLook, and PlaceCoilPictureAndLabel works out where their parts go. Nothing is
 * painted here and nothing is remembered between calls: RunLadderRefresh does its work through the
 * steps object it is given.
 */
#include "editor/ladder_view.h"

#include <algorithm>

#include "platform/run_time_error.h"
#include "platform/win1252.h"

namespace plinkqv {
namespace {

using K = OperandKind;

bool IsNoCode(uint8_t code) {
    return std::any_of(kElementKinds.begin(), kElementKinds.end(),
                       [code](const ElementKind& kind) { return kind.no_code == code; });
}

bool IsNcCode(uint8_t code) {
    return std::any_of(kElementKinds.begin(), kElementKinds.end(),
                       [code](const ElementKind& kind) { return kind.nc_code == code; });
}

// One Windows-1252 character as UTF-8.
std::string Character(int byte) {
    // The value must fit a byte, as the cast would wrap 256 to 0; ContactLabel therefore tests its
    // shifted code before calling.
    return Cp1252ToUtf8(std::string(1, static_cast<char>(static_cast<uint8_t>(byte))));
}

// The number part of a label: the raw byte less the base, so an old-form byte shows negative.
std::string LabelNumber(uint8_t number) { return std::to_string(number - OperandNumberBase); }

// The comment of an element of a kind; "" when its number lies outside the kind.
std::string CommentOf(const LadderProgram& program, OperandKind kind, uint8_t number) {
    const std::optional<int> index = OperandIndex(number, kind);
    const std::span<const std::string> comments = CommentArray(program, kind);
    // The index is checked against the array as well as the kind; a negative one would become a
    // huge size_t and fail the same test.
    if (!index || static_cast<size_t>(*index) >= comments.size()) return "";
    return comments[static_cast<size_t>(*index)];
}

// The rung is 0-based and not range-checked, so the caller must rule out rungs beyond the program
// first, as ElementComments does.
uint8_t CellByte(const LadderProgram& program, int rung, int slot) {
    return program.ladder_cells[static_cast<size_t>(rung * kRungBytes + slot)];
}

}  // namespace

std::optional<std::string> ContactLabel(uint8_t code, uint8_t number) {
    int character = code;
    if (code == ElementCode::TimeSwitch)
        character = 0xD8;  // capital O with stroke
    else if (code == ElementCode::TimeSwitchNc)
        character = 0xF8;  // small o with stroke
    else if (code >= 'A' + NcCodeOffset)
        character = code + 6;  // the lower-case letter of a normally-closed contact
    // The shift by 6 takes code 99 to 105, 'i'. Code 249 still fits as 255, but 250 would become
    // 256, beyond a one-byte character set.
    if (character > 255) return std::nullopt;
    return Character(character) + LabelNumber(number);
}

const char* CellDrawErrorText(CellDrawError error) {
    switch (error) {
    case CellDrawError::NoLabelCharacter: return RunTimeErrorText(RunTimeError::InvalidCall);
    case CellDrawError::NoCoilPicture: return kNoCoilPictureError;
    }
    return "";
}

Result<ContactLook, CellDrawError> ContactCellLook(uint8_t code, uint8_t number,
                                                   SymbolStyle style) {
    if (code == CellEmpty) return ContactLook{ContactSymbol::Empty, LabelPlace::Hidden, ""};
    if (code == CellHLink) return ContactLook{ContactSymbol::Link, LabelPlace::Hidden, ""};
    std::optional<std::string> label = ContactLabel(code, number);
    // This comes before the style is looked at, so a code without a character fails in every
    // style, Zelmo included.
    if (!label) return Err(CellDrawError::NoLabelCharacter);
    ContactLook look{ContactSymbol::LabelledLine, LabelPlace::Centred, std::move(*label)};
    // In Zelmo style the label in the line's gap is the whole symbol, so a code missing from
    // kElementKinds is drawn like the others.
    if (style == SymbolStyle::Zelmo) return look;
    const bool plc = style == SymbolStyle::Plc;
    look.label_place = LabelPlace::Corner;
    // A code in neither column of kElementKinds keeps the symbol already drawn, yet its label is
    // still returned for the corner.
    if (IsNoCode(code))
        look.symbol = plc ? ContactSymbol::PlcNo : ContactSymbol::ElectricalNo;
    else if (IsNcCode(code))
        look.symbol = plc ? ContactSymbol::PlcNc : ContactSymbol::ElectricalNc;
    else
        look.symbol = ContactSymbol::KeepPicture;
    return look;
}

// Unlike ContactLabel this shifts nothing, so every letter byte fits Character and no failure has
// to be reported.
std::string CoilLabel(uint8_t letter, uint8_t number) {
    return Character(letter) + LabelNumber(number);
}

bool HasCoilFunctionImage(uint8_t function) {
    switch (function) {
    case CoilContactor:
    case CoilRemoteControl:
    case CoilSet:
    case CoilReset:
    case CoilTrigger:
    case CoilCount:
    case CoilDirection: return true;
    default: return false;
    }
}

std::string CoilFunctionImageKey(uint8_t function) {
    std::string digits = std::to_string(function);
    // A byte has at most three digits, so the count of zeros cannot go negative: 7 gives "IMG_007"
    // and 128 gives "IMG_128".
    return "IMG_" + std::string(3 - digits.size(), '0') + digits;
}

CoilLook CoilCellLook(uint8_t function, uint8_t letter, uint8_t number) {
    if (function == CellEmpty) return {};
    // A function without a picture still gets its label and key; only has_picture tells the caller
    // not to expect an image.
    return {false, CoilLabel(letter, number), CoilFunctionImageKey(function),
            HasCoilFunctionImage(function)};
}

// A label larger than its cell gets a negative position and overhangs both sides: width 50 in a
// cell of 40 starts at -5.
CellPoint CentredLabelPosition(double cell_w, double cell_h, double label_w, double label_h) {
    return {SymbolCoordinate((cell_w - label_w) / 2), SymbolCoordinate((cell_h - label_h) / 2)};
}

CoilPlacement PlaceCoilPictureAndLabel(SymbolStyle style, double cell_w, double cell_h,
                                       double label_w, double picture_w, double picture_h) {
    if (style != SymbolStyle::Zelmo) return {{3, 3}, {15, 2}};
    // The picture and the label right of it are centred together over the line's gap.
    CoilPlacement placement;
    // With a cell of 60 x 41, a label 20 wide and a picture of 10 x 16, the picture goes to x =
    // (60 - 30) / 2 = 15 and y = 12.5, rounded to 12. The label then starts at x = 25, y = 11,
    // measured from the rounded picture position so that the two stay adjacent.
    placement.picture = {SymbolCoordinate((cell_w - (label_w + picture_w)) / 2),
                         SymbolCoordinate((cell_h - picture_h) / 2)};
    placement.label = {SymbolCoordinate(placement.picture.x + picture_w), placement.picture.y - 1};
    return placement;
}

std::string RungButtonCaption(int rung_number) {
    std::string text = std::to_string(rung_number);
    // Only 0 to 9 are padded; a negative number keeps its plain form, since a zero before the
    // minus sign would garble it.
    if (rung_number >= 0 && rung_number < 10) text.insert(0, 1, '0');
    return text;
}

ElementCommentTexts ElementComments(const LadderProgram& program, int top_rung) {
    ElementCommentTexts texts;
    for (int row = 0; row < 10; ++row) {
        const int rung = top_rung + row;
        if (rung < 0 || rung >= kRungCount) continue;  // no rung there: the labels stay
        for (int column = 1; column <= 3; ++column) {
            const uint8_t code = CellByte(program, rung, ContactCodeSlot(column));
            const uint8_t number = CellByte(program, rung, ContactNumberSlot(column));
            // Screen indexes run along the rows, three to a rung: row 2, column 3 gives 3 * 2 + 3
            // - 1 = 8.
            std::optional<std::string>& text =
                texts.contacts[static_cast<size_t>(3 * row + column - 1)];
            // Empty cells and links clear the label with "", while a code of no known kind takes
            // neither branch and leaves nullopt, the sign to keep the old text.
            if (code == CellEmpty || code == CellHLink)
                text = "";
            else if (const std::optional<OperandKind> kind = KindOfCode(code))
                text = CommentOf(program, *kind, number);
        }
        // A coil's comment follows its letter alone, whatever its function.
        const uint8_t letter = CellByte(program, rung, kSlotCoilLetter);
        const uint8_t number = CellByte(program, rung, kSlotCoilNumber);
        std::optional<std::string>& text = texts.coils[static_cast<size_t>(row)];
        // Each letter listed here must be one KindOfCode knows, because its result is dereferenced
        // below without a test. Other letters leave the label untouched.
        static constexpr std::string_view kCoilLetters = "CMQTUVWX";
        if (letter == CellEmpty)
            text = "";
        else if (kCoilLetters.find(static_cast<char>(letter)) != std::string_view::npos)
            text = CommentOf(program, *KindOfCode(letter), number);
    }
    return texts;
}

// Each known model sets exactly one of the two flags: the DC models 1 and 3 enable the analog
// button, the AC models 0 and 2 reset the help id.
std::optional<ModelDisplay> ModelShown(int model) {
    switch (model) {
    case 0: return ModelDisplay{"110-240 V AC - M4KRV3", false, true};
    case 1: return ModelDisplay{"12-24 V DC - M5KRV3", true, false};
    case 2: return ModelDisplay{"110-240 V AC - M4KRV2X", false, true};
    case 3: return ModelDisplay{"12-24 V DC - M5KRV2X", true, false};
    default: return std::nullopt;
    }
}

int CellHelpContextId(uint8_t code) {
    const std::optional<OperandKind> kind = KindOfCode(code);
    if (!kind) return 360;
    // The extension inputs and outputs share the topic of their base kind. There is no default, so
    // a kind value outside the list reaches the final return and gets the general topic 360.
    switch (*kind) {
    case K::InputsBase:
    case K::InputsExtA:
    case K::InputsExtB:
    case K::InputsExtC: return 40;
    case K::OutputsBase:
    case K::OutputsExtA:
    case K::OutputsExtB:
    case K::OutputsExtC: return 50;
    case K::AuxRelays: return 60;
    case K::Timers: return 70;
    case K::Counters: return 80;
    case K::TimeSwitches: return 90;
    case K::CompareCounters: return 100;
    case K::AnalogFunctions: return 110;
    case K::TextMessages: return 119;
    case K::ZKeys: return 130;
    }
    return 360;
}

void RunLadderRefresh(LadderRefreshSteps& steps, bool check_errors, MessageService& messages) {
    using DrawingStep = Result<void, CellDrawError> (LadderRefreshSteps::*)();
    // The order of this table is the drawing order. Each step reports at most one error, so a
    // refresh shows no more than three boxes.
    static constexpr DrawingStep kDrawingSteps[] = {
        &LadderRefreshSteps::DrawContactCells,
        &LadderRefreshSteps::DrawConnectCells,
        &LadderRefreshSteps::DrawCoilCells,
    };
    steps.LetPendingEventsThrough();
    steps.ShowRungNumbersAndComments();
    // A failing step is reported and the next one still runs.
    for (DrawingStep step : kDrawingSteps)
        if (const Result<void, CellDrawError> drawn = (steps.*step)(); !drawn)
            messages.Show(CellDrawErrorText(drawn.error()), MsgIcon::Critical, MsgButtons::Ok);
    // Runs even when a drawing step failed, as the comments are read from the program and not from
    // the drawn cells.
    steps.ShowElementComments();
    if (check_errors) steps.CheckProgram();
}

}  // namespace plinkqv
