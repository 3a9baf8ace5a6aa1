/*
 * Prints the ladder as pictures of the editor window. PrintProgramInDetail works out the page
 * count, selects a landscape printer, puts the editor into its print look, lays out header, grid
 * and footer and lets the user pick pages. PrintDetailPages then scrolls to each ticked page,
 * captures it and collects the pictures in one document for the printer. DetailPrintState carries
 * the page choice, the printer page and the saved layout between these steps. Once entering the
 * look has been tried, the ways out go through EndPrintLook.
 */
#include "printing/detail_printout.h"

#include <cstdio>

#include "editor/cell_selection.h"
#include "platform/handler_failure.h"
#include "printing/page_fit.h"

namespace plinkqv {
namespace {

using enum FooterMenuItem;

int16_t VisibleFlag(bool visible) { return visible ? int16_t{-1} : int16_t{0}; }

// Clears the flag on every way out of the page loop.
struct PrintingPages {
    // The destructor also runs when a wait or a capture throws, so the flag cannot stay set after
    // a failed run. It writes false and does not bring back an earlier value.
    explicit PrintingPages(bool& flag) : flag_(flag) { flag_ = true; }
    ~PrintingPages() { flag_ = false; }
    bool& flag_;
};

void EnterPrintLook(DetailPrintContext& ctx) {
    DetailPrintView& view = ctx.view;
    PrintFooterView& windows = ctx.windows;
    PrintLayoutSave& saved = ctx.state.layout;
    // Must come before the main window is maximized, or the places kept would already be those of
    // the print look.
    view.KeepWindowPlaces();
    view.MaximizeMainWindow();
    view.DeselectNumberBar();
    view.UnhighlightSelectedCell();
    view.SetLadderColors(kPrintLineColor, kPrintLookBackColor);
    view.RefreshLadderView(false);

    // Places and visibilities are read before the toolbar is hidden and the editor window resized
    // below.
    const EditorPartsPlace place = view.PartsPlace();
    saved.toolbox_visible = VisibleFlag(windows.IsWindowVisible(FooterWindow::Toolbox));
    saved.error_list_visible = VisibleFlag(windows.IsWindowVisible(FooterWindow::ErrorList));
    saved.toolbar_visible = VisibleFlag(windows.IsWindowVisible(FooterWindow::Toolbar));
    saved.grid_top = static_cast<int16_t>(place.grid_top);
    saved.grid_left = static_cast<int16_t>(place.grid_left);
    saved.footer_top = static_cast<int16_t>(place.footer_top);
    saved.footer_left = static_cast<int16_t>(place.footer_left);
    // A failure before this line does not set the flag, and LeavePrintLook then skips what it
    // would take from the saved layout.
    ctx.state.layout_saved = true;

    windows.SetWindowVisible(FooterWindow::Toolbar, false);
    windows.PlaceEditorWindow(kFooterModeWidth, kFooterModeHeight);
    view.ShowControls(false);
    view.ShowFooterButton(false);
    saved.top_rung = static_cast<int16_t>(ctx.editor.top_rung);
    view.SetCommentAndHeadingBackColor(kPrintLookBackColor);
    windows.SetDrawingAreaEnabled(false);
}

void LeavePrintLook(DetailPrintContext& ctx) {
    DetailPrintView& view = ctx.view;
    PrintFooterView& windows = ctx.windows;
    const PrintLayoutSave& saved = ctx.state.layout;
    // Without a saved layout the colours and controls are still put back, but visibilities and
    // positions are left alone: the zeros of an unfilled PrintLayoutSave would hide the side
    // windows and the toolbar.
    const bool restore = ctx.state.layout_saved;
    view.MaximizeMainWindow();
    windows.SetDrawingAreaEnabled(true);
    view.SetLadderColors(kLadderLineColor, kConnectBackColor);
    view.ShowHeaderLabel(false);
    if (restore) {
        windows.SetWindowVisible(FooterWindow::Toolbox, saved.toolbox_visible != 0);
        windows.SetWindowVisible(FooterWindow::ErrorList, saved.error_list_visible != 0);
        windows.SetWindowVisible(FooterWindow::Toolbar, saved.toolbar_visible != 0);
        view.PlaceFooterPanel(saved.footer_left, saved.footer_top);
    }
    view.ShowControls(true);
    windows.FocusEditor();
    if (restore) {
        // Marks are only set here, not cleared. PrintProgramInDetail removed both when it hid the
        // windows, so a window that was hidden before stays unmarked.
        if (saved.error_list_visible != 0) windows.SetMenuItemChecked(ViewProgramErrorsItem, true);
        if (saved.toolbox_visible != 0) windows.SetMenuItemChecked(ViewFunctionToolboxItem, true);
    }
    view.RedrawConnectCells(kConnectBackColor);
    view.SetCommentAndHeadingBackColor(kCommentBackColor);
    if (restore) {
        view.PlaceGrid(saved.grid_left, 0);
        ctx.editor.top_rung = saved.top_rung;
    }
    // Last, after the steps that resize windows by their own rules (the editor's activation
    // among them).
    view.RestoreWindowPlaces();
    view.RefreshLadderView(false);
    // The saved layout is used up; leaving again without entering does not apply it a second time.
    ctx.state.layout_saved = false;
}

// The editor captured and its picture put on a page of its own, fitted to the printer's page;
// a failure shows its warning and the next page goes on.
void PrintFormSnapshot(DetailPrintContext& ctx, PrintDocument& document, int id) {
    Result<CapturedPicture, CaptureError> grabbed = ctx.view.GrabEditor(id);
    // A capture without area becomes an error here, because FitPictureToPage divides by the height
    // and needs both sides above 0.
    if (grabbed && (grabbed.value().width <= 0 || grabbed.value().height <= 0))
        grabbed = Err(CaptureError{.cause = CaptureErrorCause::Empty, .description = {}});
    if (!grabbed) {
        ctx.services.messages.Show(CaptureErrorText(grabbed.error()), MsgIcon::Warning);
        return;
    }
    ctx.view.PrintWait(kPagePrintWaitMs);
    const CapturedPicture& picture = grabbed.value();
    const PageFit fit = FitPictureToPage(picture.id, picture.width, picture.height,
                                         ctx.state.printer.value_or(PrinterPage{}));
    // The page comes from the fit, not straight from the printer, so a picture at least as tall as
    // wide gets a portrait page even in this landscape printout.
    document.pages.push_back({.page = fit.page, .items = {fit.picture}});
}

// Leaves the print look and puts the scroll position back.
void EndPrintLook(DetailPrintContext& ctx, int scroll) {
    // A failure while leaving is reported inside the call and returned as false, so the scroll
    // position is put back regardless.
    SetLadderPrintMode(ctx, false);
    ctx.view.SetEditorScrollValue(scroll);
}

}  // namespace

std::string PrintPageCaption(int i) {
    // Box 4 has one blank before the bracket where the others have two. Its numbers agree with the
    // formula: 10 * 4 + 1 is 41.
    if (i == 4) return "Page -5 (Lines 41 to 50)";
    return "Page -" + std::to_string(i + 1) + "  (Lines " + std::to_string(10 * i + 1) + " to " +
           std::to_string(10 * i + 10) + ")";
}

void CheckAvailablePages(PrintPagesChoice& choice) {
    for (int i = 0; i < kPrintPageBoxes; ++i) {
        // A count of 3 enables and ticks boxes 0 to 2 and clears the other 22, overwriting
        // whatever was ticked before.
        const bool available = i < choice.print_page_count;
        choice.enabled[static_cast<size_t>(i)] = available;
        choice.checked[static_cast<size_t>(i)] = available;
    }
}

void UncheckAllPages(PrintPagesChoice& choice) {
    // Called for the enabled flags. It ticks the available boxes too, so the ticks have to be
    // cleared after it.
    CheckAvailablePages(choice);
    choice.checked.fill(false);
}

std::string CaptureErrorText(const CaptureError& error) {
    if (error.cause == CaptureErrorCause::Empty) return "The editor window gave an empty picture.";
    return "The editor window could not be captured" +
           (error.description.empty() ? std::string(".") : ": " + error.description);
}

std::string PrintHeaderText(const std::string& model, const LocalClockReading& today) {
    // The date takes 10 characters and the closing zero. The remainders keep the fields to two,
    // two and four digits: 5 March 2024 gives "03-05-2024".
    char date[16];
    std::snprintf(date, sizeof date, "%02d-%02d-%04d", today.month % 100, today.day % 100,
                  today.year % 10000);
    return "Model: " + model + "          Date: " + date + "    ";
}

bool SetLadderPrintMode(DetailPrintContext& ctx, bool enter) {
    // A failed entry is reported but not undone here; the caller has to leave the look, as
    // PrintProgramInDetail does.
    return ReportHandlerFailure(
        [&] {
            if (enter)
                EnterPrintLook(ctx);
            else
                LeavePrintLook(ctx);
        },
        [&ctx](const char* description) {
            ctx.services.messages.Show(description, MsgIcon::Critical);
        });
}

void PrintDetailPages(DetailPrintContext& ctx) {
    PrintDocument document;
    {
        // The inner block ends before printing, so the flag is already down while the document
        // goes to the printer and an error box is shown.
        PrintingPages printing(ctx.editor.printing_pages);
        const PrintPagesChoice& pages = ctx.state.pages;
        const int count = std::min<int>(pages.print_page_count, kPrintPageBoxes);
        for (int i = 0; i < count; ++i) {
            if (!pages.checked[static_cast<size_t>(i)]) continue;
            // Box 2 scrolls to 20 and reads, with five pages available, "3 of 5". The total counts
            // the available pages, not the ticked ones.
            ctx.view.SetEditorScrollValue(kLinesPerDetailPage * i);
            ctx.view.SetPageField(std::to_string(i + 1) + " of " + std::to_string(count));
            // Lets the window's events through after the scroll and the new page field, so the
            // capture that follows can show them.
            ctx.view.PrintWait(kPagePrintWaitMs);
            PrintFormSnapshot(ctx, document, i + 1);
        }
    }
    if (Result<void, PrintError> printed = ctx.services.printer.Print(document); !printed)
        ctx.services.messages.Show(PrintErrorText(printed.error()), MsgIcon::Critical);
}

void PrintProgramInDetail(DetailPrintContext& ctx) {
    // Read before anything moves the editor; every EndPrintLook below gets this value.
    const int scroll = ctx.view.EditorScrollValue();
    const int last = GetLastUsedLine(ctx.services.program);
    if (NothingToPrint(ctx.services)) return;
    PrintPagesChoice& pages = ctx.state.pages;
    pages.print_page_count = static_cast<int16_t>(
        std::min((last + kLinesPerDetailPage - 1) / kLinesPerDetailPage, kPrintPageBoxes));
    ctx.state.printer = SelectPrinter(ctx.services, PrintOrientation::Landscape);
    // Returns before the look is entered, so there is nothing to undo.
    if (!ctx.state.printer) return;
    if (!SetLadderPrintMode(ctx, true)) {
        // Entering may have failed halfway, with colours or windows already changed.
        EndPrintLook(ctx, scroll);
        return;
    }
    const auto print = [&] {
        PrintFooterView& windows = ctx.windows;
        windows.SetWindowVisible(FooterWindow::Toolbox, false);
        windows.SetMenuItemChecked(ViewFunctionToolboxItem, false);
        windows.SetWindowVisible(FooterWindow::ErrorList, false);
        windows.SetMenuItemChecked(ViewProgramErrorsItem, false);

        const EditorPartsPlace place = ctx.view.PartsPlace();
        ctx.view.PlaceHeaderLabel(PrintHeaderText(ctx.view.StatusPanelText(), ctx.clock.Now()),
                                  place.grid_left, kHeaderLabelTop, ctx.view.MainWindowWidth());
        // With a header 300 high the grid starts at 500 + 300 + 100 = 900; a grid 6000 high then
        // puts the footer at 7000.
        const int grid_top = kHeaderLabelTop + place.header_height + kPrintLookGap;
        ctx.view.PlaceGrid(place.grid_left, grid_top);
        ctx.view.PlaceFooterPanel(place.footer_left, grid_top + place.grid_height + kPrintLookGap);
        windows.SetFooterLabel(std::string(kProgramTitle) + "  -  " +
                               ctx.services.program.program_path);

        ctx.view.ShowPrintPagesDialog(pages);
        // Cancelling counts as a normal finish: it leaves only the lambda, and the last line of
        // the function ends the print look.
        if (pages.print_cancelled != 0) return;
        ctx.view.PrintWait(kFirstPrintWaitMs);
        ctx.view.ShowHeaderLabel(true);
        PrintDetailPages(ctx);
    };
    // The print look ends on every way out; after a failure before its box.
    const bool finished = ReportHandlerFailure(print, [&](const char* description) {
        EndPrintLook(ctx, scroll);
        ctx.services.messages.Show(description, MsgIcon::Critical);
    });
    // After a failure the handler above has already done this.
    if (finished) EndPrintLook(ctx, scroll);
}

}  // namespace plinkqv
