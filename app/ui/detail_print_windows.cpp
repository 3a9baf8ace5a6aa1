/*
 * Carries out the detailed printout's steps on the real main and editor windows, mostly by passing
 * each call on to them. Places and sizes cross this layer in twips: they are converted from pixels
 * when read and rounded back to pixels when set. The waits and the page dialog block the caller
 * but keep events running. Captured images go into the shared pictures map, and the caller gets
 * only the id and the size.
 */
#include "app/ui/detail_print_windows.h"

#include <QLabel>
#include <QTimer>

#include "app/ui/main_window.h"
#include "editor/ui/ladder_editor_window.h"
#include "localization/ui/form_relayout.h"
#include "platform/twips.h"
#include "printing/ui/form_snapshot.h"
#include "printing/ui/print_pages_dialog.h"

namespace plinkqv {

void DetailPrintWindows::KeepWindowPlaces() { places_.Keep(parts_.main); }

// Needs an earlier KeepWindowPlaces; without one there is nothing to put back and the call has no
// effect.
void DetailPrintWindows::RestoreWindowPlaces() { places_.Restore(parts_.main); }

void DetailPrintWindows::MaximizeMainWindow() { parts_.main.showMaximized(); }

std::string DetailPrintWindows::StatusPanelText() const {
    return parts_.main.StatusBarPanels[0]->text().toStdString();
}

int DetailPrintWindows::MainWindowWidth() const { return PixelsToTwips(parts_.main.width()); }

// Blocks for about `ms` milliseconds. The timeout handler in MainWindow clears the flag and stops
// the timer, and that handler runs only while messages are pumped, so the loop would not end
// without the pump. Setting the flag after the start is fine, as no event is delivered between
// these lines.
void DetailPrintWindows::PrintWait(int ms) {
    MainWindow& main = parts_.main;
    main.PrintTimer.setInterval(ms);
    main.PrintTimer.start();
    main.print_timer_wait = true;
    while (main.print_timer_wait) parts_.pump.PumpMessages();
}

void DetailPrintWindows::ShowPrintPagesDialog(PrintPagesChoice& choice) {
    PrintPagesDialog form(choice, parts_.texts, parts_.metrics, &parts_.main);
    // The hook must not return before the dialog is finished, because its result is read straight
    // afterwards.
    if (parts_.run_modal)
        parts_.run_modal(form);
    else
        form.exec();
    // A dialog shut without OK (a scripted run that only hides it) is a cancel.
    if (form.result() != QDialog::Accepted) choice.print_cancelled = 1;
}

void DetailPrintWindows::DeselectNumberBar() { parts_.editor.DeselectNumberBar(); }

void DetailPrintWindows::UnhighlightSelectedCell() { parts_.editor.UnhighlightSelectedCell(); }

void DetailPrintWindows::SetLadderColors(Rgb line, Rgb connect_back) {
    parts_.editor.SetLadderLineColor(line);
    parts_.editor.SetConnectBackColor(connect_back);
}

void DetailPrintWindows::RefreshLadderView(bool check) { parts_.editor.RefreshLadderView(check); }

int DetailPrintWindows::EditorScrollValue() const { return parts_.editor.RungScrollBar->value(); }

void DetailPrintWindows::SetEditorScrollValue(int top) { parts_.editor.SetEditorScrollValue(top); }

// The positions count from each control's parent. At 15 twips to the pixel, a grid at x = 8 is
// reported as 120.
EditorPartsPlace DetailPrintWindows::PartsPlace() const {
    const LadderEditorWindow& f = parts_.editor;
    return {.grid_left = PixelsToTwips(f.DrawingAreaPicture->x()),
            .grid_top = PixelsToTwips(f.DrawingAreaPicture->y()),
            .grid_height = PixelsToTwips(f.DrawingAreaPicture->height()),
            .footer_left = PixelsToTwips(f.FooterPicture->x()),
            .footer_top = PixelsToTwips(f.FooterPicture->y()),
            .footer_height = PixelsToTwips(f.FooterPicture->height()),
            .header_height = PixelsToTwips(f.ModelHeaderLabel->height())};
}

void DetailPrintWindows::PlaceGrid(int left, int top) {
    parts_.editor.DrawingAreaPicture->move(TwipsToPixelsRounded(left), TwipsToPixelsRounded(top));
}

void DetailPrintWindows::PlaceFooterPanel(int left, int top) {
    parts_.editor.FooterPicture->move(TwipsToPixelsRounded(left), TwipsToPixelsRounded(top));
}

void DetailPrintWindows::ShowControls(bool shown) { parts_.editor.ShowControls(shown); }

void DetailPrintWindows::ShowFooterButton(bool shown) {
    parts_.editor.FooterOkButton->setVisible(shown);
}

void DetailPrintWindows::SetPageField(const std::string& text) { parts_.editor.SetPageField(text); }

void DetailPrintWindows::SetCommentAndHeadingBackColor(Rgb back) {
    parts_.editor.SetCommentAndHeadingBackColor(back);
}

void DetailPrintWindows::PlaceHeaderLabel(const std::string& text, int left, int top, int width) {
    QLabel* label = parts_.editor.ModelHeaderLabel;
    label->setText(QString::fromStdString(text));
    // Left, top and width come in twips, while the height is the label's present one, already in
    // pixels.
    label->setGeometry(TwipsToPixelsRounded(left), TwipsToPixelsRounded(top),
                       TwipsToPixelsRounded(width), label->height());
}

void DetailPrintWindows::ShowHeaderLabel(bool shown) {
    parts_.editor.ModelHeaderLabel->setVisible(shown);
}

void DetailPrintWindows::RedrawConnectCells(Rgb back) {
    // The cells are drawn at the editor's current scale, and the result of each drawing call is
    // dropped on purpose.
    for (int e = 0; e < kContactCellsOnScreen; ++e)
        (void)parts_.editor.DrawConnectCell(e, back, parts_.editor.Scale());
}

// A null image gives an Empty error and leaves the map untouched. A second grab under the same id
// replaces the earlier picture.
Result<CapturedPicture, CaptureError> DetailPrintWindows::GrabEditor(int id) {
    QImage picture = GrabFormClientArea(parts_.editor);
    if (picture.isNull())
        return Err(CaptureError{.cause = CaptureErrorCause::Empty, .description = {}});
    // The size is read before the image is moved into the map, since `picture` must not be relied
    // on afterwards.
    const CapturedPicture captured{.id = id, .width = picture.width(), .height = picture.height()};
    parts_.pictures[id] = std::move(picture);
    return captured;
}

}  // namespace plinkqv
