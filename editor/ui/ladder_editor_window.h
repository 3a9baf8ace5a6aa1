#pragma once
// The ladder editor window: the drawing area with the rung buttons and the grid of cells,
// the rung bar and the horizontal bar, the timers of scrolling and of the drawing area's pause,
// and the print-footer panel. It draws the cells from the program and forwards every user action
// to the editor rules.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QButtonGroup>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

#include "editor/cell_look.h"
#include "editor/editor_view.h"
#include "editor/ladder_view.h"
#include "editor/ui/edit_menu_actions.h"
#include "editor/ui/footer_panel.h"
#include "editor/ui/ladder_grid.h"
#include "localization/screen_layout.h"
#include "platform/ui/input_block.h"

class QAction;
class QMenu;
class QWheelEvent;

namespace plinkqv {

// The parts of the main window the editor works with, filled by the program's workspace.
struct EditorWindowParts {
    EditorContext& editor;
    ScreenMetrics& metrics;
    const DisplayMetricsSource& display;
    QMenu* EditMenu = nullptr;  // the Edit menu, popped up over a cell
    std::array<QAction*, 10> CellItems{};
    std::function<bool()> error_list_visible;
    std::function<QWidget*()> error_list_frame;  // the Program Errors window's frame, docking
    // The open toolbox's left edge in the main window's client area, pixels; nothing while it is
    // closed.
    std::function<std::optional<int>()> open_toolbox_left;
    std::function<int()> main_height;  // the main window's height, twips
    std::function<bool()> docked_layout;
    EditMenuActions edit_actions{};  // the separator, the clipboard commands and their buttons
    std::function<void(const std::string&)> load_file;  // opens a program file dropped here
    PrintFooterView* print_footer = nullptr;            // the print-footer mode's steps
};

class LadderEditorWindow : public QWidget, private LadderRefreshSteps {
    Q_OBJECT
public:
    static constexpr int kDesignWidth = 15045, kDesignHeight = 9225;

    explicit LadderEditorWindow(EditorWindowParts parts, QWidget* parent = nullptr);

    // Load steps before the start-up program is read, and those after it.
    void Load();
    void FinishLoad();

    // Activation and deactivation by the main window's child area.
    void Form_Activate();
    void Form_Deactivate();

    // Runs cell item `index` of the Edit menu; the main window's items call it.
    void CellItems_Click(int index);

    // The full redraw of the ten visible rungs, optionally followed by the program check.
    void RefreshLadderView(bool check_errors);
    // One cell in the given back colour at the present screen scale; also used by the simulation
    // view and the printouts with colours of their own.
    // A cell that cannot be drawn gives its error.
    Result<void, CellDrawError> DrawContactCell(int e, Rgb back, float scale);
    Result<void, CellDrawError> DrawConnectCell(int e, Rgb back, float scale);
    Result<void, CellDrawError> DrawCoilCell(int k, Rgb back, float scale);
    void UnhighlightSelectedCell();
    void ShowElementComments() override;
    Rgb CellBackColor(int kind, int index) const;
    // The line colour of symbols: blue on screen, another while printing.
    void SetLadderLineColor(Rgb colour) { line_colour_ = colour; }
    void SetConnectBackColor(Rgb colour) { connect_back_ = colour; }

    // Steps of the editor rules.
    void PaintCell(int kind, int index, bool selected);
    void FocusCell(int kind, int index);
    void SetCellHelpContext();
    void SelectRung(int row);
    void DeselectNumberBar();
    void ShowCellMenu();
    void ApplyEditMenu(const EditMenu& menu);
    void SetEditorScrollValue(int top);
    void RestartScrollTimer();
    // The drawing area takes no input while disabled, and draws as when enabled.
    void SetDrawingAreaEnabled(bool enabled);
    bool DrawingAreaEnabled() const { return !drawing_area_block_->Blocked(); }
    void StartBlinkTimer();

