/*
 * Connects a block dialog's logic with its Qt controls in both directions. A user's change reaches
 * the logic through Forward, which then calls Sync to write the logic's state back into the
 * controls. A dialog calls AttachFrame once its controls exist and FinishLoad at the end of its
 * constructor; the first show then activates the logic. Focus and key events of the text boxes
 * come in by eventFilter instead. The free functions at the end compare a control's state with the
 * wanted one before they write.
 */
#include "blocks/ui/block_dialog_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "blocks/ui/block_widget_hooks.h"
#include "editor/ui/text_box_widgets.h"
#include "localization/ui/fit_texts.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/program_logo.h"
#include "platform/desktop_services.h"
#include "platform/twips.h"

namespace plinkqv {

BlockDialogWindow::BlockDialogWindow(BlockDialogFrame& frame, BlockWindowServices services,
                                     QWidget* parent)
    : QDialog(parent), frame_(frame), services_(services) {
    setObjectName(frame.Info().name);
    setProperty(kTagProperty, QString::number(frame.Info().title_id));
    setProperty(kHelpContextIdProperty, frame.Info().help_id);
    // Fixed single border, no minimise or maximise box, centred over the screen.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
}

BlockDialogWindow::~BlockDialogWindow() {
    // Neither a signal nor an event of a control on its way out may reach the logic.
    for (QObject* child : findChildren<QObject*>()) {
        child->removeEventFilter(this);
        // Qt would drop these connections by itself only in ~QObject, after ~QWidget has deleted
        // the controls, so a signal sent during that deletion would still run a lambda that reads
        // `frame_`.
        QObject::disconnect(child, nullptr, this, nullptr);
    }
}

// Each control may be null and is then skipped. A second call would connect the signals again and
// watch the comment box twice, so a dialog may call this only once.
void BlockDialogWindow::AttachFrame(const FrameWidgets& widgets) {
    widgets_ = widgets;
    if (widgets.selector) {
        for (int i = 0; i < KindInfo(frame_.Info().kind).count; ++i)
            widgets.selector->addItem(
                QString::fromStdString(SelectorItem(frame_.Info().dialog, i)));
        // `activated` reports a choice by the user, not a setCurrentIndex from code, so Sync
        // cannot trigger another SelectBlock.
        Forward(widgets.selector, &QComboBox::activated,
                [this](int index) { frame_.SelectBlock(index); });
    }
    for (QRadioButton* option : {widgets.locked_yes, widgets.locked_no}) {
        if (!option) continue;
        Forward(option, &QRadioButton::clicked,
                [this, option] { frame_.SetLocked(option == widgets_.locked_yes); });
    }
    if (widgets.comment) {
        widgets.comment->setMaxLength(kBlockCommentMaxLength);
        Forward(widgets.comment, &QLineEdit::textEdited, [this](const QString& text) {
            ApplyKeptEdit(widgets_.comment, frame_.EditComment(text.toStdString()));
        });
        widgets.comment->installEventFilter(this);
        watched_boxes_.push_back({widgets.comment, nullptr, nullptr});
    }
    for (QCheckBox* box : widgets.status)
        if (box) box->setEnabled(false);
    if (widgets.used) widgets.used->setEnabled(false);
    // These two bypass Forward: OkClicked syncs only when the dialog stays open, and Cancel has to
    // close the window even when the logic is no longer loaded.
    if (widgets.ok) connect(widgets.ok, &QPushButton::clicked, this, &BlockDialogWindow::OkClicked);
    if (widgets.cancel)
        connect(widgets.cancel, &QPushButton::clicked, this, &BlockDialogWindow::CancelClicked);
}

void BlockDialogWindow::FinishLoad(int design_width_twips, int design_height_twips,
                                   QWidget* block_picture) {
    setFixedSize(TwipsToPixelsRounded(design_width_twips),
                 TwipsToPixelsRounded(design_height_twips));
    setWindowIcon(ProgramIcon());
    LocalizeForm(this, frame_.Texts().LanguageOffset());
    ScaleFormToScreen(this, services_.metrics);
    ScaleFormToDpi(this, services_.metrics);
    // The block picture is drawn for its design size.
    if (block_picture) RestorePictureBoxScale(block_picture, services_.metrics);
    // Fitting comes last because it depends on the final language and control sizes, which the
    // steps above still change.
    FitTextsToControls(this);
}

void BlockDialogWindow::AttachNumericBox(QLineEdit* box,
                                         std::function<KeptEdit(std::string_view)> edit,
                                         std::function<void()> leave,
                                         std::function<bool(char32_t)> key_accepted) {
    if (!box) return;
    if (edit) {
        Forward(box, &QLineEdit::textEdited, [box, edit = std::move(edit)](const QString& text) {
            ShowKept(box, edit(text.toStdString()));
        });
    }
    box->installEventFilter(this);
    watched_boxes_.push_back({box, std::move(leave), std::move(key_accepted)});
}

// Leaving the loop by `break` still lets the control receive its event; only a refused key returns
// true there and goes no further. While the dialog is not loaded, events pass through without
// touching the logic.
bool BlockDialogWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    for (const WatchedBox& watched_box : watched_boxes_) {
        if (watched_box.box != watched) continue;
        if (!frame_.Loaded()) break;
        if (type == QEvent::KeyPress) {
            // Keys that type nothing printable (Tab, Enter, Esc, Delete) keep their meaning.
            if (watched_box.key_accepted &&
                RefusesTypedKey(*static_cast<QKeyEvent*>(event), watched_box.key_accepted))
                return true;
            break;
        }
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Switching windows or opening a menu leaves the focus where it is in the dialog.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) break;
        if (type == QEvent::FocusIn) {
            // After the click that gave the focus, which would place the cursor.
            QMetaObject::invokeMethod(watched_box.box, &QLineEdit::selectAll, Qt::QueuedConnection);
        } else if (watched_box.leave) {
            // The step runs out of `watched_boxes_` itself, so it must not attach another box: a
            // growing vector would move the function while it is being called.
            watched_box.leave();
            Sync();
        }
        break;
    }
    return QDialog::eventFilter(watched, event);
}

