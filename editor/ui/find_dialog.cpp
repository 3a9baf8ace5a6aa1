/*
 * Builds the Find window and connects its two fields and buttons to a FindSearch, which does the
 * searching and sets the button's caption through FindDialogView. An edit of the number passes
 * DigitEditValidator first; the resulting textChanged then gives the validator its new comparison
 * text and resets the search. Esc, Cancel and UnloadFindWindow all go through close, so closeEvent
 * is the one place that hands the selection back to the editor.
 */
#include "editor/ui/find_dialog.h"

#include <string>

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QValidator>

#include "editor/cell_menus.h"
#include "editor/cell_selection.h"
#include "editor/text_box_edit.h"
#include "localization/localization.h"
#include "localization/ui/fit_texts.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/program_logo.h"
#include "platform/handler_failure.h"

namespace plinkqv {
namespace {

constexpr int kFindWidth = 6060, kFindHeight = 1305;  // twips

constexpr size_t kFindNumberDigits = 2;

// Only ASCII digits count; digits of other scripts are dropped.
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

// The number field keeps the digits an edit brings in, two at most; the box takes the kept text
// with its cursor. An edit that keeps nothing new is refused as a whole, so the field and its
// search stay as they were. `shown` is what the field showed before the edit.
class DigitEditValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override {
        State verdict = Invalid;  // also the verdict of a check that failed
        IgnoreHandlerFailure([&] { verdict = Check(input, pos); });
        return verdict;
    }
    std::string shown;

private:
    State Check(QString& input, int& pos) const {
        const std::string after = input.toStdString();
        // Text equal to what is shown has to pass here, since the comparison after KeepEdit would
        // refuse it.
        if (after == shown) return Acceptable;
        const KeptEdit kept = KeepEdit(shown, after, IsDigit, kFindNumberDigits);
        if (kept.text == shown) return Invalid;
        input = QString::fromStdString(kept.text);
        // The cursor from KeepEdit is a byte offset into UTF-8 text, while QLineEdit counts UTF-16
        // units, so the prefix is converted and measured: "12" with cursor 1 gives position 1.
        pos = static_cast<int>(
            QString::fromUtf8(kept.text.data(), static_cast<qsizetype>(kept.cursor)).size());
        return Acceptable;
    }
};

}  // namespace

// The editor context is kept by reference and must outlive the window. The order matters: controls
// are created and placed before they are localized and scaled, and the texts are fitted last, to
// the final sizes.
FindDialog::FindDialog(EditorContext& editor, ScreenMetrics& metrics, QWidget* owner)
    : QDialog(owner), ctx_(editor) {
    setObjectName("frmFind");
    setProperty(kTagProperty, "4088");
    setWindowTitle("Find");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(false);
    // Closing deletes the object, so it must be created with new, and no pointer to it may be used
    // after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(TwipsToPixelsRounded(kFindWidth), TwipsToPixelsRounded(kFindHeight));

    FindWhatFrame = new QGroupBox("Find what", this);
    FindWhatFrame->setObjectName("Frame2");
    FindWhatFrame->setProperty(kTagProperty, "4020");
    PlaceTwips(FindWhatFrame, 120, 60, 4095, 1095);
    CategoryLabel = new QLabel("&Category", FindWhatFrame);
    CategoryLabel->setObjectName("Label4");
    CategoryLabel->setProperty(kTagProperty, "4021");
    PlaceTwips(CategoryLabel, 120, 420, 855, 255);
    CategoryList = new QComboBox(FindWhatFrame);
    CategoryList->setObjectName("cmbFind");
    CategoryList->setEditable(false);
    for (const FindCategory& category : FindCategories()) CategoryList->addItem(category.letter);
    // Adding the first item to an empty list selects it, so the choice is cleared again;
    // currentText is then empty.
    CategoryList->setCurrentIndex(-1);
    PlaceTwips(CategoryList, 1005, 360, 1095, 315);
    CategoryLabel->setBuddy(CategoryList);
    NumberLabel = new QLabel("Nu&mber", FindWhatFrame);
    NumberLabel->setObjectName("Label5");
    NumberLabel->setProperty(kTagProperty, "4022");
    PlaceTwips(NumberLabel, 2220, 420, 735, 255);
    NumberBox = new QLineEdit(FindWhatFrame);
    NumberBox->setObjectName("txtFindVal");
    auto* digits = new DigitEditValidator(NumberBox);
    NumberBox->setValidator(digits);
    NumberBox->setInputMethodHints(Qt::ImhDigitsOnly);
    // The filter selects the whole number on focus, so typing replaces the old one.
    NumberBox->installEventFilter(this);
    PlaceTwips(NumberBox, 3000, 360, 855, 315);
    NumberLabel->setBuddy(NumberBox);

    FindButton = new QPushButton("&Find", this);
    FindButton->setObjectName("btnFind");
    FindButton->setProperty(kTagProperty, "4128");
    FindButton->setDefault(true);
    PlaceTwips(FindButton, 4335, 180, 1575, 375);
    CloseButton = new QPushButton("Ca&ncel", this);
    CloseButton->setObjectName("btnClose");
    CloseButton->setProperty(kTagProperty, "4085");
    // With auto-default on, focus on this button would make it the default in place of Find.
    CloseButton->setAutoDefault(false);
    PlaceTwips(CloseButton, 4335, 660, 1575, 375);

    // Load.
    setWindowIcon(ProgramIcon());
    LocalizeForm(this, ctx_.texts.LanguageOffset());
    // Set before the connections below, whose handlers dereference it, and after FindButton
    // exists, since the caption callback uses that button.
    search_.emplace(static_cast<FindDialogView&>(*this), ctx_.texts);
    connect(FindButton, &QPushButton::clicked, this, &FindDialog::FindButton_Click);
    connect(CloseButton, &QPushButton::clicked, this, &FindDialog::CloseButton_Click);
    // A change of either field starts the next search anew; a choice in the list goes on to the
    // number.
    connect(CategoryList, &QComboBox::currentIndexChanged, this,
            [this] { search_->FieldChanged(); });
    // Unlike currentIndexChanged, this signal also comes when the user picks the same letter
    // again, and not when code changes the index.
    connect(CategoryList, &QComboBox::activated, this, [this] {
        search_->FieldChanged();
        NumberBox->setFocus(Qt::OtherFocusReason);
    });
    // textChanged also reports changes made by code, so the validator's text keeps matching the
    // box.
    connect(NumberBox, &QLineEdit::textChanged, this, [this, digits](const QString& text) {
        digits->shown = text.toStdString();
        search_->FieldChanged();
    });
    ScaleFormToScreen(this, metrics);
    ScaleFormToDpi(this, metrics);
    FitTextsToControls(this);
    const QScreen* shown_on = owner ? owner->screen() : QGuiApplication::primaryScreen();
    if (shown_on) {
        const QRect room = shown_on->geometry();
        // move takes the top-left corner: with the screen's centre at (959, 539), a window of 400
        // by 80 pixels goes to (759, 499).
        move(room.center() - QPoint(width() / 2, height() / 2));
    }
    CategoryList->setFocus(Qt::OtherFocusReason);
}

