#pragma once
// The first-run language dialog. It only reports the user's choice; storing it is the caller's.
#include <QDialog>
#include <functional>

#include "localization/localization.h"
#include "localization/screen_layout.h"

class QComboBox;
class QFrame;
class QPushButton;

namespace plinkqv {

class LanguageDialog : public QDialog {
    Q_OBJECT
public:
    using ChoiceHandler = std::function<void(const LanguageChoice&)>;
    LanguageDialog(ScreenMetrics& metrics, ChoiceHandler on_closed, QWidget* parent = nullptr);

    QComboBox* LanguageList;
    QPushButton* OkButton;
    QFrame* SeparatorLine;
    QFrame* SeparatorHighlightLine;

    // Every way of closing (OK, Enter, Esc, the close box) ends here: the choice is reported once.
    void done(int result) override;

private:
    void OkButton_Click();

    ChoiceHandler on_closed_;
    LanguageChoice choice_;
    bool closed_ = false;
};

}  // namespace plinkqv
