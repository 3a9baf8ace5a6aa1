#pragma once
// The first-run language dialog, and the main window's language step that shows it.
#include <QDialog>
#include <functional>
#include <string>

#include "app/config_ini.h"
#include "app/screen_layout.h"

class QComboBox;
class QFrame;
class QPushButton;

namespace plinkqv {

// What the dialog needs to store the choice: the settings, Config.ini's folder, the message
// boxes and the serial-settings step of writing Config.ini.
struct LanguageChoiceServices {
    ApplicationSettings& settings;
    std::string program_folder;
    MessageService& messages;
    ApplyCommSettingsHook apply_comm_settings;
    ScreenMetrics& metrics;
};

class frmSelectLanguage : public QDialog {
    Q_OBJECT
public:
    explicit frmSelectLanguage(LanguageChoiceServices& services, QWidget* parent = nullptr);

    QComboBox* cmbLanguage;
    QPushButton* cmdOK;
    QFrame* Line2;
    QFrame* Line3;

    // Every way of closing (OK, Enter, Esc, the close box) ends here: the choice is stored once.
    void done(int result) override;

private:
    void cmdOK_Click();

    LanguageChoiceServices& services_;
    bool ok_pressed_ = false;
    bool closed_ = false;
};

// Shows the language dialog modally when it has not been answered yet, then localises `window`.
// `run_dialog` runs the dialog (exec() by default; tests drive it themselves).
void AskLanguageThenLocalize(QWidget* window, LanguageChoiceServices& services,
                             const std::function<void(frmSelectLanguage&)>& run_dialog = {});

}  // namespace plinkqv
