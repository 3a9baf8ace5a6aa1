// The ladder editor's drawing offscreen, over a full program with every cell and comment used:
// a full redraw with a synchronous paint of the drawing area, a scroll step, and a placement with
// its undo snapshot. Each must stay far below what a user could notice.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPainter>

#include "editor/cell_selection.h"
#include "editor/mouse_editing.h"
#include "localization/desktop_scale.h"
#include "tests/support/editor_window_harness.h"

namespace {

using namespace plinkqv;

constexpr uint8_t Number(int n) { return static_cast<uint8_t>(OperandNumberBase + n); }

// Every rung: an input, an auxiliary relay, a time switch, wires in every connection and a coil
// with its function, normally open and closed and the wires changing from rung to rung so that a
// scroll redraws every cell; every comment written.
void FillProgram(LadderProgram& program) {
    ResetToNewProgram(program);
    for (int rung = 0; rung < kRungCount; ++rung) {
        const bool odd = rung % 2 == 1;
        const uint8_t cells[kRungBytes] = {
            static_cast<uint8_t>(odd ? 'I' + NcCodeOffset : 'I'),
            Number(rung % 8 + 1),
            Wires(ConnLeft | ConnRight | (odd ? ConnUp : ConnDown)),
            static_cast<uint8_t>(odd ? 'M' : 'M' + NcCodeOffset),
            Number(rung % 32 + 1),
            Wires(ConnLeft | (odd ? ConnDown : ConnRight | ConnUp)),
            odd ? ElementCode::TimeSwitchNc : ElementCode::TimeSwitch,
            Number(rung % 16 + 1),
            Wires(odd ? ConnLeft : ConnLeft | ConnRight),
            odd ? uint8_t{CoilSet} : uint8_t{CoilContactor},
            'Q',
            Number(rung % 4 + 1)};
        for (int slot = 0; slot < kRungBytes; ++slot)
            program.ladder_cells[static_cast<size_t>(rung * kRungBytes + slot)] = cells[slot];
        program.rung_comments[static_cast<size_t>(rung)] = "rung comment " + std::to_string(rung);
    }
    for (const ElementKind& info : ElementKinds())
        for (std::string& comment : CommentArray(program, info.kind)) comment = "comment text";
}

// The drawing area painted synchronously into an image, by the composition its paint event runs;
// the window itself stays hidden.
struct Bench {
    explicit Bench(int style) : editor(style, false) {
        FillProgram(editor.program);
        editor.form.RefreshLadderView(false);
        image = QImage(editor.form.Grid()->size(), QImage::Format_RGB32);
    }
    void Paint() {
        QPainter painter(&image);
        editor.form.Grid()->Compose(painter);
    }
    test::Editor editor;
    EditorContext& ctx = editor.ctx;
    EditorState& state = editor.state;
    LadderEditorWindow& form = editor.form;
    QImage image;
};

// RefreshLadderView without the check and a paint of the drawing area, top rungs 0..240.
void BM_RefreshAndPaint(benchmark::State& state) {
    Bench b(static_cast<int>(state.range(0)));
    int top = 0;
    for (auto _ : state) {
        b.state.top_rung = top;
        b.form.RefreshLadderView(false);
        b.Paint();
        top = top == kMaxTopRung ? 0 : top + 1;
    }
}
BENCHMARK(BM_RefreshAndPaint)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// One step of the rung bar with the selection following its cell, and the paint.
void BM_ScrollStep(benchmark::State& state) {
    Bench b(1);
    ShowNewContactSelection(b.ctx, 15);
    int top = 0, step = 1;
    for (auto _ : state) {
        if (top + step < 0 || top + step > kMaxTopRung) step = -step;
        top += step;
        b.form.RungScrollBar->setValue(top);
        b.Paint();
    }
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A left click with a tool chosen on a contact: placement, its undo snapshot and the redraw.
void BM_Placement(benchmark::State& state) {
    Bench b(1);
    int cell = 0;
    for (auto _ : state) {
        b.state.toolbox_category = 0;
        b.state.tool_slot = 0;
        b.state.tool_code = 'I';
        b.state.tool_number = Number(cell % 8 + 1);
        ContactClick(b.ctx, cell % kContactCellsOnScreen, kLeftButton);
        ++cell;
    }
}
BENCHMARK(BM_Placement)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    plinkqv::UnscaledDisplayStart display;
    QApplication app(argc, argv);
    display.GiveBackDesktopScale();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
