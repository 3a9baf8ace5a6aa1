/*
 * Creates the parameter dialogs and keeps track of the modeless ones. Show stores the block number
 * in the shared dialog state and then builds the window: a modal one lives until Show returns, a
 * modeless one takes its dialog's slot in `modeless_`. A slot is emptied when its window finishes,
 * is unloaded or is deleted with this object, and UpdateOpenBlockDialogs goes through the slots to
 * refresh the loaded windows. Text messages take their own path to a modal editor.
 */
#include "blocks/ui/block_dialogs.h"

#include "blocks/ui/analog_dialog_window.h"
#include "blocks/ui/compare_dialog_window.h"
#include "blocks/ui/counter_dialog_window.h"
#include "blocks/ui/embedded_data_dialog.h"
#include "blocks/ui/soft_text_editor_window.h"
#include "blocks/ui/time_switch_dialog_window.h"
#include "blocks/ui/timer_dialog_window.h"
#include "platform/handler_failure.h"

namespace plinkqv {
namespace {

// The enum value indexes `modeless_`, so it has to stay below that array's size of 6.
size_t Slot(BlockDialog dialog) { return static_cast<size_t>(dialog); }

}  // namespace

BlockDialogs::BlockDialogs(BlockDialogServices& services, BlockWindowServices window_services,
                           std::function<void(QDialog&)> run_modal, std::function<QWidget*()> owner)
    : services_(services),
      window_services_(window_services),
      run_modal_(std::move(run_modal)),
      owner_(std::move(owner)) {}

BlockDialogs::~BlockDialogs() {
    for (BlockDialogWindow*& window : modeless_) delete std::exchange(window, nullptr);
}

std::unique_ptr<BlockDialogWindow> BlockDialogs::Make(BlockDialog dialog, QWidget* parent) {
    switch (dialog) {
    case BlockDialog::Timer:
        return std::make_unique<TimerDialogWindow>(services_, window_services_, parent);
    case BlockDialog::Counter:
        return std::make_unique<CounterDialogWindow>(services_, window_services_, parent);
    case BlockDialog::Compare:
        return std::make_unique<CompareDialogWindow>(services_, window_services_, parent);
    case BlockDialog::Analog:
        return std::make_unique<AnalogDialogWindow>(services_, window_services_, parent);
    case BlockDialog::TimeSwitch:
        return std::make_unique<TimeSwitchDialogWindow>(services_, window_services_, parent);
    default: return nullptr;
    }
}

void BlockDialogs::Show(BlockDialog dialog, int block, bool modal) {
    if (dialog == BlockDialog::TextMessage) {
        ShowTextMessage(block, modal);
        return;
    }
    // Set before Make, which receives no block number: the new dialog has to find it here.
    services_.dialogs.CurrentBlock(dialog) = block;
    if (modal) {
        std::unique_ptr<BlockDialogWindow> window = Make(dialog, nullptr);
        if (window) RunModal(*window);
        return;
    }
    if (IsLoaded(dialog)) Unload(dialog);
    std::unique_ptr<BlockDialogWindow> window = Make(dialog, owner_ ? owner_() : nullptr);
    if (!window) return;
    BlockDialogWindow* shown = window.release();
    modeless_[Slot(dialog)] = shown;
    // A modeless dialog that closes itself (Cancel, "&Close", the close box) goes with its window.
    QObject::connect(shown, &QDialog::finished, shown, [this, dialog, shown] {
        // A window replaced by a later Show must not clear the slot of its successor. The deletion
        // below is deferred because this runs inside the window's own done().
        if (modeless_[Slot(dialog)] == shown) modeless_[Slot(dialog)] = nullptr;
        shown->deleteLater();
    });
    shown->show();
}

// `run_modal_` must return only after the dialog has closed: the callers destroy the dialog, or
// read the picker's token, directly afterwards.
void BlockDialogs::RunModal(QDialog& dialog) {
    if (run_modal_)
        run_modal_(dialog);
    else
        dialog.exec();
}

void BlockDialogs::ShowTextMessage(int message, bool modal) {
    if (!modal) return;
    services_.dialogs.current_text_message = message;
    SoftTextEditorServices editor{.program = services_.program,
                                  .session = services_.session,
                                  .dialogs = services_.dialogs,
                                  .messages = services_.messages,
                                  .texts = services_.texts,
                                  .show_picker = [this] { return ShowEmbeddedDataPicker(); }};
    SoftTextEditorWindow window(std::move(editor), window_services_, nullptr);
    RunModal(window);
}

std::string BlockDialogs::ShowEmbeddedDataPicker() {
    EmbeddedDataDialog picker(services_.program, services_.messages, services_.texts,
                              window_services_, nullptr);
    RunModal(picker);
    return picker.Picker().token;
}

bool BlockDialogs::IsLoaded(BlockDialog dialog) const { return services_.dialogs.Loaded(dialog); }

void BlockDialogs::Unload(BlockDialog dialog) {
    BlockDialogWindow* window = std::exchange(modeless_[Slot(dialog)], nullptr);
    if (!window) {
        // Without a modeless window there is nothing to cancel or delete, but the loaded flag is
        // still reset so that IsLoaded gives false.
        services_.dialogs.Loaded(dialog) = false;
        return;
    }
    // hide() emits no `finished`, so the handler from Show does not run and the deletion is
    // requested here. The logic is cancelled at once, while the window object lives until control
    // returns to the event loop.
    window->Frame().Cancel();
    window->hide();
    window->deleteLater();
}

bool BlockDialogs::UpdateOpenBlockDialogs() {
    return ReportHandlerFailure(
        [this] {
            for (BlockDialog dialog :
                 {BlockDialog::Timer, BlockDialog::Counter, BlockDialog::Analog,
                  BlockDialog::TimeSwitch, BlockDialog::Compare}) {
                BlockDialogWindow* window = modeless_[Slot(dialog)];
                // CancelClicked ends the logic before `finished` empties the slot, so a window
                // found here may no longer be loaded.
                if (window && window->Frame().Loaded()) window->RefreshRunView();
            }
        },
        [this](const char* description) {
            services_.messages.Show(description, MsgIcon::Critical, MsgButtons::Ok);
        });
}

BlockDialogWindow* BlockDialogs::Window(BlockDialog dialog) const {
    return modeless_[Slot(dialog)];
}

}  // namespace plinkqv
