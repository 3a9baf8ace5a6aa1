/*
 * Turns the bytes of one ladder cell into a CellDisplay: a picture plus the label, function box
 * and error settings that go with it. Each of the three public functions starts from a blank
 * picture in the back colour, lets the symbol routines draw on it and fills in only the parts that
 * should change. A part left unset means that the view keeps what the cell already shows, so
 * leaving a field out is a decision and not an omission. Nothing is kept between calls; all sizes,
 * colours and the style come in through CellDrawing.
 */
#include "editor/cell_look.h"

#include <utility>

namespace plinkqv {
namespace {

// A blank picture of the cell's inner size in its back colour, for a routine to draw on.
CellPicture BlankPicture(const CellDrawing& drawing) {
    return {drawing.geometry.inner.width, drawing.geometry.inner.height, drawing.back, {}};
}

// An empty contact or coil: the guide lines in black, without the vertical one.
CellPicture EmptyCellPicture(const CellDrawing& d) {
    // Uses kBlack and not d.line, so an empty cell looks the same whatever line colour the view
    // asks for.
    CellPicture picture = BlankPicture(d);
    DrawGuideLines(picture, d.back, kBlack, false);
    return picture;
}

// The symbol of a contact, or nullopt where the old picture stays.
std::optional<CellPicture> ContactPicture(ContactSymbol symbol, const CellDrawing& d) {
    // Symbols that break out of the switch return this picture; Empty builds its own, and
    // KeepPicture drops it.
    CellPicture picture = BlankPicture(d);
    switch (symbol) {
    case ContactSymbol::Empty: return EmptyCellPicture(d);
    case ContactSymbol::Link: DrawJoiningLink(picture, d.back, d.line, d.scale); break;
    case ContactSymbol::LabelledLine:
        // The label's width goes along because the line leaves a gap for the label.
        DrawLabelledLine(picture, d.back, d.line, d.scale,
                         static_cast<float>(d.geometry.contact_label.width));
        break;
    case ContactSymbol::PlcNo: DrawPlcContact(picture, d.back, d.line, d.scale); break;
    case ContactSymbol::PlcNc: DrawPlcContactNC(picture, d.back, d.line, d.scale); break;
    case ContactSymbol::ElectricalNo:
        DrawElectricalContact(picture, d.back, d.line, d.scale);
        break;
    case ContactSymbol::ElectricalNc:
        DrawElectricalContactNC(picture, d.back, d.line, d.scale);
        break;
    case ContactSymbol::KeepPicture: return std::nullopt;
    }
    return picture;
}

// Where a contact's label goes; nullopt keeps its place (a hidden label).
std::optional<CellPoint> ContactLabelPosition(LabelPlace place, const CellGeometry& g) {
    switch (place) {
    // No position is needed for a label that is not shown; the view leaves it where it was.
    case LabelPlace::Hidden: return std::nullopt;
    case LabelPlace::Centred:
        return CentredLabelPosition(g.inner.width, g.inner.height, g.contact_label.width,
                                    g.contact_label.height);
    case LabelPlace::Corner: return kCornerLabelPosition;
    }
    return std::nullopt;
}

}  // namespace

CellDisplay ContactCellDisplay(uint8_t code, uint8_t number, const CellDrawing& drawing) {
    Result<ContactLook, CellDrawError> look = ContactCellLook(code, number, drawing.style);
    // Only the error is set here, so the cell keeps its old picture and label.
    if (!look) return {.error = look.error()};
    // Only the label text is moved out of look; symbol and label_place are still intact when the
    // later fields read them.
    return {.picture = ContactPicture(look->symbol, drawing),
            .operand = {.text = std::move(look->label),
                        .visible = look->label_place != LabelPlace::Hidden,
                        .position = ContactLabelPosition(look->label_place, drawing.geometry)}};
}

// A connection has no label or function box, so the picture is the only part set.
CellDisplay ConnectCellDisplay(uint8_t wires, const CellDrawing& drawing) {
    CellPicture picture = BlankPicture(drawing);
    DrawConnectionWires(picture, drawing.back, drawing.line, wires, drawing.scale);
    return {.picture = std::move(picture)};
}

CellDisplay CoilCellDisplay(uint8_t function, uint8_t letter, uint8_t number,
                            const CellDrawing& drawing) {
    const CoilLook look = CoilCellLook(function, letter, number);
    // The operand's text is left unset, as the label is hidden; the function box is hidden too and
    // the element comment is cleared.
    if (look.empty)
        return {.picture = EmptyCellPicture(drawing),
                .operand = {.visible = false},
                .clear_comment = true,
                .function_visible = false};
    CellPicture picture = BlankPicture(drawing);
    const CellGeometry& g = drawing.geometry;
    // Style 0 draws the line with a gap for the label, the others the coil's circle.
    if (drawing.style == SymbolStyle::Zelmo)
        DrawLabelledLine(picture, drawing.back, drawing.line, drawing.scale,
                         static_cast<float>(g.coil_label.width));
    else
        DrawCoilCircle(picture, drawing.back, drawing.line, drawing.scale);
    // Gives the places of both the function picture and the operand label, computed together so
    // that they fit the same cell.
    const CoilPlacement at =
        PlaceCoilPictureAndLabel(drawing.style, g.inner.width, g.inner.height, g.coil_label.width,
                                 g.coil_picture.width, g.coil_picture.height);
    // These parts apply whether or not the function has a picture, so the symbol, the text and the
    // box's place change even when the error below is set.
    CellDisplay display{.picture = std::move(picture),
                        .operand = {.text = look.label},
                        .function_visible = true,
                        .function_position = at.picture};
    if (look.has_picture) {
        // The label's place and visibility are set only together with a picture key; otherwise the
        // old picture and label place stay.
        display.function_key = look.image_key;
        display.operand.position = at.label;
        display.operand.visible = true;
    } else {
        display.error = CellDrawError::NoCoilPicture;
    }
    return display;
}

}  // namespace plinkqv