    // The print-footer edit mode: entered, or left when it is on; the footer panel in place of
    // the rung bar (false) or the reverse (true). Steps of the mode follow.
    void ShowFooter();
    void ShowControls(bool bShow);
    void SetFooterLabel(const std::string& text);
    void SetFooterBoxText(int box, const std::string& text);
    void ShowFooterPanel(bool shown);
    void GreyRungCommentBoxes();
    void PlaceWindowTwips(int width, int height);  // at 0,0, through the size rules
    // The printout in detail: the page field (footer box 5, also what the footer mode gives back as
    // footer text 5) and the back colour of the rung comment boxes and the column headings.
    void SetPageField(const std::string& text);
    void SetCommentAndHeadingBackColor(Rgb back);

    float Scale() const { return static_cast<float>(parts_.metrics.screen_scale); }

    LadderGrid* Grid() const { return CellGrid; }
    QWidget* DrawingAreaPicture;
    QWidget* RungNumberPicture;
    LadderGrid* CellGrid;
    QLabel* RungCornerLabel;
    std::array<QPushButton*, 10> RungButtons{};
    QScrollBar* RungScrollBar;
    QScrollBar* HorizontalScrollBar;
    QTimer ScrollTimer;
    QTimer BlinkTimer;
    FooterPanel* FooterPicture;
    QPushButton* FooterOkButton;
    QLabel* ModelHeaderLabel;  // the printout in detail's header line, hidden on screen

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // The redraw's steps.
    void LetPendingEventsThrough() override;
    void ShowRungNumbersAndComments() override;
    Result<void, CellDrawError> DrawContactCells() override;
    Result<void, CellDrawError> DrawConnectCells() override;
    Result<void, CellDrawError> DrawCoilCells() override;
    void CheckProgram() override;

    void BuildControls();
    void BuildFooterControls();
    void OnCellMouse(const GridHit& hit, CellEvent event, int button);
    void OnCellMove(const GridHit& hit);
    void OnCellKey(QKeyEvent* event, bool press);
    void OnRungButton(int row, int button);
    int RungButtonRowOf(const QObject* watched) const;  // -1: not a rung button
    void OnHorizontalScroll(int value);
    void FocusSelectedCell();
    bool FooterMode() const;
    bool TakesDrops() const;
    bool RungCommentFocus() const;
    QWidget* Frame();  // the window as the main window places it
    void ApplyResizeRules();
    void ForgetHighlight(uint8_t saved_kind);
    // How a cell is drawn: in the editor's symbol style at the grid's present sizes and line
    // colour.
    CellDrawing Drawing(Rgb back, float scale) const;
    // Puts a drawn cell into the grid and repaints it; gives the error of a cell that failed.
    Result<void, CellDrawError> ShowCell(int kind, int index, GridCell& cell,
                                         CellDisplay&& display);
    // Rung comment boxes, dropped files and the wheel.
    int CommentRowOf(const QObject* watched) const;
    bool FilterRungCommentEvent(QEvent* event);  // true: the event goes no further
    void OnRungCommentChanged(int row);
    void OpenDroppedFiles(const std::vector<std::string>& files);
    void OnWheel(const QWheelEvent& event);
    void SetCommentBoxBackColor(Rgb back);

    EditorWindowParts parts_;
    EditorContext& ctx_;
    QButtonGroup rung_buttons_;
    Rgb line_colour_ = kLadderLineColor;
    Rgb connect_back_ = kConnectBackColor;
    bool first_activate_ = true;
    bool in_resize_ = false;     // the size rules run; also guards the error list's docking
    int left_release_row_ = -1;  // the rung button a left release landed on
    PrintFooterState footer_state_;
    std::unique_ptr<InputBlock> drawing_area_block_;
};

// Virtual-key code and Shift bits of a Qt key event, as the editor rules read them; 0 for keys
// they do not know.
int VirtualKeyOf(const QKeyEvent& event);
int ShiftBitsOf(const QKeyEvent& event);

}  // namespace plinkqv
