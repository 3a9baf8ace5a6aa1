/*
 * Keeps string settings in the user's own QSettings scope, each under the name "section/key".
 * Reading and writing build that name the same way, so a saved value is found again.
 */
#include "platform/ui/qt_settings_store.h"

#include "platform/message_service.h"

namespace plinkqv {

QtSettingsStore::QtSettingsStore()
    : settings_(QSettings::UserScope, kProgramTitle, kProgramTitle) {}

std::string QtSettingsStore::GetSetting(const std::string& section, const std::string& key,
                                        const std::string& fallback) const {
    QString name = QString::fromStdString(section + "/" + key);
    // Testing for the name first tells a stored empty string, which is returned, from a missing
    // setting.
    if (!settings_.contains(name)) return fallback;
    return settings_.value(name).toString().toStdString();
}

void QtSettingsStore::SaveSetting(const std::string& section, const std::string& key,
                                  const std::string& value) {
    settings_.setValue(QString::fromStdString(section + "/" + key), QString::fromStdString(value));
    // Writes the change out at once instead of waiting for Qt to do so later.
    settings_.sync();
}

}  // namespace plinkqv
