#pragma once
// Opens the block parameter dialogs: in edit mode modally and without owner, in run mode
// modeless and owned by the main window, after unloading a loaded dialog of the kind so that the
// new one shows the chosen block; and refreshes the open ones after each scan of a simulation.
#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "blocks/ui/block_dialog_window.h"

namespace plinkqv {

class BlockDialogs {
public:
    // `run_modal` runs a modal dialog (exec() when empty); `owner` gives the main window.
    BlockDialogs(BlockDialogServices& services, BlockWindowServices window_services,
                 std::function<void(QDialog&)> run_modal, std::function<QWidget*()> owner);
    ~BlockDialogs();
    BlockDialogs(const BlockDialogs&) = delete;
    BlockDialogs& operator=(const BlockDialogs&) = delete;

    // Shows block `block` (0-based) of a dialog; a modal one returns when it has closed.
    void Show(BlockDialog dialog, int block, bool modal);
    bool IsLoaded(BlockDialog dialog) const;
    void Unload(BlockDialog dialog);

    // The run-time refresh of every loaded dialog: timers, counters, analog functions, time
    // switches, compare counters. A failure shows its critical box and gives false, which ends a
    // session.
    bool UpdateOpenBlockDialogs();

    // The open modeless window of a dialog, or null.
    BlockDialogWindow* Window(BlockDialog dialog) const;

private:
    std::unique_ptr<BlockDialogWindow> Make(BlockDialog dialog, QWidget* parent);
    void RunModal(QDialog& dialog);
    // The soft text editor (SoftTextEditorWindow) is no block dialog: edit mode opens it modally
    // without owner; in run mode the device screen is the simulation's, so nothing opens here.
    void ShowTextMessage(int message, bool modal);
    // The editor's embedded-data picker, modal; its token, empty when nothing was chosen.
    std::string ShowEmbeddedDataPicker();

    BlockDialogServices& services_;
    BlockWindowServices window_services_;
    std::function<void(QDialog&)> run_modal_;
    std::function<QWidget*()> owner_;
    std::array<BlockDialogWindow*, 6> modeless_{};  // owned by Qt (the main window), deleted late
};

}  // namespace plinkqv
