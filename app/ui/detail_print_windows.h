#pragma once
// The printout in detail's steps on the main window and the editor window: the print look, the
// page choice dialog, the print waits on the main window's print timer and the capture of the
// editor.
#include <functional>
#include <map>

#include <QImage>

#include "app/ui/kept_window_places.h"
#include "localization/screen_layout.h"
#include "localization/text_service.h"
#include "platform/message_pump.h"
#include "printing/detail_printout.h"

class QDialog;

namespace plinkqv {

class LadderEditorWindow;
class MainWindow;

struct DetailPrintWindowParts {
    MainWindow& main;
    LadderEditorWindow& editor;
    const TextService& texts;
    ScreenMetrics& metrics;
    MessagePump& pump;                        // lets events through while a wait runs
    std::function<void(QDialog&)> run_modal;  // the page choice dialog's modal run
    std::map<int, QImage>& pictures;          // the captures, for the painter
};

class DetailPrintWindows final : public DetailPrintView {
public:
    explicit DetailPrintWindows(DetailPrintWindowParts parts) : parts_(std::move(parts)) {}

    void KeepWindowPlaces() override;
    void RestoreWindowPlaces() override;
    void MaximizeMainWindow() override;
    std::string StatusPanelText() const override;
    int MainWindowWidth() const override;
    void PrintWait(int ms) override;
    void ShowPrintPagesDialog(PrintPagesChoice& choice) override;
    void DeselectNumberBar() override;
    void UnhighlightSelectedCell() override;
    void SetLadderColors(Rgb line, Rgb connect_back) override;
    void RefreshLadderView(bool check) override;
    int EditorScrollValue() const override;
    void SetEditorScrollValue(int top) override;
    EditorPartsPlace PartsPlace() const override;
    void PlaceGrid(int left, int top) override;
    void PlaceFooterPanel(int left, int top) override;
    void ShowControls(bool shown) override;
    void ShowFooterButton(bool shown) override;
    void SetPageField(const std::string& text) override;
    void SetCommentAndHeadingBackColor(Rgb back) override;
    void PlaceHeaderLabel(const std::string& text, int left, int top, int width) override;
    void ShowHeaderLabel(bool shown) override;
    void RedrawConnectCells(Rgb back) override;
    Result<CapturedPicture, CaptureError> GrabEditor(int id) override;

private:
    DetailPrintWindowParts parts_;
    KeptWindowPlaces places_;  // from entering the print look to leaving it
};

}  // namespace plinkqv
