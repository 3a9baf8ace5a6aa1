/*
 * Closes the gaps between used program lines, keeping their order, then records in used_line_count
 * where the free tail starts.
 */
#include "program_compaction.h"

#include <algorithm>
#include <cstring>

namespace kavro {

bool LineEmpty(const Firmware& fw, int line) {
    if (line < 0 || line >= kLineCount) return true;
    const uint8_t* cells = fw.program.data() + line * kLineSize;
    return std::all_of(cells, cells + kLineSize, [](uint8_t b) { return b == CellEmpty; });
}

void CompactProgram(Firmware& fw) {
    uint8_t* lines = fw.program.data();
    bool program_empty = true;
    int gap = 0;  // the first line of the current run of empty lines; 0 none
    for (int i = 0; i < kLineCount; ++i) {
        if (LineEmpty(fw, i)) {
            if (gap == 0) gap = i;
        } else {
            program_empty = false;
            if (gap != 0) {
                const int moved = kLineCount - i;
                std::memmove(lines + gap * kLineSize, lines + i * kLineSize,
                             static_cast<size_t>(moved) * kLineSize);
                std::memset(lines + (gap + moved) * kLineSize, CellEmpty,
                            static_cast<size_t>(i - gap) * kLineSize);
                // Line gap now holds a used line, so the scan resumes just after it.
                i = gap;
                gap = 0;
            }
        }
        // Without an empty tail the count is kLineCount.
        if (i == kLineCount - 1 && gap == 0) gap = kLineCount;
    }
    fw.used_line_count = program_empty ? 0 : static_cast<uint16_t>(gap);
}

}  // namespace kavro
