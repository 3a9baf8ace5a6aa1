#pragma once
// The main window's language step: the first-run language dialog when it has not been answered,
// then the window's texts in the chosen language.
#include <functional>
#include <string>

#include "app/config_ini.h"
#include "localization/screen_layout.h"
#include "localization/text_service.h"
#include "localization/ui/frm_select_language.h"

namespace plinkqv {

struct LanguageChoiceServices {
    ApplicationSettings& settings;
    TextService& texts;
    std::string program_folder;
    MessageService& messages;
    ApplyCommSettingsHook apply_comm_settings;
    ScreenMetrics& metrics;
};

// Shows the language dialog modally when it has not been answered yet, stores its answer, then
// localises `window`. `run_dialog` runs the dialog (exec() by default; tests drive it themselves).
void AskLanguageThenLocalize(QWidget* window, LanguageChoiceServices& services,
                             const std::function<void(frmSelectLanguage&)>& run_dialog = {});

}  // namespace plinkqv
