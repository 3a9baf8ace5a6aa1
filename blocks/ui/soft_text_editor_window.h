#pragma once
// The soft text message editor, the window of SoftTextEditor. The window shows the
// working copy its logic keeps (the 36 cells, the overlays of the embedded values, the buttons) and
// hands the user's keys and clicks to it. Keys reach the window before the focused control; after
// every command the keyboard focus goes back to the cell grid.
//
// The device-screen role of a running simulation is simulation/ui/device_screen_form, which
// shares the cells' look (blocks/ui/text_cell_grid).
#include <QDialog>
#include <QTimer>
#include <array>
#include <memory>

#include "blocks/soft_text_editor.h"
#include "blocks/ui/block_dialog_window.h"

class QFrame;
class QKeyEvent;
class QLabel;
class QPushButton;

namespace plinkqv {

class SoftTextEditorWindow : public QDialog {
    Q_OBJECT
public:
    SoftTextEditorWindow(SoftTextEditorServices services, BlockWindowServices window_services,
                         QWidget* parent = nullptr);
    ~SoftTextEditorWindow() override;

    SoftTextEditor& Editor() { return *editor_; }

    QWidget* CellGridPicture;  // the green frame holding the cell grid; takes the focus
    std::array<QLabel*, kTextMessageCells> CellLabels{};         // the cells
    std::array<QLabel*, kSoftTextOverlayCount> OverlayLabels{};  // the overlays
    QPushButton* ClearAllButton;                                 // "Clear &all"
    QFrame* CommandButtonsFrame;
    QPushButton* InsertEmbeddedDataButton;  // "&Insert embedded data"
    QPushButton* DeleteEmbeddedDataButton;  // "&Delete embedded data"
    QPushButton* OkButton;                  // "&OK"
    QPushButton* CancelButton;              // "Ca&ncel"
    QLabel* ScreenPicture;                  // the small display under Clear all
    QTimer BlinkTimer;                      // the cursor blink

    // Mirrors the logic into the controls, writing only what changed.
    void Sync();
    // One blink step; BlinkTimer calls it every kCursorBlinkMs while the logic blinks.
    void BlinkTimer_Timer();

    void ClearAllButton_Click();
    void CancelButton_Click();
    void OkButton_Click();
    void InsertEmbeddedDataButton_Click();
    void DeleteEmbeddedDataButton_Click();

    // Esc and the window manager's close: Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The key-down handling, then the typed character; true when the logic took the key.
    bool HandleKey(const QKeyEvent& key);
    // The end of every command: the controls follow the logic, the window closes when the logic
    // did, and the cell grid takes the focus.
    void AfterCommand();
    void SyncCell(int cell);
    void SyncOverlay(int overlay);

    SoftTextEditorServices services_;
    BlockWindowServices window_services_;
    std::unique_ptr<SoftTextEditor> editor_;
    std::array<QFrame*, 4> lines_{};  // the two dividing lines, each dark with a white one beside
    // The logic is activated once, at the show: the picker and the message boxes run inside its
    // commands, so their closing reloads nothing.
    bool activated_ = false;
};

}  // namespace plinkqv
