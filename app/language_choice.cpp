#include "app/language_choice.h"

namespace plinkqv {

bool StoreLanguageChoice(const LanguageChoice& choice, ApplicationSettings& settings,
                         TextService& texts, const std::string& program_folder,
                         MessageService& messages,
                         const ApplyCommSettingsHook& apply_comm_settings) {
    settings.gintLanguageOffset = choice.ok_pressed ? choice.language_offset : int16_t{LangEnglish};
    settings.gbytLanguageDlgShown = choice.ok_pressed ? 1 : 0;
    texts.SetLanguageOffset(settings.gintLanguageOffset);
    return WriteConfigIni(settings, program_folder, messages, apply_comm_settings);
}

}  // namespace plinkqv
