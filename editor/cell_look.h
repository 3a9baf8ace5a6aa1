#pragma once
// A cell's whole display, decided from its bytes: the symbol picture, the operand label and, for
// a coil, its function picture and element comment. A view maps it onto its own cells and paints
// the picture with the one painter, so the editor grid, a live view and a page draw cells alike.
#include <cstdint>
#include <optional>
#include <string>

#include "editor/ladder_symbols.h"
#include "editor/ladder_view.h"

namespace plinkqv {

struct CellSize {
    double width = 0, height = 0;
};

// The pixel sizes of a view's cells.
struct CellGeometry {
    CellSize inner{};          // a cell picture inside its frame
    CellSize contact_label{};  // a contact's operand label
    CellSize coil_label{};     // a coil's operand label
    CellSize coil_picture{};   // a coil's function picture
};

// How one cell is drawn: the symbol style, the view's sizes, the back and line colours and the
// screen scale.
struct CellDrawing {
    SymbolStyle style = SymbolStyle::Zelmo;
    CellGeometry geometry{};
    Rgb back = kContactBackColor;
    Rgb line = kLadderLineColor;
    float scale = 1;
};

// An operand label: each part that is set replaces the label's own, an unset one stays.
struct LabelDisplay {
    std::optional<std::string> text{};  // UTF-8
    std::optional<bool> visible{};
    std::optional<CellPoint> position{};
    bool operator==(const LabelDisplay&) const = default;
};

// What a cell shows once drawn. Each part that is unset stays as the cell had it.
struct CellDisplay {
    std::optional<CellPicture> picture{};
    LabelDisplay operand{};
    bool clear_comment = false;  // an empty coil loses its element comment
    // Coils: the function picture box, its picture by key ("IMG_148") and its place.
    std::optional<bool> function_visible{};
    std::optional<std::string> function_key{};
    std::optional<CellPoint> function_position{};
    // Drawing the cell failed once the parts above were in place; the refresh shows the error's
    // text in a critical box.
    std::optional<CellDrawError> error{};
};

// A contact cell from its code and operand number. An unknown code keeps the old picture in
// styles 1 and 2; a code without a label character changes nothing and fails.
CellDisplay ContactCellDisplay(uint8_t code, uint8_t number, const CellDrawing& drawing);
// A connection cell from its wires.
CellDisplay ConnectCellDisplay(uint8_t wires, const CellDrawing& drawing);
// A coil cell from its function, letter and operand number. A function without a picture gets
// its symbol, label text and picture box place, keeps its old picture and label place, and fails.
CellDisplay CoilCellDisplay(uint8_t function, uint8_t letter, uint8_t number,
                            const CellDrawing& drawing);

}  // namespace plinkqv
