/*
 * Puts the rows of an error list into a grid and keeps that grid fitted to its frame. The model
 * reads cell texts straight from the list but holds its own row count, so a changed list needs
 * Refresh() before the grid shows its new length. Resizing and a repeated show lead to
 * Form_Resize, which places the grid, stretches column 4 and, when docked, fits the editor above.
 * Closing hides the frame and gives its height back to the editor.
 */
#include "checker/ui/error_list_window.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMdiSubWindow>
#include <QShowEvent>
#include <QTableView>

#include "localization/ui/fit_texts.h"
#include "localization/ui/form_relayout.h"
#include "localization/ui/localize_form.h"
#include "localization/ui/window_font.h"
#include "platform/desktop_services.h"
#include "platform/twips.h"

namespace plinkqv {
namespace {

constexpr int kCaptionId = 330;
constexpr int kHelpId = 460;
constexpr int kDesignWidth = 11025, kDesignHeight = 1170;
constexpr int kMinimumTwips = 480;
constexpr int kGridMarginWidth = 140, kGridMarginHeight = 370;
constexpr int kLastColumnMargin = 10;
// Columns 1 to 3 are as wide as this many characters of the grid's font.
constexpr int kColumnCharacters[] = {17, 19, 37};

}  // namespace

// The list's row 0 is the header, so a list of 6 rows gives 5 grid rows.
ErrorTableModel::ErrorTableModel(const ErrorList& list, QObject* parent)
    : QAbstractTableModel(parent), list_(list), rows_(list.RowCount() - 1) {}

int ErrorTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children in a flat table.
    return parent.isValid() ? 0 : rows_;
}

int ErrorTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kErrorColumns;
}

QVariant ErrorTableModel::data(const QModelIndex& index, int role) const {
    // rows_ is the count of the last Refresh(), not the list's current length, so the view stays
    // consistent while the list grows.
    if (!index.isValid() || index.row() < 0 || index.row() >= rows_ || index.column() < 0 ||
        index.column() >= kErrorColumns)
        return {};
    if (role == Qt::TextAlignmentRole)
        return index.column() == 1 ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    // Row() gives an empty row outside the list.
    return QString::fromStdString(list_.Row(index.row() + 1)[size_t(index.column())]);
}

QVariant ErrorTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kErrorColumns) return {};
    if (role == Qt::TextAlignmentRole)
        return section == 1 ? int(Qt::AlignCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
    if (role != Qt::DisplayRole) return {};
    return QString::fromStdString(list_.Row(0)[size_t(section)]);
}

// The count changes between the two reset calls, so the view drops its old indexes before it asks
// for the new rows.
void ErrorTableModel::Refresh() {
    beginResetModel();
    rows_ = list_.RowCount() - 1;
    endResetModel();
}

// model_ is built from parts_.list, so parts_ must stay declared before model_. The parts hold
// references: the list, the texts, the metrics and the docking flag must outlive the window.
ErrorListWindow::ErrorListWindow(ErrorWindowParts parts, QWidget* parent)
    : QWidget(parent), parts_(std::move(parts)), model_(parts_.list) {
    setObjectName("error_form");
    setWindowTitle("Program Errors");
    setProperty(kTagProperty, QString::number(kCaptionId));
    setProperty(kHelpContextIdProperty, kHelpId);
    resize(TwipsToPixelsTruncated(kDesignWidth), TwipsToPixelsTruncated(kDesignHeight));

    ErrorGrid = new QTableView(this);
    ErrorGrid->setObjectName("gd1");
    QFont font("MS Sans Serif");
    SetDesignPointSize(font, 8.25);
    ErrorGrid->setFont(font);
    ErrorGrid->setModel(&model_);
    ErrorGrid->verticalHeader()->hide();
    ErrorGrid->setSelectionMode(QAbstractItemView::NoSelection);
    ErrorGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ErrorGrid->horizontalHeader()->setStretchLastSection(false);
    ErrorGrid->horizontalHeader()->setMinimumSectionSize(0);
    PlaceTwips(ErrorGrid, 0, 0, kDesignWidth - kGridMarginWidth, kDesignHeight - kGridMarginHeight);
    SetColumnWidths();
}

void ErrorListWindow::Load() {
    setProperty(kHelpContextIdProperty, kHelpId);
    LocalizeForm(this, parts_.texts.LanguageOffset());
    Refresh();
    ScaleFormToScreen(this, parts_.metrics);
    ScaleFormToDpi(this, parts_.metrics);
    // The widths come from the grid's font and width, so they are taken again after both scalings.
    SetColumnWidths();
    FitTextsToControls(this);
}

