/*
 * Turns the answer to the language question into settings, switches the texts and writes
 * Config.ini, returning that write's result.
 */
#include "app/language_choice.h"

namespace plinkqv {

bool StoreLanguageChoice(const LanguageChoice& choice, ApplicationSettings& settings,
                         TextService& texts, const std::string& program_folder,
                         MessageService& messages,
                         const ApplyCommSettingsHook& apply_comm_settings) {
    settings.language_offset = choice.ok_pressed ? choice.language_offset : int16_t{LangEnglish};
    settings.language_dialog_shown = choice.ok_pressed ? 1 : 0;
    // Comes before the write, so the texts follow the choice even if writing fails.
    texts.SetLanguageOffset(settings.language_offset);
    return WriteConfigIni(settings, program_folder, messages, apply_comm_settings);
}

}  // namespace plinkqv
