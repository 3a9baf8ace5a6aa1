// The printout in short of the densest page: every cell of the 250 lines holds the glyph with the
// most dots. One printout reads the glyph file, builds the page description and paints it into a
// PDF file, as the program does after the printer dialog; the user waits for it.
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdlib>

#include "document/ladder_program.h"
#include "platform/program_folder.h"
#include "platform/ui/qt_printer_chooser.h"
#include "printing/short_program.h"
#include "printing/ui/print_painter.h"

namespace {

using namespace plinkqv;

// The code whose glyph has the most dots.
int DensestCode(const GlyphTable& glyphs) {
    int densest = 0, most = -1;
    for (int code = 0; code < kGlyphCount; ++code) {
        int dots = 0;
        for (int i = 0; i < kGlyphValues; ++i)
            dots += glyphs[static_cast<size_t>(code * kGlyphValues + i)] != 0;
        if (dots > most) {
            most = dots;
            densest = code;
        }
    }
    return densest;
}

void BM_ShortPageToPdf(benchmark::State& state) {
    QTemporaryDir folder;
    ::setenv(kProgramFolderVariable, folder.path().toLocal8Bit().constData(), 1);
    const QString pdf = folder.filePath("short.pdf");
    ::setenv(kPrintPdfVariable, pdf.toLocal8Bit().constData(), 1);
    if (!QFile::copy(PLINKQV_GLYPH_FILE, folder.filePath(kGlyphFileName))) {
        state.SkipWithError("no glyph file");
        return;
    }
    Result<GlyphTable, GlyphFileError> glyphs = ReadGlyphFile();
    if (!glyphs) {
        state.SkipWithError(GlyphFileErrorText(glyphs.error()).c_str());
        return;
    }
    LadderProgram program;
    ResetToNewProgram(program);
    program.ladder_cells.fill(static_cast<uint8_t>(DensestCode(glyphs.value())));
    QtPrinterChooser chooser;
    Result<PrinterPage, PrinterError> page = chooser.SelectPrinter(PrintOrientation::Portrait);
    if (!page) {
        state.SkipWithError("no PDF printer");
        return;
    }
    QtDocumentPrinter printer(chooser);

    size_t dots = 0;
    for (auto _ : state) {
        glyphs = ReadGlyphFile();
        PrintDocument document;
        document.pages.push_back({.page = page.value(), .items = {}});
        if (!glyphs || !DrawShortProgramPage(document.pages.back(), program, glyphs.value()) ||
            !printer.Print(document)) {
            state.SkipWithError("the page was not printed");
            break;
        }
        dots = document.pages.back().items.size();
    }
    state.counters["items"] = static_cast<double>(dots);
    state.counters["pdf_bytes"] = static_cast<double>(QFile(pdf).size());
    ::unsetenv(kPrintPdfVariable);
    ::unsetenv(kProgramFolderVariable);
}
BENCHMARK(BM_ShortPageToPdf)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
