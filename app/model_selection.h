#pragma once
// The model dialog's rules: the model grid's texts, and what its OK does to the document and the
// windows around it.
#include <array>
#include <string>

#include "document/ladder_program.h"
#include "editor/document_view.h"

namespace plinkqv {

inline constexpr int kModelGridRows = 3;
inline constexpr int kModelGridColumns = 5;
using ModelGridTexts = std::array<std::array<std::string, kModelGridColumns>, kModelGridRows>;

// Row 0 and column 0 are the fixed header cells from the string table; rows 1 and 2 describe
// models 0 and 1.
ModelGridTexts ModelGridText(int language_offset);
// The model names and the supply column of both model rows are bold.
bool ModelGridCellBold(int row, int column);

// The load multiplies the design column widths and the fixed row's height by these.
inline constexpr std::array<double, kModelGridColumns> kModelGridColumnFactors{2.0, 1.9, 2.2, 3.0,
                                                                               1.5};
inline constexpr double kModelGridHeaderRowFactor = 1.4;
// A design size in twips times a factor, to the nearest whole twip.
int ScaledTwips(int design_twips, double factor);

// The grid row of a model, or 0 (the fixed row: none chosen) for a model the dialog does not
// offer.
int ModelGridRow(int model);

// The windows brought up to date after the model changed, beyond the document's own
// (DocumentView).
class ModelDialogView {
public:
    virtual ~ModelDialogView() = default;
    virtual void RememberSelectedCell() = 0;
    virtual void RestoreSelectedCell() = 0;
    virtual void ShowModuleSelector(int module, bool shown) = 0;  // module 0 A .. 2 C
    virtual void SelectToolboxCategory() = 0;  // refills the toolbox list of its category
    virtual void OpenToolBar() = 0;            // presses the toolbox's first category button
    virtual void WhitenModuleSelectors() = 0;  // all four unit pictures get a white back
};

// OK of the model dialog. `grid_row` is the grid's current row (1 or 2 choose model 0 or 1; any
// other row keeps the model), `ticked` the boxes A, B, C. Marks the program modified when the
// choice differs from the document, then writes it and refreshes the windows in order.
void ApplyModelSelection(LadderProgram& program, bool& program_modified, int grid_row,
                         const std::array<bool, 3>& ticked, DocumentView& document,
                         ModelDialogView& view);

}  // namespace plinkqv
