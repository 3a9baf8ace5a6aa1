#pragma once
// The Program Errors window: ErrorGrid, the grid over the error list, docked below the ladder
// editor. The list belongs to the program check; the window only shows it and follows the resize
// and closing rules of a docked child window.
#include <QAbstractTableModel>
#include <QWidget>
#include <functional>

#include "checker/error_list.h"
#include "localization/screen_layout.h"
#include "localization/text_service.h"

class QAction;
class QTableView;

namespace plinkqv {

// What the window reaches of the program around it.
struct ErrorWindowParts {
    const ErrorList& list;
    const TextService& texts;
    ScreenMetrics& metrics;
    QAction* ViewProgramErrorsItem;  // View > Program Errors, checkable
    const bool& docked_layout;       // docked_layout
    // The editor's frame window, resized above the list when docking (may give nullptr).
    std::function<QWidget*()> editor_frame;
};

// The grid's rows: the list's error rows, its row 0 as the header.
class ErrorTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ErrorTableModel(const ErrorList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Takes the list's current rows in one reset.
    void Refresh();

private:
    const ErrorList& list_;
    int rows_ = 0;
};

class ErrorListWindow : public QWidget {
    Q_OBJECT
public:
    explicit ErrorListWindow(ErrorWindowParts parts, QWidget* parent = nullptr);

    QTableView* ErrorGrid;

    // Form_Load.
    void Load();
    // Shows the list's current rows.
    void Refresh();
    ErrorTableModel& Model() { return model_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Shown again (View > Program Errors, the end of a session or of the print-footer mode): the
    // resize rules run as on its first show, so that the docked editor takes the room above the
    // list again; Qt sends no resize to a window shown again at its old size.
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Resize();
    void SetColumnWidths();
    void FitLastColumn();
    // The window that moves on the main window's client area: its MDI frame, or itself.
    QWidget* Frame();
    QWidget* EditorFrame() const;

    ErrorWindowParts parts_;
    ErrorTableModel model_;
    bool resizing_ = false;
    bool shown_before_ = false;
};

}  // namespace plinkqv
