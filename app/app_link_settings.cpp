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
    return {settings_.gbytBaudRateIndex, settings_.gstrBaudRate,     settings_.gbytParityIndex,
            settings_.gstrParity,        settings_.gbytStopBitIndex, settings_.gstrStopBit};
}

void AppLinkSettings::SetLineChoice(const CommLineChoice& choice) {
    settings_.gbytBaudRateIndex = choice.gbytBaudRateIndex;
    settings_.gstrBaudRate = choice.gstrBaudRate;
    settings_.gbytParityIndex = choice.gbytParityIndex;
    settings_.gstrParity = choice.gstrParity;
    settings_.gbytStopBitIndex = choice.gbytStopBitIndex;
    settings_.gstrStopBit = choice.gstrStopBit;
}

bool AppLinkSettings::WriteConfigIni() {
    return plinkqv::WriteConfigIni(settings_, program_folder_, messages_, apply_comm_settings_);
}

}  // namespace plinkqv