void BlockDialogWindow::Sync() {
    const FrameControls& c = frame_.controls;
    const int offset = frame_.Texts().LanguageOffset();
    if (widgets_.selector) {
        const QSignalBlocker quiet(widgets_.selector);
        if (widgets_.selector->currentIndex() != frame_.Block())
            widgets_.selector->setCurrentIndex(frame_.Block());
        SetEnabledIfChanged(widgets_.selector, c.selector_enabled);
    }
    // Going from Yes to No, the first call unchecks Yes with its exclusivity lifted and the second
    // checks No. The other way, checking Yes already unchecks No if both share a parent, and the
    // second call finds nothing to do.
    if (widgets_.locked_yes) SetCheckedIfChanged(widgets_.locked_yes, frame_.locked);
    if (widgets_.locked_no) SetCheckedIfChanged(widgets_.locked_no, !frame_.locked);
    for (QRadioButton* option : {widgets_.locked_yes, widgets_.locked_no})
        SetEnabledIfChanged(option, c.locked_enabled);
    if (widgets_.comment) ApplyKeptEdit(widgets_.comment, {frame_.comment, frame_.comment.size()});
    if (widgets_.used) SetCheckedIfChanged(widgets_.used, frame_.used_in_program);
    for (size_t i = 0; i < widgets_.status.size(); ++i)
        if (widgets_.status[i]) SetCheckedIfChanged(widgets_.status[i], frame_.input_status[i]);
    if (widgets_.ok) {
        SetTextIfChanged(widgets_.ok, LoadQText(c.ok_caption_id, offset));
        SetEnabledIfChanged(widgets_.ok, c.ok_enabled);
    }
    if (widgets_.cancel) SetTextIfChanged(widgets_.cancel, LoadQText(c.cancel_caption_id, offset));
    SetVisibleIfChanged(widgets_.run_frame, c.run_frame_visible);
    SyncFields();
}

void BlockDialogWindow::ShowKept(QLineEdit* box, const KeptEdit& kept) { ApplyKeptEdit(box, kept); }

void BlockDialogWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!frame_.Activated()) {
        CentreOnScreen(this);
        frame_.Activate();
        Sync();
    }
}

void BlockDialogWindow::closeEvent(QCloseEvent* event) {
    // The close box drops the edits, like Cancel.
    frame_.Cancel();
    // QDialog's handler calls reject(), which emits `finished`; BlockDialogs deletes a modeless
    // window on that signal.
    QDialog::closeEvent(event);
}

void BlockDialogWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        if (services_.help) services_.help->ShowHelp(frame_.Info().help_id);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // QDialog's own Escape handling would only call reject() and leave the logic without its
        // Cancel.
        CancelClicked();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Ok() has three outcomes here: true closes the dialog as accepted; false with the dialog still
// loaded shows what the logic now holds and then runs AfterOk; false with the dialog unloaded
// touches nothing more.
void BlockDialogWindow::OkClicked() {
    if (frame_.Ok()) {
        done(QDialog::Accepted);
        return;
    }
    if (!frame_.Loaded()) return;
    Sync();
    AfterOk();
}

void BlockDialogWindow::CancelClicked() {
    frame_.Cancel();
    done(QDialog::Rejected);
}

void SetTextIfChanged(QWidget* control, const QString& text) {
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
        // Setting even an equal text would move the cursor to the end and drop the selection and
        // the undo history under a typing user.
        if (box->text() == text) return;
        const QSignalBlocker quiet(box);
        box->setText(text);
    } else if (auto* frame = qobject_cast<QGroupBox*>(control)) {
        if (frame->title() != text) frame->setTitle(text);
    } else {
        SetFittedText(control, text);  // labels and buttons
    }
}

void SetCheckedIfChanged(QCheckBox* box, bool checked) {
    if (!box || box->isChecked() == checked) return;
    const QSignalBlocker quiet(box);
    box->setChecked(checked);
}

void SetCheckedIfChanged(QRadioButton* option, bool checked) {
    if (!option || option->isChecked() == checked) return;
    const QSignalBlocker quiet(option);
    // Radio buttons of one group uncheck each other only when one is checked; an uncheck alone
    // needs the group's exclusivity lifted for a moment.
    const bool exclusive = option->autoExclusive();
    if (!checked) option->setAutoExclusive(false);
    option->setChecked(checked);
    option->setAutoExclusive(exclusive);
}

// WA_ForceDisabled is set when the control itself was disabled, so it equals `enabled` exactly
// when a change is due. For an enabled control inside a disabled frame the flag is false and
// `enabled` true: nothing is written, where a test of isEnabled() would write at each sync.
void SetEnabledIfChanged(QWidget* control, bool enabled) {
    // The control's own state, not the one its parent's may impose.
    if (control && control->testAttribute(Qt::WA_ForceDisabled) == enabled)
        control->setEnabled(enabled);
}

// isHidden() gives the control's own state; isVisible() would also be false while a parent is
// hidden.
void SetVisibleIfChanged(QWidget* control, bool visible) {
    if (control && control->isHidden() == visible) control->setVisible(visible);
}

}  // namespace plinkqv