void ErrorListWindow::Refresh() { model_.Refresh(); }

// Column 0 holds nothing and stays hidden; column 4 takes what the others leave.
void ErrorListWindow::SetColumnWidths() {
    ErrorGrid->setColumnWidth(0, 0);
    ErrorGrid->setColumnHidden(0, true);
    const QFontMetrics metrics(ErrorGrid->font());
    // With an average character of 6 pixels, columns 1 to 3 become 102, 114 and 222 pixels wide.
    for (int c = 1; c <= 3; ++c)
        ErrorGrid->setColumnWidth(c, metrics.averageCharWidth() * kColumnCharacters[c - 1]);
    FitLastColumn();
}

// Uses the current widths of columns 0 to 3, so it must run after they are set. With a grid of 700
// pixels and 438 used, column 4 gets 262 less the margin; a negative rest becomes 0.
void ErrorListWindow::FitLastColumn() {
    int used = 0;
    for (int c = 0; c <= 3; ++c)
        used += ErrorGrid->isColumnHidden(c) ? 0 : ErrorGrid->columnWidth(c);
    const int rest = ErrorGrid->width() - used - TwipsToPixelsTruncated(kLastColumnMargin);
    ErrorGrid->setColumnWidth(4, rest > 0 ? rest : 0);
}

QWidget* ErrorListWindow::Frame() {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) return sub;
    return this;
}

QWidget* ErrorListWindow::EditorFrame() const {
    // Calling an empty std::function throws, so an unset one is answered with nullptr, which
    // callers must test for anyway.
    return parts_.editor_frame ? parts_.editor_frame() : nullptr;
}

void ErrorListWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    Form_Resize();
}

void ErrorListWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The first show comes with its resize, once the frame has its size.
    if (shown_before_) Form_Resize();
    // Set after the test above, so the first show skips the resize rules and later ones run them.
    shown_before_ = true;
}

void ErrorListWindow::Form_Resize() {
    if (!isVisible()) return;
    QWidget* frame = Frame();
    // The sizes are in design twips on this display; the grid is placed in Qt's pixels' twips.
    const DesignRatio ratio = DesignRatioOf(parts_.metrics);
    const int minimum_width = DesignTwipsToPixelsTruncated(kMinimumTwips, ratio.x);
    const int minimum_height = DesignTwipsToPixelsTruncated(kMinimumTwips, ratio.y);
    // Grows a frame that is too small before its size is read below, so the grid is placed by the
    // corrected size.
    if (frame->height() < minimum_height || frame->width() < minimum_width)
        frame->resize(std::max(frame->width(), minimum_width),
                      std::max(frame->height(), minimum_height));
    const int width = PixelsToDesignTwips(frame->width(), ratio.x);
    const int height = PixelsToDesignTwips(frame->height(), ratio.y);
    // Keeps the grid's size above zero; a smaller frame leaves the grid as it was.
    if (width > kGridMarginWidth && height > kGridMarginHeight) {
        // With ratio.x 1.25, a frame 11025 design twips wide gives (11025 - 140) / 1.25 = 8708
        // twips.
        PlaceTwips(ErrorGrid, 0, 0,
                   static_cast<int>(std::lround((width - kGridMarginWidth) / ratio.x)),
                   static_cast<int>(std::lround((height - kGridMarginHeight) / ratio.y)));
        FitLastColumn();
    }
    if (resizing_ || !parts_.docked_layout) return;
    QWidget* editor = EditorFrame();
    if (!editor || !editor->isVisible()) return;
    // Resizing the editor can raise another resize of this window.
    resizing_ = true;
    // The editor goes to the top with the list frame's y as its height, so its lower edge meets
    // the list's upper edge.
    editor->setGeometry(editor->x(), 0, frame->width(), frame->y());
    resizing_ = false;
}

// The list lives for the whole run: closing it only hides it, its rows kept.
void ErrorListWindow::closeEvent(QCloseEvent* event) {
    // An accepted close could delete a window set to delete on close; ignoring it leaves the
    // hiding to the lines below.
    event->ignore();
    QWidget* frame = Frame();
    const int height = frame->height();
    frame->hide();
    if (parts_.ViewProgramErrorsItem) parts_.ViewProgramErrorsItem->setChecked(false);
    QWidget* editor = EditorFrame();
    // An editor 500 pixels high above a list of 120 becomes 620 high and covers the freed room.
    if (parts_.docked_layout && editor) editor->resize(editor->width(), editor->height() + height);
}

}  // namespace plinkqv
