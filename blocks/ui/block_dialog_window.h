#pragma once
// The window side of the block dialog frame: the window style, the load (texts, help id, icon,
// re-layout), the first activation, the number selector, the Locked options, the comment box, the
// used-in-program and input-status boxes and the two buttons. Each dialog's window names its own
// controls, hands the frame's ones over here and mirrors its own fields in SyncFields.
#include <QDialog>
#include <array>
#include <functional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "blocks/block_frame.h"
#include "localization/screen_layout.h"
#include "localization/ui/localize_form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace plinkqv {

class HelpService;
class LocalClock;

// What a block dialog window needs besides its logic.
struct BlockWindowServices {
    ScreenMetrics& metrics;
    HelpService* help = nullptr;        // F1 opens the dialog's topic
    LocalClock* local_clock = nullptr;  // the time switches' run-time cursors; none without it
};

class BlockDialogWindow : public QDialog {
    Q_OBJECT
public:
    BlockDialogWindow(BlockDialogFrame& frame, BlockWindowServices services, QWidget* parent);
    // The dialog's logic is gone by now: the controls, deleted after this, are cut off from it.
    ~BlockDialogWindow() override;

    BlockDialogFrame& Frame() { return frame_; }

    // Mirrors the whole logic into the controls, their signals blocked.
    void Sync();
    // The run-time refresh of a running simulation: writes only what changed.
    virtual void RefreshRunView() = 0;

    // The frame's controls, as the dialog names them.
    struct FrameWidgets {
        QComboBox* selector = nullptr;
        QRadioButton* locked_yes = nullptr;
        QRadioButton* locked_no = nullptr;
        QLineEdit* comment = nullptr;
        QCheckBox* used = nullptr;
        std::array<QCheckBox*, 3> status{};
        QPushButton* ok = nullptr;
        QPushButton* cancel = nullptr;
        QWidget* run_frame = nullptr;
    };

protected:
    // Wires the frame's controls; the dialog calls it once its controls exist.
    void AttachFrame(const FrameWidgets& widgets);
    // The load: texts of the language, help id, icon, the two re-layouts, then the block picture
    // (if any) back to its design size. The dialog calls it at the end of its constructor, after
    // filling what LocalizeForm must not overwrite.
    void FinishLoad(int design_width_twips, int design_height_twips,
                    QWidget* block_picture = nullptr);

    // Hands a signal of one of the dialog's controls to the logic: `step` runs (with the signal's
    // arguments when it takes them) only while the dialog is loaded, and the window is synced
    // after it. Every user event of a dialog comes in this way.
    template <typename Sender, typename Owner, typename Step, typename... Args>
    void Forward(Sender* sender, void (Owner::*signal)(Args...), Step step) {
        connect(sender, signal, this, [this, step](Args... args) {
            if (!frame_.Loaded()) return;
            if constexpr (std::is_invocable_v<const Step&, Args...>)
                step(args...);
            else
                step();
            Sync();
        });
    }

    // A numeric box of the dialog: a typed or pasted change goes to `edit`, and the box shows what
    // it kept; leaving the box for another control of the dialog (not switching windows or
    // opening a menu) calls `leave`; a key typing a printable character that `key_accepted`
    // refuses is swallowed (no filter when empty). Each runs only while the dialog is loaded, and
    // the window is synced after it. Getting the focus selects the whole text.
    void AttachNumericBox(QLineEdit* box, std::function<KeptEdit(std::string_view)> edit,
                          std::function<void()> leave,
                          std::function<bool(char32_t)> key_accepted = {});

    virtual void SyncFields() = 0;
    // After an OK that left the dialog open (a refusal, or "&Update" in run mode), once the
    // controls show the logic again: where a dialog puts the focus.
    virtual void AfterOk() {}

    // A numeric box that takes an edit whole or not at all: the box shows what the logic kept.
    static void ShowKept(QLineEdit* box, const KeptEdit& kept);

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OkClicked();
    void CancelClicked();

    // A box whose focus and keys the window watches: the comment box (no leave step, no key
    // filter) and the numeric boxes.
    struct WatchedBox {
        QLineEdit* box = nullptr;
        std::function<void()> leave;
        std::function<bool(char32_t)> key_accepted;
    };

    BlockDialogFrame& frame_;
    BlockWindowServices services_;
    FrameWidgets widgets_;
    std::vector<WatchedBox> watched_boxes_;
};

// A run-time label's text (plain ASCII) for its control.
inline QString RunLabelText(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Control helpers that write only a change, so a refresh leaves unchanged controls alone.
void SetTextIfChanged(QWidget* control, const QString& text);  // QLineEdit, QLabel, QGroupBox,
                                                               // QAbstractButton
void SetCheckedIfChanged(QCheckBox* box, bool checked);
void SetCheckedIfChanged(QRadioButton* option, bool checked);
void SetEnabledIfChanged(QWidget* control, bool enabled);
void SetVisibleIfChanged(QWidget* control, bool visible);

}  // namespace plinkqv
