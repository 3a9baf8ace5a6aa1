/*
 * Supplies the model grid's texts, bold cells and sizes, and applies the dialog's choice to the
 * program and the windows. A grid row is the model plus one, because row 0 is the header;
 * ModelGridRow and ApplyModelSelection convert in opposite directions and must agree.
 */
#include "app/model_selection.h"

#include <cmath>

#include "localization/string_table.h"

namespace plinkqv {

ModelGridTexts ModelGridText(int language_offset) {
    auto text = [&](int id) { return LoadText(id, language_offset); };
    return {{
        {"", text(4106), text(4107), text(4108), text(4109)},
        {text(4110), "110-240 V AC", "8 : 110-240 V AC", "None", "250"},
        {text(4111), " 12-24  V DC", "6 :  12-24  V DC", "2 : 0-10 V DC", "250"},
    }};
}

bool ModelGridCellBold(int row, int column) {
    return row >= 1 && row <= 2 && column <= 1 && column >= 0;
}

int ScaledTwips(int design_twips, double factor) {
    // In the default rounding mode a half goes to the even neighbour: 5 * 1.5 = 7.5 gives 8, but 3
    // * 1.5 = 4.5 gives 4.
    return static_cast<int>(std::nearbyint(design_twips * factor));
}

int ModelGridRow(int model) { return model == 0 || model == 1 ? model + 1 : 0; }

void ApplyModelSelection(LadderProgram& program, bool& program_modified, int grid_row,
                         const std::array<bool, 3>& ticked, DocumentView& document,
                         ModelDialogView& view) {
    view.RememberSelectedCell();
    // A row that names no offered model (none chosen) keeps the document's model.
    const int model = grid_row == 1 || grid_row == 2 ? grid_row - 1 : program.model;
    // Compare before anything is written below, or no difference would be left to find.
    bool changed = model != program.model;
    for (size_t i = 0; i < 3; ++i) {
        if ((program.ext_modules[i] == 1) != ticked[i]) changed = true;
    }
    // The flag is only raised here, so an earlier unsaved edit stays marked when the choice is
    // unchanged.
    if (changed) program_modified = true;
    program.model = static_cast<int16_t>(model);
    for (size_t i = 0; i < 3; ++i) program.ext_modules[i] = ticked[i] ? 1 : 0;
    for (int i = 0; i < 3; ++i) view.ShowModuleSelector(i, ticked[static_cast<size_t>(i)]);
    // Runs after the writes, so that the check meets the new model and modules.
    document.CheckProgram();
    view.SelectToolboxCategory();
    view.OpenToolBar();
    view.WhitenModuleSelectors();
    document.SetToolboxModule(0);
    document.ShowModelName();
    document.DeselectNumberBar();
    view.RestoreSelectedCell();
}

}  // namespace plinkqv
