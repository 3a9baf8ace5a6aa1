/*
 * Shows comments in a grid under tabs and edits them in a line edit laid over the current cell.
 * The state lives in comments_: the signal handlers pass the user's action to it, then Render
 * copies its tab, rows, current cell and box back to the widgets. rendering_ is set meanwhile, so
 * that signals raised by the copying are not taken for user actions. Keys pressed in the box go
 * through eventFilter first, which asks comments_ what to do with them.
 */
#include "printing/ui/all_comments_dialog.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTableWidget>

#include "editor/ui/text_box_widgets.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/program_logo.h"
#include "platform/handler_failure.h"

namespace plinkqv {

AllCommentsDialog::AllCommentsDialog(LadderProgram& program, bool& program_modified,
                                     CommentEditorView& view, const TextService& texts,
                                     ScreenMetrics& metrics, QWidget* parent)
    : QDialog(parent), comments_(program, program_modified, view) {
    setObjectName("frmAllComments");
    setProperty(kTagProperty, QString::number(kCommentsCaption));
    setWindowTitle("Comments");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    setModal(true);
    setFixedSize(TwipsToPixelsRounded(7200), TwipsToPixelsRounded(6150));

    CommentTabs = new QTabBar(this);
    CommentTabs->setObjectName("tabComments");
    CommentTabs->setExpanding(false);
    CommentTabs->setUsesScrollButtons(true);
    PlaceTwips(CommentTabs, 120, 120, 6960, 375);
    QStringList tab_tags;
    // The caption ids are gathered in the order of the tabs, so that an id's place in the list is
    // its tab's index.
    for (const CommentTab* tab : comments_.Tabs()) {
        const int index = CommentTabs->addTab(tab->key);
        CommentTabs->setTabData(index, QString(tab->key));
        tab_tags << QString::number(tab->caption_id);
    }
    CommentTabs->setProperty(kTabTagsProperty, tab_tags);

    CommentGrid = new QTableWidget(0, 2, this);
    CommentGrid->setObjectName("grdComment");
    CommentGrid->setHorizontalHeaderLabels({"Element", "Comments"});
    CommentGrid->setProperty(kHeaderTagsProperty, QStringList{QString::number(kElementHeader),
                                                              QString::number(kCommentsCaption)});
    CommentGrid->verticalHeader()->hide();
    // The grid opens no editor of its own; comments are typed in CommentBox, which lies over the
    // cell.
    CommentGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CommentGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    CommentGrid->setColumnWidth(0, TwipsToPixelsRounded(1200));
    CommentGrid->horizontalHeader()->setStretchLastSection(true);
    PlaceTwips(CommentGrid, 120, 495, 6960, 4920);

    CommentBox = new QLineEdit(this);
    CommentBox->setObjectName("txtComment");
    CommentBox->setMaxLength(static_cast<int>(kOperandCommentMaxLength));
    CommentBox->hide();
    // The filter sees Enter and Tab before Qt acts on them; otherwise Enter would press the
    // default OK button and Tab would move the focus away.
    CommentBox->installEventFilter(this);

    OkButton = new QPushButton("&OK", this);
    OkButton->setObjectName("OKButton");
    OkButton->setProperty(kTagProperty, "4084");
    OkButton->setDefault(true);
    PlaceTwips(OkButton, 2520, 5580, 1455, 375);
    ApplyButton = new QPushButton("Apply", this);
    ApplyButton->setObjectName("ApplyButton");
    ApplyButton->setProperty(kTagProperty, "4124");
    PlaceTwips(ApplyButton, 4080, 5580, 1455, 375);
    CancelButton = new QPushButton("Ca&ncel", this);
    CancelButton->setObjectName("CancelButton");
    CancelButton->setProperty(kTagProperty, "4085");
    PlaceTwips(CancelButton, 5640, 5580, 1455, 375);

    // Connected after the tabs are added, because adding the first one already sends
    // currentChanged.
    connect(CommentTabs, &QTabBar::currentChanged, this, [this](int index) {
        if (rendering_) return;
        IgnoreHandlerFailure([&] { comments_.TabClicked(index); });
        Render();
    });
    connect(CommentGrid, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) {
                if (rendering_) return;
                // Grid rows count from 0, those of comments_ from 1: the top row is passed as 1.
                IgnoreHandlerFailure([&] { comments_.MoveToCell(row + 1, column); });
                Render();
            });
    // A click on the cell that is already current sends no currentCellChanged, so entering it is
    // handled here. Render does not cause this signal, hence no test of rendering_.
    connect(CommentGrid, &QTableWidget::cellClicked, this, [this](int, int) {
        IgnoreHandlerFailure([&] { comments_.EnterCell(); });
        Render();
    });
    connect(CommentGrid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // Setting the current cell in Render can scroll the grid by itself; that is not the user's
        // scrolling.
        if (rendering_) return;
        comments_.GridScrolled();
        Render();
    });
    connect(CommentBox, &QLineEdit::textEdited, this, [this](const QString& text) {
        IgnoreHandlerFailure(
            [&] { ApplyKeptEdit(CommentBox, comments_.BoxEdited(text.toStdString())); });
        // Just the button is refreshed while typing. A full Render would end in PlaceBox, which
        // selects the whole text, and the next character would replace it.
        ApplyButton->setEnabled(comments_.ApplyEnabled());
    });
    connect(ApplyButton, &QPushButton::clicked, this, [this] {
        IgnoreHandlerFailure([&] { comments_.Apply(); });
        Render();
    });
    connect(OkButton, &QPushButton::clicked, this, [this] {
        IgnoreHandlerFailure([&] { comments_.Accept(); });
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Load.
    setWindowIcon(ProgramIcon());
    // Runs once the controls exist and carry their tags. Render follows the scaling, since the box
    // takes its place and size from the grid's cell.
    LocalizeForm(this, texts.LanguageOffset());
    ScaleFormToScreen(this, metrics);
    ScaleFormToDpi(this, metrics);
    Render();
}

void AllCommentsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // The grid's final layout may come only with showing, so the box is placed again over its
    // cell.
    PlaceBox();
}

