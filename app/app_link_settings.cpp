/*
 * Reads and writes the line settings straight in the shared ApplicationSettings, so a change shows
 * at once to other holders of that object but reaches Config.ini only through WriteConfigIni.
 */
#include "app/app_link_settings.h"

namespace plinkqv {

AppLinkSettings::AppLinkSettings(ApplicationSettings& settings, std::string program_folder,
                                 MessageService& messages,
                                 ApplyCommSettingsHook apply_comm_settings)
    : settings_(settings),
      program_folder_(std::move(program_folder)),
      messages_(messages),
      apply_comm_settings_(std::move(apply_comm_settings)) {}

CommLineChoice AppLinkSettings::LineChoice() const {
    // The braces fill CommLineChoice by position, each index followed by its text, so this order
    // must match that type's members.
    return {settings_.baud_rate_index, settings_.baud_rate,      settings_.parity_index,
            settings_.parity,          settings_.stop_bit_index, settings_.stop_bit};
}

void AppLinkSettings::SetLineChoice(const CommLineChoice& choice) {
    settings_.baud_rate_index = choice.baud_rate_index;
    settings_.baud_rate = choice.baud_rate;
    settings_.parity_index = choice.parity_index;
    settings_.parity = choice.parity;
    settings_.stop_bit_index = choice.stop_bit_index;
    settings_.stop_bit = choice.stop_bit;
}

bool AppLinkSettings::WriteConfigIni() {
    // The namespace name is needed: inside the class the member hides the free function of the
    // same name.
    return plinkqv::WriteConfigIni(settings_, program_folder_, messages_, apply_comm_settings_);
}

}  // namespace plinkqv
