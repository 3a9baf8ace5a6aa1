#pragma once
// The block and configuration rules of a program check: timers, counters, soft texts, time
// switches, compare counters and analog functions the device cannot run, and features that the
// model or the extension modules do not offer. Each rule only reads the program (its used flags as
// UpdateBlockUsedFlags left them) and adds one row per violation to the list, in its own scan
// order. Operand numbers are matched in the current form (209 + n) only, except a compare
// counter's own number, which is also accepted in the older form. Portuguese texts at offset 900,
// English at every other offset.
#include "checker/error_list.h"
#include "document/ladder_program.h"

namespace plinkqv {

// Line by line, timer by timer: a timer coil whose timer is never a contact.
void CheckTimerCoilsUsed(const LadderProgram& program, ErrorList& list, int language_offset);

// Per timer: each contact without a trigger coil, then a zero preset once at its first contact;
// afterwards, per timer, trigger or reset coils given more than once.
void CheckTimerBlocks(const LadderProgram& program, ErrorList& list, int language_offset);

// Counter coils of unused counters; the first contact of a counter without a count coil; count,
// reset or direction coils given more than once; a used counter with a zero preset.
void CheckCounterBlocks(const LadderProgram& program, ErrorList& list, int language_offset);

// Per soft text message: enable (contactor) or reset coils given more than once.
void CheckTextMessageCoils(const LadderProgram& program, ErrorList& list, int language_offset);

// For each unselected module A, B, C: its first input or output contact, then its first output
// coil; at most one row of each per module.
void CheckExtensionModules(const LadderProgram& program, ErrorList& list, int language_offset);

// Analog-function contacts on the AC models 0 and 2, one row per contact. Digital contacts on
// inputs 7 and 8 of the DC models are allowed: the I/O panel offers them on those models.
void CheckModelFeatures(const LadderProgram& program, ErrorList& list, int language_offset);

// A used time switch whose first and last day are both undefined.
void CheckTimeSwitchDays(const LadderProgram& program, ErrorList& list, int language_offset);

// Every compare-counter contact: two equal counter operands, then a first and a second counter
// without any coil.
void CheckCompareCounters(const LadderProgram& program, ErrorList& list, int language_offset);

// A used analog function whose two inputs are the same; the text comes from string 331.
void CheckAnalogFunctions(const LadderProgram& program, ErrorList& list, int language_offset);

}  // namespace plinkqv
