#pragma once
// The link's view of the application settings: the Modbus ID, the port, the line settings and
// the rewrite of Config.ini, all on the one ApplicationSettings of the run.
#include <string>

#include "app/config_ini.h"
#include "link/link_settings.h"

namespace plinkqv {

class AppLinkSettings final : public LinkSettings {
public:
    AppLinkSettings(ApplicationSettings& settings, std::string program_folder,
                    MessageService& messages, ApplyCommSettingsHook apply_comm_settings);

    uint8_t ModbusId() const override { return settings_.modbus_id; }
    void SetModbusId(uint8_t id) override { settings_.modbus_id = id; }
    int16_t CommPort() const override { return settings_.comm_port; }
    void SetCommPort(int16_t port) override { settings_.comm_port = port; }
    CommLineChoice LineChoice() const override;
    void SetLineChoice(const CommLineChoice& choice) override;
    bool BigEndian() const override { return settings_.big_endian; }
    bool WriteConfigIni() override;

private:
    ApplicationSettings& settings_;
    std::string program_folder_;
    MessageService& messages_;
    ApplyCommSettingsHook apply_comm_settings_;
};

}  // namespace plinkqv
