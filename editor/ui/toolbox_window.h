#pragma once
// The function toolbox window: the category toolbar, the unit selector, the element list with
// its check marks and comment boxes, Cancel Selection and the note. The rules of toolbox.h keep
// what it shows in a ToolboxDisplay; every operation runs a rule and then paints the display.
#include <QPixmap>
#include <QWidget>
#include <array>
#include <functional>
#include <span>
#include <string>

#include "editor/toolbox.h"
#include "localization/screen_layout.h"
#include "localization/text_service.h"

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QToolBar;

namespace plinkqv {

// What the toolbox reaches of the program around it.
struct ToolboxWindowParts {
    EditorContext& editor;
    const TextService& texts;
    ScreenMetrics& metrics;
    QAction* ViewFunctionToolboxItem;  // View > Function Toolbox, checkable
    const bool& docked_layout;         // docked_layout
    // The editor's frame window, moved and resized when docking (may give nullptr).
    std::function<QWidget*()> editor_frame;
    std::function<int()> client_width;      // the main window's client width, twips
    std::function<int()> main_height;       // the main window's height, twips
    std::function<void()> activate_editor;  // the editor window's activation
};

class ToolboxWindow : public QWidget {
    Q_OBJECT
public:
    explicit ToolboxWindow(ToolboxWindowParts parts, QWidget* parent = nullptr);

    QToolBar* toolBarIOFunction;
    QActionGroup* categoryButtons;
    std::array<QAction*, kToolboxCategoryCount> categoryActions{};
    QAction* showHideButton;  // objectName and key "Show" while collapsed, "Hide" while expanded
    QWidget* DetailPanel;
    QLabel* ModelLabel;
    QWidget* UnitSelectorPicture;
    std::array<QWidget*, kToolboxUnits> UnitPictures{};
    std::array<QLabel*, kToolboxUnits> UnitLabels{};
    QWidget* ElementListPicture;
    QLabel* ListHeaderLabel;
    std::array<QLabel*, kToolboxRows> CheckMark{};
    std::array<QWidget*, kToolboxRows> RowPictures{};
    std::array<QLabel*, kToolboxRows> ElementLabels{};
    std::array<QLineEdit*, kToolboxRows> CommentBoxes{};
    QScrollBar* PageScrollBar;
    QPushButton* CancelSelectionButton;
    QWidget* NotePanel;
    QLabel* NoteLabel;

    // Form_Load.
    void Load();
    // Presses "Inputs" and runs its click.
    void OpenToolBar();
    void ToolbarButtonClick(const std::string& key);
    void ShowDetails(bool detail);
    void UnitPictures_Click(int unit);
    void SetToolboxModule(int unit) { UnitPictures_Click(unit); }
    void SelectToolboxCategory(int category);
    void UpdateToolboxCheckMarks();
    void Form_Activate();
    void ReleaseToolRow(int slot);
    // Presses category button `button` (1-based) and runs its click; 0 does nothing.
    void PressToolboxButton(int button);
    void FillCommentBoxes(std::span<const std::string> comments);
    void ShowModelName(int model);
    // Unit picture of extension `module` (0 A .. 2 C) shown or hidden.
    void ShowModuleSelector(int module, bool shown);
    void WhitenModuleSelectors();
    void ClearToolboxCommentBoxes();

    ToolboxDisplay& Display() { return display_; }
    // Paints every part of the display onto the controls.
    void Render();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildToolbar();
    void BuildUnitSelector();
    void BuildElementList();
    void CategoryTriggered(int index);
    void CommentTextEdited(int row, const QString& text);
    void Form_Resize();
    // The window that moves on the main window's client area: its MDI frame, or itself.
    QWidget* Frame();
    void PlaceFrameTwips(const ToolboxGeometry& geometry);
    ToolboxGeometry FrameTwips();
    int ToolbarWidthTwips() const;

    ToolboxWindowParts parts_;
    ToolboxDisplay display_;
    ToolboxContext ctx_{.editor = parts_.editor, .display = display_};
    QPixmap check_picture_;  // the "Check" image
    bool resizing_ = false;
};

}  // namespace plinkqv
