#pragma once
// The printout in detail: one landscape page for every ten ladder lines, each a picture of the
// editor window in its print look (side windows and toolbar away, a header line with the model
// and the date above the grid, the footer panel below it, no selection marks or grey, darker
// symbols). The user picks the pages in the page choice dialog.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "editor/editor_state.h"
#include "editor/ladder_view.h"
#include "editor/print_footer.h"
#include "platform/clocks.h"
#include "platform/result.h"
#include "printing/text_report.h"

namespace plinkqv {

inline constexpr int kPrintPageBoxes = 25;  // PageChecks[0..24]
inline constexpr int kLinesPerDetailPage = 10;
inline constexpr Rgb kPrintLookBackColor = 0xFFFFFF;
inline constexpr Rgb kCommentBackColor = 0xE0E0E0;  // comment boxes and headings on screen
// The header label's top and the gaps under it and under the grid, twips.
inline constexpr int kHeaderLabelTop = 500, kPrintLookGap = 100;
// The print waits: before the pages, and before every capture and every paint.
inline constexpr int kFirstPrintWaitMs = 500, kPagePrintWaitMs = 5;

// The page choice dialog's state: its boxes, and whether it was cancelled.
struct PrintPagesChoice {
    int16_t print_page_count = 0;  // pages of ten lines, 0 to 25
    uint8_t print_cancelled = 0;   // 1: cancelled
    std::array<bool, kPrintPageBoxes> enabled{};
    std::array<bool, kPrintPageBoxes> checked{};
};

// The caption of box i.
std::string PrintPageCaption(int i);
// Activation and Select all: the available pages enabled and checked, the others disabled and
// unchecked. Deselect all: the available pages enabled and unchecked.
void CheckAvailablePages(PrintPagesChoice& choice);
void UncheckAllPages(PrintPagesChoice& choice);

// The editor layout kept from entering the print look to leaving it: visibilities -1 or 0,
// positions in twips.
struct PrintLayoutSave {
    int16_t toolbox_visible = 0;
    int16_t error_list_visible = 0;
    int16_t toolbar_visible = 0;
    int16_t grid_top = 0;
    int16_t grid_left = 0;
    int16_t footer_top = 0;
    int16_t footer_left = 0;
    int16_t top_rung = 0;
};

// Where the editor's parts lie, twips.
struct EditorPartsPlace {
    int grid_left = 0, grid_top = 0, grid_height = 0;
    int footer_left = 0, footer_top = 0, footer_height = 0;
    int header_height = 0;
};

// A captured picture of the editor: the id the page's picture item names, its size in pixels.
struct CapturedPicture {
    int id = 0;
    int width = 0;
    int height = 0;
};

enum class CaptureErrorCause { Empty, Failed };
struct CaptureError {
    CaptureErrorCause cause = CaptureErrorCause::Failed;
    std::string description;
};
std::string CaptureErrorText(const CaptureError& error);

// What the printout asks of the main window and the editor window beyond the print-footer mode's
// steps. The program's workspace carries them out; tests record them.
class DetailPrintView {
public:
    virtual ~DetailPrintView() = default;

    // Where the main window and its child windows lie: kept on the way into the print look and
    // put back to the pixel on the way out (nothing when none was kept). Their own size rules
    // would derive a slightly different layout from the print look's sizes.
    virtual void KeepWindowPlaces() = 0;
    virtual void RestoreWindowPlaces() = 0;

    // The main window.
    virtual void MaximizeMainWindow() = 0;
    virtual std::string StatusPanelText() const = 0;  // the "Status" panel: the model
    virtual int MainWindowWidth() const = 0;          // twips
    // The print wait: the main window's print timer set to `ms` and the window's events let
    // through until it ticks.
    virtual void PrintWait(int ms) = 0;
    // The page choice dialog, modal, on `choice`.
    virtual void ShowPrintPagesDialog(PrintPagesChoice& choice) = 0;

    // The editor window.
    virtual void DeselectNumberBar() = 0;
    virtual void UnhighlightSelectedCell() = 0;
    virtual void SetLadderColors(Rgb line, Rgb connect_back) = 0;
    virtual void RefreshLadderView(bool check) = 0;
    virtual int EditorScrollValue() const = 0;  // RungScrollBar
    virtual void SetEditorScrollValue(int top) = 0;
    virtual EditorPartsPlace PartsPlace() const = 0;
    virtual void PlaceGrid(int left, int top) = 0;           // DrawingAreaPicture
    virtual void PlaceFooterPanel(int left, int top) = 0;    // FooterPicture
    virtual void ShowControls(bool shown) = 0;               // the footer mode's ShowControls
    virtual void ShowFooterButton(bool shown) = 0;           // the footer OK button
    virtual void SetPageField(const std::string& text) = 0;  // footer box 5, kept as footer text 5
    // The rung comment boxes and the column headings.
    virtual void SetCommentAndHeadingBackColor(Rgb back) = 0;
    virtual void PlaceHeaderLabel(const std::string& text, int left, int top, int width) = 0;
    virtual void ShowHeaderLabel(bool shown) = 0;   // ModelHeaderLabel
    virtual void RedrawConnectCells(Rgb back) = 0;  // the 30 visible, at the screen scale
    // The editor window's client area, captured as picture `id`.
    virtual Result<CapturedPicture, CaptureError> GrabEditor(int id) = 0;
};

struct DetailPrintState {
    PrintPagesChoice pages;
    PrintLayoutSave layout;
    bool layout_saved = false;           // the layout above was taken on the way in
    std::optional<PrinterPage> printer;  // the page the printer was turned to
};

struct DetailPrintContext {
    PrintServices& services;
    EditorState& editor;       // top_rung, printing_pages
    PrintFooterView& windows;  // side windows, toolbar, View marks, the grid, the editor's place
    DetailPrintView& view;
    DetailPrintState& state;
    LocalClock& clock;
};

// The header line: "Model: " + model + "          Date: " + mm-dd-yyyy + "    ".
std::string PrintHeaderText(const std::string& model, const LocalClockReading& today);

// The print look entered (true, saving the layout) or left (false); false after a failure,
// which has shown its box.
bool SetLadderPrintMode(DetailPrintContext& ctx, bool enter);
// The chosen pages captured and printed.
void PrintDetailPages(DetailPrintContext& ctx);
// File > Print > Program In Detail.
void PrintProgramInDetail(DetailPrintContext& ctx);

}  // namespace plinkqv
