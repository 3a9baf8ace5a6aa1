#pragma once
// The first-run language question: what its answer does to the settings and Config.ini.
#include "app/config_ini.h"
#include "localization/localization.h"
#include "localization/text_service.h"

namespace plinkqv {

// OK stores the chosen language and marks the question answered; any other close stores English
// and asks again at the next start. Config.ini is rewritten either way, and the texts follow.
// The result says whether Config.ini and the serial settings were written.
bool StoreLanguageChoice(const LanguageChoice& choice, ApplicationSettings& settings,
                         TextService& texts, const std::string& program_folder,
                         MessageService& messages,
                         const ApplyCommSettingsHook& apply_comm_settings);

// True when the question is still to be asked.
inline bool LanguageQuestionPending(const ApplicationSettings& settings) {
    return settings.language_dialog_shown == 0;
}

}  // namespace plinkqv