// The fitting done in the constructor covered only the first caption, so each new one is fitted
// again.
void FindDialog::SetFindButtonCaption(const std::string& caption) {
    SetFittedText(FindButton, QString::fromStdString(caption));
}

void FindDialog::FindButton_Click() {
    IgnoreHandlerFailure([this] {
        // Both fields go over as plain text; an empty box or a list without a choice arrives as an
        // empty string.
        search_->Find(ctx_, CategoryList->currentText().toStdString(),
                      NumberBox->text().toStdString());
        // A found element is the selected cell: the Edit menu's items follow it.
        const int kind = ctx_.state.selected_cell_kind;
        if (kind == kCellContact || kind == kCellCoil) PrepareCellContextMenu(ctx_);
    });
}

void FindDialog::CloseButton_Click() { close(); }

void FindDialog::reject() { close(); }

// ActivationChange is also sent when the window loses activation, hence the check for the active
// window.
void FindDialog::changeEvent(QEvent* event) {
    // Each activation starts at the category list.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        CategoryList->setFocus(Qt::ActiveWindowFocusReason);
    QDialog::changeEvent(event);
}

void FindDialog::closeEvent(QCloseEvent* event) {
    // The editor takes the focus back on its highlighted cell.
    IgnoreHandlerFailure([this] {
        RememberSelectedCell(ctx_);
        RestoreSelectedCell(ctx_);
    });
    // Accepted outside the handler above, so the close does not depend on its success.
    // QDialog::closeEvent is not called, because it would call reject, which leads back to close.
    event->accept();
}

bool FindDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == NumberBox && event->type() == QEvent::FocusIn) NumberBox->selectAll();
    return QDialog::eventFilter(watched, event);
}

// A closed window can remain a child of its owner until Qt carries out the deferred deletion. The
// visibility test passes over it, so ShowFindWindow opens a new window instead of raising one
// about to go.
FindDialog* OpenFindWindow(QWidget* owner) {
    if (!owner) return nullptr;
    for (FindDialog* window : owner->findChildren<FindDialog*>(Qt::FindDirectChildrenOnly))
        if (window->isVisible()) return window;
    return nullptr;
}

// Without an owner no open window can be found, so each such call creates another.
FindDialog* ShowFindWindow(EditorContext& editor, ScreenMetrics& metrics, QWidget* owner) {
    if (FindDialog* open = OpenFindWindow(owner)) {
        open->raise();
        open->activateWindow();
        return open;
    }
    auto* window = new FindDialog(editor, metrics, owner);
    // OpenFindWindow finds the window only from here on, since it looks for visible ones.
    window->show();
    return window;
}

void UnloadFindWindow(QWidget* owner) {
    if (FindDialog* window = OpenFindWindow(owner)) window->close();
}

}  // namespace plinkqv
