#pragma once
// What the ladder view shows: for every cell, which symbol routine draws it and which operand
// label it carries and where; the rung captions, the comment labels under the elements, the
// model shown, the help topic of the selected cell, and the order of a full redraw.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "document/ladder_program.h"
#include "editor/ladder_symbols.h"
#include "editor/symbol_style.h"
#include "platform/message_service.h"
#include "platform/result.h"

namespace plinkqv {

// Back and line colours of the ladder view, 0xRRGGBB.
inline constexpr Rgb kContactBackColor = 0xFFFFFF;
inline constexpr Rgb kConnectBackColor = 0xE0E0E0;
inline constexpr Rgb kCoilBackColor = 0xC0FFFF;
inline constexpr Rgb kSelectionBackColor = 0x00C0C0;
inline constexpr Rgb kLadderLineColor = 0x0000FF;  // on screen
inline constexpr Rgb kPrintLineColor = 0x400040;   // while printing

// How a contact cell is drawn.
enum class ContactSymbol : uint8_t {
    Empty,         // DrawGuideLines, black, no vertical line
    Link,          // DrawJoiningLink
    LabelledLine,  // DrawLabelledLine with the label's width as the gap
    PlcNo,         // DrawPlcContact
    PlcNc,         // DrawPlcContactNC
    ElectricalNo,  // DrawElectricalContact
    ElectricalNc,  // DrawElectricalContactNC
    KeepPicture,   // an unknown code in styles 1 and 2: the old symbol stays
};
// Where the operand label goes: hidden, centred in the cell, or at (2, 2).
enum class LabelPlace : uint8_t { Hidden, Centred, Corner };

struct ContactLook {
    ContactSymbol symbol = ContactSymbol::Empty;
    LabelPlace label_place = LabelPlace::Hidden;
    std::string label;  // UTF-8, "" when hidden
};
// Why a cell cannot be drawn: a contact code without a label character (a code above 249 shifted
// past the character set), or a coil function without a picture.
enum class CellDrawError : uint8_t { NoLabelCharacter, NoCoilPicture };
// The text the refresh shows for it, as the routine's run-time error.
const char* CellDrawErrorText(CellDrawError error);
inline constexpr const char* kNoCoilPictureError = "Element not found";

// The look of a contact cell; NoLabelCharacter for a code without a label character.
Result<ContactLook, CellDrawError> ContactCellLook(uint8_t code, uint8_t number, SymbolStyle style);

// The operand label of a contact: its character, then number - 209 in decimal ("I1", "q4",
// "ø3"); nullopt when the code has no character.
std::optional<std::string> ContactLabel(uint8_t code, uint8_t number);
// The operand label of a coil: the letter's character, then number - 209 ("Q1", "T16").
std::string CoilLabel(uint8_t letter, uint8_t number);

// How a coil cell is drawn. An empty coil (function 128) is drawn as guide lines only, with its
// label and function picture hidden.
struct CoilLook {
    bool empty = true;
    std::string label;         // UTF-8
    std::string image_key;     // "IMG_" and the function in three digits
    bool has_picture = false;  // the function has a picture; without one, drawing the cell
                               // fails once its symbol and label text are in place
};
CoilLook CoilCellLook(uint8_t function, uint8_t letter, uint8_t number);
std::string CoilFunctionImageKey(uint8_t function);
bool HasCoilFunctionImage(uint8_t function);

// Where labels and the coil-function picture go inside a cell of W x H pixels, to whole pixels
// (halves to even).
struct CellPoint {
    int x = 0, y = 0;
    bool operator==(const CellPoint&) const = default;
};
CellPoint CentredLabelPosition(double cell_w, double cell_h, double label_w, double label_h);
inline constexpr CellPoint kCornerLabelPosition{2, 2};
struct CoilPlacement {
    CellPoint picture;
    CellPoint label;
    bool operator==(const CoilPlacement&) const = default;
};
// Style 0 centres picture and label together on the line; styles 1 and 2 put the picture at
// (3, 3) and the label at (15, 2).
CoilPlacement PlaceCoilPictureAndLabel(SymbolStyle style, double cell_w, double cell_h,
                                       double label_w, double picture_w, double picture_h);

// The caption of a rung button: the 1-based rung number with at least two digits ("01", "250").
std::string RungButtonCaption(int rung_number);

// ShowElementComments: the comment labels of the visible window, contacts by screen index and
// coils by row. nullopt leaves a label as it was (a code or letter without comments). A number
// outside its kind empties that label and the others still follow.
struct ElementCommentTexts {
    std::array<std::optional<std::string>, 30> contacts;
    std::array<std::optional<std::string>, 10> coils;
};
ElementCommentTexts ElementComments(const LadderProgram& program, int top_rung);

// What ShowModelName shows for a model; nullopt for a value that changes nothing.
struct ModelDisplay {
    std::string text;
    bool analog_enabled = false;  // the toolbox's "Analog Functions" button
    bool reset_help_id = false;   // the toolbox's help context id set to 30
};
std::optional<ModelDisplay> ModelShown(int model);

// The help topic of the selected cell by the element code at its key byte, normally open or
// closed alike; 360 for empty cells, links and connections.
int CellHelpContextId(uint8_t code);

// The steps of a full redraw of the ten visible rungs, in order. A drawing step ends at the first
// cell it cannot draw and gives that cell's error; the refresh shows it in a critical box with the
// error's text and goes on with the next step.
class LadderRefreshSteps {
public:
    virtual ~LadderRefreshSteps() = default;
    virtual void LetPendingEventsThrough() = 0;  // everything but user input
    virtual void ShowRungNumbersAndComments() = 0;
    virtual Result<void, CellDrawError> DrawContactCells() = 0;
    virtual Result<void, CellDrawError> DrawConnectCells() = 0;
    virtual Result<void, CellDrawError> DrawCoilCells() = 0;
    virtual void ShowElementComments() = 0;
    virtual void CheckProgram() = 0;
};
void RunLadderRefresh(LadderRefreshSteps& steps, bool check_errors, MessageService& messages);

}  // namespace plinkqv
