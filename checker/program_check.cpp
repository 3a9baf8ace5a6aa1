#include "checker/program_check.h"

#include "checker/block_rules.h"
#include "checker/block_used_flags.h"
#include "checker/wiring_rules.h"

namespace plinkqv {

void CheckProgram(LadderProgram& program, ErrorList& list, int language_offset,
                  const std::function<void()>& after) {
    list.Reset();
    // Cells whose number lies outside their kind mark nothing and are reported first.
    const std::vector<InvalidElementCell> invalid = UpdateBlockUsedFlags(program);
    AddInvalidElementRows(list, invalid, language_offset);
    CheckLadderWires(program, list, language_offset);
    CheckTimerCoilsUsed(program, list, language_offset);
    // Outputs of the base unit and the three extensions, and the auxiliary relays.
    for (const auto& [letter, last] :
         {std::pair{ElementCode::Q, 3}, std::pair{ElementCode::U, 3}, std::pair{ElementCode::V, 3},
          std::pair{ElementCode::W, 3}, std::pair{ElementCode::M, 31}})
        CheckCoilUsage(program, list, language_offset, letter, last);
    CheckTimerBlocks(program, list, language_offset);
    CheckCounterBlocks(program, list, language_offset);
    CheckTextMessageCoils(program, list, language_offset);
    CheckExtensionModules(program, list, language_offset);
    CheckModelFeatures(program, list, language_offset);
    CheckTimeSwitchDays(program, list, language_offset);
    CheckCompareCounters(program, list, language_offset);
    CheckAnalogFunctions(program, list, language_offset);
    if (after) after();
}

}  // namespace plinkqv
