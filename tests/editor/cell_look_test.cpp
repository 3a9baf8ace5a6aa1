#include "editor/cell_look.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "editor/editor_state.h"

namespace plinkqv {
namespace {

// A view whose every size and colour differs from the others', so that a size or colour taken
// from the wrong place shows.
constexpr CellGeometry kGeometry{
    .inner = {95, 47}, .contact_label = {31, 25}, .coil_label = {27, 20}, .coil_picture = {11, 17}};
constexpr Rgb kLine = kPrintLineColor;
const float kScale = 768.0f / 1080.0f;
constexpr SymbolStyle kStyles[] = {SymbolStyle::Zelmo, SymbolStyle::Plc, SymbolStyle::Electrical};

CellDrawing Drawing(SymbolStyle style, Rgb back) {
    return {.style = style, .geometry = kGeometry, .back = back, .line = kLine, .scale = kScale};
}

// The picture a drawing routine makes on a blank cell of the view.
using Routine = std::function<void(CellPicture&, Rgb back)>;
CellPicture Drawn(const Routine& routine, Rgb back) {
    CellPicture picture{kGeometry.inner.width, kGeometry.inner.height, back, {}};
    routine(picture, back);
    return picture;
}
Routine Symbol(void (*routine)(CellPicture&, Rgb, Rgb, float)) {
    return [routine](CellPicture& p, Rgb back) { routine(p, back, kLine, kScale); };
}
Routine LabelledLine(double gap) {
    return [gap](CellPicture& p, Rgb back) {
        DrawLabelledLine(p, back, kLine, kScale, static_cast<float>(gap));
    };
}
Routine Guide() {
    return [](CellPicture& p, Rgb back) { DrawGuideLines(p, back, kBlack, false); };
}

std::string Where(const std::optional<CellPoint>& at) {
    return at ? "(" + std::to_string(at->x) + ", " + std::to_string(at->y) + ")" : "kept";
}

// Every part of a display against the expected one.
void ExpectDisplay(const CellDisplay& actual, const CellDisplay& expected) {
    EXPECT_EQ(actual.picture.has_value(), expected.picture.has_value());
    if (actual.picture && expected.picture) {
        EXPECT_TRUE(*actual.picture == *expected.picture);
    }
    EXPECT_EQ(actual.operand.text, expected.operand.text);
    EXPECT_EQ(actual.operand.visible, expected.operand.visible);
    EXPECT_EQ(Where(actual.operand.position), Where(expected.operand.position));
    EXPECT_EQ(actual.clear_comment, expected.clear_comment);
    EXPECT_EQ(actual.function_visible, expected.function_visible);
    EXPECT_EQ(actual.function_key, expected.function_key);
    EXPECT_EQ(Where(actual.function_position), Where(expected.function_position));
    EXPECT_EQ(actual.error, expected.error);
}

// Where the label of a contact goes: centred in style 0, in the corner in the others.
constexpr CellPoint kCentred{32, 11};  // (95 - 31) / 2, (47 - 25) / 2
constexpr CellPoint kCorner{2, 2};

TEST(CellLook, ContactsOfEveryKindNormallyOpenAndClosedInEachStyle) {
    struct Kind {
        const char* name;
        uint8_t no_code, nc_code;
        const char *no_label, *nc_label;  // operand number 212
    };
    for (Kind kind : {Kind{"inputs", 73, 99, "I3", "i3"}, Kind{"inputs A", 74, 100, "J3", "j3"},
                      Kind{"inputs B", 75, 101, "K3", "k3"}, Kind{"inputs C", 76, 102, "L3", "l3"},
                      Kind{"outputs", 81, 107, "Q3", "q3"}, Kind{"outputs A", 85, 111, "U3", "u3"},
                      Kind{"outputs B", 86, 112, "V3", "v3"},
                      Kind{"outputs C", 87, 113, "W3", "w3"}, Kind{"memories", 77, 103, "M3", "m3"},
                      Kind{"timers", 84, 110, "T3", "t3"}, Kind{"counters", 67, 93, "C3", "c3"},
                      Kind{"analog", 65, 91, "A3", "a3"}, Kind{"compare", 80, 106, "P3", "p3"},
                      Kind{"time switches", 146, 156, "\u00D83", "\u00F83"},
                      Kind{"keys", 90, 116, "Z3", "z3"}, Kind{"texts", 88, 114, "X3", "x3"}}) {
        for (bool nc : {false, true}) {
            const uint8_t code = nc ? kind.nc_code : kind.no_code;
            const std::string label = nc ? kind.nc_label : kind.no_label;
            struct Style {
                SymbolStyle style;
                Routine symbol;
                CellPoint label_at;
            };
            for (const Style& s :
                 {Style{SymbolStyle::Zelmo, LabelledLine(31), kCentred},
                  Style{SymbolStyle::Plc, Symbol(nc ? DrawPlcContactNC : DrawPlcContact), kCorner},
                  Style{SymbolStyle::Electrical,
                        Symbol(nc ? DrawElectricalContactNC : DrawElectricalContact), kCorner}}) {
                SCOPED_TRACE(std::string(kind.name) + (nc ? " NC" : " NO") + " style " +
                             std::to_string(static_cast<int>(s.style)));
                ExpectDisplay(
                    ContactCellDisplay(code, 212, Drawing(s.style, kSelectionBackColor)),
                    {.picture = Drawn(s.symbol, kSelectionBackColor),
                     .operand = {.text = label, .visible = true, .position = s.label_at}});
            }
        }
    }
}

// Empty cells and links hide their label and leave its place; an unknown code keeps the old
// symbol in styles 1 and 2 but shows its label in the corner.
TEST(CellLook, EmptyLinkAndUnknownContacts) {
    for (SymbolStyle style : kStyles) {
        SCOPED_TRACE(static_cast<int>(style));
        const CellDrawing drawing = Drawing(style, kContactBackColor);
        const LabelDisplay hidden{.text = "", .visible = false};
        ExpectDisplay(ContactCellDisplay(CellEmpty, 210, drawing),
                      {.picture = Drawn(Guide(), kContactBackColor), .operand = hidden});
        ExpectDisplay(
            ContactCellDisplay(CellHLink, 210, drawing),
            {.picture = Drawn(Symbol(DrawJoiningLink), kContactBackColor), .operand = hidden});
        const bool zelmo = style == SymbolStyle::Zelmo;
        for (auto [code, label] : {std::pair<uint8_t, const char*>{66, "B2"}, {200, "\u00CE2"}}) {
            SCOPED_TRACE(int{code});
            ExpectDisplay(
                ContactCellDisplay(code, 211, drawing),
                {.picture = zelmo ? std::optional(Drawn(LabelledLine(31), kContactBackColor))
                                  : std::nullopt,
                 .operand = {
                     .text = label, .visible = true, .position = zelmo ? kCentred : kCorner}});
        }
    }
}

// A code shifted past the character set changes nothing of the cell and fails with the
// routine's run-time error.
TEST(CellLook, ContactCodeWithoutACharacterFails) {
    for (SymbolStyle style : kStyles)
        for (int code = 250; code <= 255; ++code) {
            SCOPED_TRACE(code);
            ExpectDisplay(ContactCellDisplay(static_cast<uint8_t>(code), 210,
                                             Drawing(style, kContactBackColor)),
                          {.error = CellDrawError::NoLabelCharacter});
        }
    EXPECT_STREQ(CellDrawErrorText(CellDrawError::NoLabelCharacter),
                 "Invalid procedure call or argument");
}

TEST(CellLook, ConnectionsDrawTheirWiresOnly) {
    for (uint8_t wires :
         {Wires(0), Wires(ConnLeft | ConnRight), Wires(ConnDown), Wires(ConnLeft | ConnUp),
          Wires(ConnLeft | ConnUp | ConnRight | ConnDown)})
        for (SymbolStyle style : kStyles) {
            SCOPED_TRACE(int{wires});
            const Routine routine = [wires](CellPicture& p, Rgb back) {
                DrawConnectionWires(p, back, kLine, wires, kScale);
            };
            ExpectDisplay(ConnectCellDisplay(wires, Drawing(style, kConnectBackColor)),
                          {.picture = Drawn(routine, kConnectBackColor)});
        }
}

// A coil is a labelled line in style 0 and a circle in the others; style 0 centres the function
// picture and the label together, the others put them at (3, 3) and (15, 2).
struct CoilStyle {
    SymbolStyle style;
    Routine symbol;
    CellPoint picture_at, label_at;
};
std::vector<CoilStyle> CoilStyles() {
    return {{SymbolStyle::Zelmo, LabelledLine(27), {28, 15}, {39, 14}},
            {SymbolStyle::Plc, Symbol(DrawCoilCircle), {3, 3}, {15, 2}},
            {SymbolStyle::Electrical, Symbol(DrawCoilCircle), {3, 3}, {15, 2}}};
}

// What every drawn coil shows in a style: its symbol and the function picture box in place.
CellDisplay DrawnCoil(const CoilStyle& s) {
    CellDisplay display;
    display.picture = Drawn(s.symbol, kCoilBackColor);
    display.function_visible = true;
    display.function_position = s.picture_at;
    return display;
}

TEST(CellLook, CoilFunctionsWithAPicture) {
    struct Case {
        uint8_t function;
        const char* key;
        uint8_t letter, number;
        const char* label;
    };
    for (Case c : {Case{148, "IMG_148", 'Q', 210, "Q1"}, Case{149, "IMG_149", 'U', 213, "U4"},
                   Case{83, "IMG_083", 'M', 241, "M32"}, Case{82, "IMG_082", 'M', 210, "M1"},
                   Case{84, "IMG_084", 'T', 225, "T16"}, Case{67, "IMG_067", 'C', 211, "C2"},
                   Case{68, "IMG_068", 'C', 211, "C2"}})
        for (const CoilStyle& s : CoilStyles()) {
            SCOPED_TRACE(std::string(c.key) + " style " +
                         std::to_string(static_cast<int>(s.style)));
            CellDisplay expected = DrawnCoil(s);
            expected.operand = {.text = c.label, .visible = true, .position = s.label_at};
            expected.function_key = c.key;
            ExpectDisplay(
                CoilCellDisplay(c.function, c.letter, c.number, Drawing(s.style, kCoilBackColor)),
                expected);
        }
}

// Without a picture the symbol, the label text and the picture box's place are new, the old
// picture and the label's place and visibility stay, and the cell fails.
TEST(CellLook, CoilFunctionWithoutAPictureFailsOnceDrawn) {
    for (uint8_t function : {0, 81, 129, 200, 255})
        for (const CoilStyle& s : CoilStyles()) {
            SCOPED_TRACE(int{function});
            CellDisplay expected = DrawnCoil(s);
            expected.operand.text = "Q1";
            expected.error = CellDrawError::NoCoilPicture;
            ExpectDisplay(CoilCellDisplay(function, 'Q', 210, Drawing(s.style, kCoilBackColor)),
                          expected);
        }
    EXPECT_STREQ(CellDrawErrorText(CellDrawError::NoCoilPicture), "Element not found");
}

// The editor's state alone names the style: a fresh one draws style 0, and each style it holds
// draws its own contact and coil, with no window or menu about.
TEST(CellLook, TheEditorStatesStyleDrawsTheCells) {
    EditorState state;
    EXPECT_EQ(state.symbol_style, SymbolStyle::Zelmo);
    const Routine contacts[] = {LabelledLine(31), Symbol(DrawPlcContact),
                                Symbol(DrawElectricalContact)};
    for (const CoilStyle& s : CoilStyles()) {
        SCOPED_TRACE(static_cast<int>(s.style));
        state.symbol_style = s.style;
        const Routine& contact = contacts[static_cast<size_t>(state.symbol_style)];
        const std::optional<CellPicture> contact_drawn =
            ContactCellDisplay(73, 210, Drawing(state.symbol_style, kContactBackColor)).picture;
        EXPECT_TRUE(contact_drawn && *contact_drawn == Drawn(contact, kContactBackColor));
        CellDisplay coil = DrawnCoil(s);
        coil.operand = {.text = "Q1", .visible = true, .position = s.label_at};
        coil.function_key = "IMG_148";
        ExpectDisplay(CoilCellDisplay(148, 'Q', 210, Drawing(state.symbol_style, kCoilBackColor)),
                      coil);
    }
}

// An empty coil shows the guide lines and hides its label and picture box, which keep their
// text and place; its element comment goes.
TEST(CellLook, EmptyCoil) {
    for (SymbolStyle style : kStyles) {
        SCOPED_TRACE(static_cast<int>(style));
        ExpectDisplay(CoilCellDisplay(CellEmpty, 'Q', 210, Drawing(style, kSelectionBackColor)),
                      {.picture = Drawn(Guide(), kSelectionBackColor),
                       .operand = {.visible = false},
                       .clear_comment = true,
                       .function_visible = false});
    }
}

}  // namespace
}  // namespace plinkqv
