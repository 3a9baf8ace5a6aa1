#pragma once
// The main window's language step: the first-run language dialog when it has not been answered,
// then Qt's own texts and the window's texts in the language of the run.
#include <functional>
#include <string>

#include "app/config_ini.h"
#include "localization/screen_layout.h"
#include "localization/text_service.h"
#include "localization/ui/language_dialog.h"
#include "localization/ui/qt_translations.h"

namespace plinkqv {

struct LanguageChoiceServices {
    ApplicationSettings& settings;
    TextService& texts;
    std::string program_folder;
    MessageService& messages;
    ApplyCommSettingsHook apply_comm_settings;
    ScreenMetrics& metrics;
    QtTranslations& qt_translations;  // installed here for the rest of the run
};

// Shows the language dialog modally when it has not been answered yet and stores its answer; the
// language is then fixed: Qt's own texts (the message boxes' buttons, the file and print dialogs)
// follow it from here on, and `window` is localised. `run_dialog` runs the dialog (exec() by
// default; tests drive it themselves).
void AskLanguageThenLocalize(QWidget* window, LanguageChoiceServices& services,
                             const std::function<void(LanguageDialog&)>& run_dialog = {});

}  // namespace plinkqv
