#pragma once
// The settings store on QSettings, under the application name "P-LINK QV".
#include <QSettings>

#include "platform/settings_store.h"

namespace plinkqv {

class QtSettingsStore : public SettingsStore {
public:
    QtSettingsStore();
    std::string GetSetting(const std::string& section, const std::string& key,
                           const std::string& fallback) const override;
    void SaveSetting(const std::string& section, const std::string& key,
                     const std::string& value) override;

private:
    mutable QSettings settings_;
};

}  // namespace plinkqv
