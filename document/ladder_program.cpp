/*
 * Puts a ladder program back to its starting values, tests a rung for being empty and builds the
 * window caption. Two local helpers, one for the block tables and one for the texts, do the work
 * shared by both clearing functions, so a new table or text added to a helper is covered by both.
 * The functions change the caller's document in place.
 */
#include "document/ladder_program.h"

#include "document/block_records.h"
#include "platform/message_service.h"

namespace plinkqv {
namespace {

void ClearBlockTables(LadderProgram& p) {
    p.time_switch_params.fill(0);
    p.timer_params.fill(0);
    p.counter_params.fill(0);
    // Analog: reference high 0, low 128, input selection 128, operator 0; row 5 is not reset.
    for (int block = 0; block < kAnalogCount; ++block) {
        const AnalogView analog = Analog(p, block);
        analog.SetFlags(0);
        analog.SetReferenceBytes(0, 128);
        analog.SetInputs(128);
        analog.SetOperator(0);
    }
    ResetCompareTable(p);
}

void ClearTexts(LadderProgram& p) {
    for (const ElementKind& kind : ElementKinds())
        for (std::string& comment : CommentArray(p, kind.kind)) comment.clear();
    for (std::string& comment : p.rung_comments) comment.clear();
    for (std::string& text : p.footer_texts) text.clear();
}

}  // namespace

// Also run when an older program file is read, so these are the values a file without a compare
// table loads with. Flags start at 128, which is why the table cannot simply be filled with 0.
void ResetCompareTable(LadderProgram& program) {
    for (int block = 0; block < kCompareCount; ++block) {
        const CompareView compare = Compare(program, block);
        compare.SetFlags(128);
        compare.SetReference({});
        compare.SetCounters(0);
        compare.SetOperator(0);
    }
}

bool RungIsEmpty(const LadderProgram& program, int rung) {
    // Checked before an index is formed: rung -1 or 250 counts as empty and no cell is read.
    if (rung < 0 || rung >= kRungCount) return true;
    for (int slot = 0; slot < kRungBytes; ++slot)
        if (program.ladder_cells[static_cast<size_t>(rung * kRungBytes + slot)] != CellEmpty)
            return false;
    return true;
}

std::string MainCaption(const LadderProgram& program) {
    return std::string(kProgramTitle) + "      ( " + program.program_title + " )  ( " +
           program.program_path + " )";
}

void ClearProgramContents(LadderProgram& program) {
    // An empty cell holds CellEmpty, not 0; RungIsEmpty tests for the same value.
    program.ladder_cells.fill(CellEmpty);
    ClearBlockTables(program);
    program.text_messages.fill(0);
    program.text_message_used.fill(0);
    ClearTexts(program);
}

void ResetToNewProgram(LadderProgram& program) {
    program.model = 1;
    program.ext_modules = {0, 0, 0};
    program.program_title = kUntitledProgramTitle;
    program.program_path.clear();
    program.ladder_cells.fill(CellEmpty);
    ClearBlockTables(program);
    program.text_messages.fill(0);
    ClearTexts(program);
}

}  // namespace plinkqv
