#pragma once
// The operand comment editor window (View > Comments): the tab strip of the operand kinds, the
// grid of their comments and the editing box laid over the comment cell being edited. It shows
// the state of AllComments and forwards every action to it.
#include <QDialog>

#include "localization/screen_layout.h"
#include "localization/text_service.h"
#include "printing/all_comments.h"

class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;

namespace plinkqv {

class AllCommentsDialog : public QDialog {
    Q_OBJECT
public:
    AllCommentsDialog(LadderProgram& program, bool& program_modified, CommentEditorView& view,
                      const TextService& texts, ScreenMetrics& metrics, QWidget* parent = nullptr);

    // Fills the grid with the comments of the tab at `tab_index`.
    void ShowComment(int16_t tab_index);

    const AllComments& Comments() const { return comments_; }

    QTabBar* CommentTabs;
    QTableWidget* CommentGrid;
    QLineEdit* CommentBox;
    QPushButton* OkButton;
    QPushButton* ApplyButton;
    QPushButton* CancelButton;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The grid is laid out once shown: the box goes over its cell again.
    void showEvent(QShowEvent* event) override;

private:
    // The grid, the box and the Apply button as the state has them.
    void Render();
    void PlaceBox();

    AllComments comments_;
    bool rendering_ = false;
};

}  // namespace plinkqv