void AllCommentsDialog::ShowComment(int16_t tab_index) {
    IgnoreHandlerFailure([&] { comments_.ShowComment(tab_index); });
    Render();
}

void AllCommentsDialog::Render() {
    rendering_ = true;
    const std::vector<std::string>& rows = comments_.GridComments();
    const CommentTab* tab = nullptr;
    // A shown_tab outside the list leaves tab null, and the rows then get empty labels.
    if (comments_.shown_tab >= 0 &&
        static_cast<size_t>(comments_.shown_tab) < comments_.Tabs().size())
        tab = comments_.Tabs()[static_cast<size_t>(comments_.shown_tab)];
    // This also turns the tab bar back if comments_ kept another tab than the one clicked.
    if (CommentTabs->currentIndex() != comments_.shown_tab)
        CommentTabs->setCurrentIndex(comments_.shown_tab);
    // Rows that remain keep their items, while added rows start without any; the loop creates
    // those, and the table owns them.
    CommentGrid->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const QString label =
            tab ? QString::fromStdString(CommentRowLabel(*tab, row + 1)) : QString();
        const QString comment = QString::fromStdString(rows[static_cast<size_t>(row)]);
        for (int column = 0; column < 2; ++column) {
            QTableWidgetItem* item = CommentGrid->item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                CommentGrid->setItem(row, column, item);
            }
            const QString& text = column == 0 ? label : comment;
            if (item->text() != text) item->setText(text);
        }
    }
    // CurrentRow counts from 1, so 0 gives -1 here and the grid's current cell is left alone.
    const int row = comments_.CurrentRow() - 1;
    if (row >= 0 && (CommentGrid->currentRow() != row ||
                     CommentGrid->currentColumn() != comments_.CurrentColumn()))
        CommentGrid->setCurrentCell(row, comments_.CurrentColumn());
    ApplyButton->setEnabled(comments_.ApplyEnabled());
    PlaceBox();
    rendering_ = false;
}

void AllCommentsDialog::PlaceBox() {
    if (!comments_.BoxVisible()) {
        CommentBox->hide();
        return;
    }
    const int row = comments_.CurrentRow() - 1;
    // Column 1 holds the comments. The rectangle is in the viewport's coordinates, but the box is
    // a child of the dialog, so its corner has to be mapped.
    const QRect cell = CommentGrid->visualRect(CommentGrid->model()->index(row, 1));
    const QPoint at = CommentGrid->viewport()->mapTo(this, cell.topLeft());
    CommentBox->setGeometry(QRect(at, cell.size()));
    const QString text = QString::fromStdString(comments_.BoxText());
    if (CommentBox->text() != text) {
        const QSignalBlocker quiet(CommentBox);
        CommentBox->setText(text);
    }
    CommentBox->show();
    CommentBox->raise();
    CommentBox->setFocus();
    // With everything selected, the first character typed replaces the old comment.
    CommentBox->selectAll();
}

bool AllCommentsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched != CommentBox || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Enter and Tab are given as fixed characters. A key without text, such as an arrow, goes
    // straight to the box and is not reported to comments_.
    char32_t typed = 0;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
        typed = U'\r';
    else if (key->key() == Qt::Key_Tab)
        typed = U'\t';
    else if (key->text().isEmpty())
        return QDialog::eventFilter(watched, event);  // moves the cursor, types nothing
    else if (TypesRefusedCharacter(*key, CommentCharacterAllowed))
        typed = U',';  // any refused character is swallowed alike
    else
        typed = static_cast<char32_t>(key->text().toUcs4().value(0));
    // Typed stands if the call below does not set an answer, and the key then goes to the box.
    CommentBoxKey what = CommentBoxKey::Typed;
    IgnoreHandlerFailure([&] { what = comments_.BoxKey(typed); });
    // The box has not changed yet at this point; its new text reaches comments_ afterwards,
    // through textEdited.
    if (what == CommentBoxKey::Typed) {
        ApplyButton->setEnabled(comments_.ApplyEnabled());
        return QDialog::eventFilter(watched, event);
    }
    // Only a move to the next row needs the grid and box redrawn. With any answer but Typed the
    // key stops here and reaches neither the box nor the dialog's buttons.
    if (what == CommentBoxKey::NextRow) Render();
    return true;
}

}  // namespace plinkqv
