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

    tabComments = new QTabBar(this);
    tabComments->setObjectName("tabComments");
    tabComments->setExpanding(false);
    tabComments->setUsesScrollButtons(true);
    PlaceTwips(tabComments, 120, 120, 6960, 375);
    QStringList tab_tags;
    for (const CommentTab* tab : comments_.Tabs()) {
        const int index = tabComments->addTab(tab->key);
        tabComments->setTabData(index, QString(tab->key));
        tab_tags << QString::number(tab->caption_id);
    }
    tabComments->setProperty(kTabTagsProperty, tab_tags);

    grdComment = new QTableWidget(0, 2, this);
    grdComment->setObjectName("grdComment");
    grdComment->setHorizontalHeaderLabels({"Element", "Comments"});
    grdComment->setProperty(kHeaderTagsProperty, QStringList{QString::number(kElementHeader),
                                                             QString::number(kCommentsCaption)});
    grdComment->verticalHeader()->hide();
    grdComment->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdComment->setSelectionMode(QAbstractItemView::SingleSelection);
    grdComment->setColumnWidth(0, TwipsToPixelsRounded(1200));
    grdComment->horizontalHeader()->setStretchLastSection(true);
    PlaceTwips(grdComment, 120, 495, 6960, 4920);

    txtComment = new QLineEdit(this);
    txtComment->setObjectName("txtComment");
    txtComment->setMaxLength(static_cast<int>(kOperandCommentMaxLength));
    txtComment->hide();
    txtComment->installEventFilter(this);

    OKButton = new QPushButton("&OK", this);
    OKButton->setObjectName("OKButton");
    OKButton->setProperty(kTagProperty, "4084");
    OKButton->setDefault(true);
    PlaceTwips(OKButton, 2520, 5580, 1455, 375);
    ApplyButton = new QPushButton("Apply", this);
    ApplyButton->setObjectName("ApplyButton");
    ApplyButton->setProperty(kTagProperty, "4124");
    PlaceTwips(ApplyButton, 4080, 5580, 1455, 375);
    CancelButton = new QPushButton("Ca&ncel", this);
    CancelButton->setObjectName("CancelButton");
    CancelButton->setProperty(kTagProperty, "4085");
    PlaceTwips(CancelButton, 5640, 5580, 1455, 375);

    connect(tabComments, &QTabBar::currentChanged, this, [this](int index) {
        if (rendering_) return;
        IgnoreHandlerFailure([&] { comments_.TabClicked(index); });
        Render();
    });
    connect(grdComment, &QTableWidget::currentCellChanged, this,
            [this](int row, int column, int, int) {
                if (rendering_) return;
                IgnoreHandlerFailure([&] { comments_.MoveToCell(row + 1, column); });
                Render();
            });
    connect(grdComment, &QTableWidget::cellClicked, this, [this](int, int) {
        IgnoreHandlerFailure([&] { comments_.EnterCell(); });
        Render();
    });
    connect(grdComment->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (rendering_) return;
        comments_.GridScrolled();
        Render();
    });
    connect(txtComment, &QLineEdit::textEdited, this, [this](const QString& text) {
        IgnoreHandlerFailure(
            [&] { ApplyKeptEdit(txtComment, comments_.BoxEdited(text.toStdString())); });
        ApplyButton->setEnabled(comments_.ApplyEnabled());
    });
    connect(ApplyButton, &QPushButton::clicked, this, [this] {
        IgnoreHandlerFailure([&] { comments_.ApplyButton_Click(); });
        Render();
    });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        IgnoreHandlerFailure([&] { comments_.OKButton_Click(); });
        accept();
    });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    // Load.
    setWindowIcon(ProgramIcon());
    LocalizeForm(this, texts.LanguageOffset());
    ScaleFormToScreen(this, metrics);
    ScaleFormToDpi(this, metrics);
    Render();
}

void AllCommentsDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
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
    if (comments_.shown_tab >= 0 &&
        static_cast<size_t>(comments_.shown_tab) < comments_.Tabs().size())
        tab = comments_.Tabs()[static_cast<size_t>(comments_.shown_tab)];
    if (tabComments->currentIndex() != comments_.shown_tab)
        tabComments->setCurrentIndex(comments_.shown_tab);
    grdComment->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const QString label =
            tab ? QString::fromStdString(CommentRowLabel(*tab, row + 1)) : QString();
        const QString comment = QString::fromStdString(rows[static_cast<size_t>(row)]);
        for (int column = 0; column < 2; ++column) {
            QTableWidgetItem* item = grdComment->item(row, column);
            if (!item) {
                item = new QTableWidgetItem;
                grdComment->setItem(row, column, item);
            }
            const QString& text = column == 0 ? label : comment;
            if (item->text() != text) item->setText(text);
        }
    }
    const int row = comments_.CurrentRow() - 1;
    if (row >= 0 && (grdComment->currentRow() != row ||
                     grdComment->currentColumn() != comments_.CurrentColumn()))
        grdComment->setCurrentCell(row, comments_.CurrentColumn());
    ApplyButton->setEnabled(comments_.ApplyEnabled());
    PlaceBox();
    rendering_ = false;
}

void AllCommentsDialog::PlaceBox() {
    if (!comments_.BoxVisible()) {
        txtComment->hide();
        return;
    }
    const int row = comments_.CurrentRow() - 1;
    const QRect cell = grdComment->visualRect(grdComment->model()->index(row, 1));
    const QPoint at = grdComment->viewport()->mapTo(this, cell.topLeft());
    txtComment->setGeometry(QRect(at, cell.size()));
    const QString text = QString::fromStdString(comments_.BoxText());
    if (txtComment->text() != text) {
        const QSignalBlocker quiet(txtComment);
        txtComment->setText(text);
    }
    txtComment->show();
    txtComment->raise();
    txtComment->setFocus();
    txtComment->selectAll();
}

bool AllCommentsDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched != txtComment || event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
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
    CommentBoxKey what = CommentBoxKey::Typed;
    IgnoreHandlerFailure([&] { what = comments_.BoxKey(typed); });
    if (what == CommentBoxKey::Typed) {
        ApplyButton->setEnabled(comments_.ApplyEnabled());
        return QDialog::eventFilter(watched, event);
    }
    if (what == CommentBoxKey::NextRow) Render();
    return true;
}

}  // namespace plinkqv
