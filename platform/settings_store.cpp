/*
 * Keeps settings in one map keyed by section and key joined with a slash; saving again replaces
 * the text, and a stored empty text is returned, not the fallback.
 */
#include "platform/settings_store.h"

namespace plinkqv {

std::string MemorySettingsStore::GetSetting(const std::string& section, const std::string& key,
                                            const std::string& fallback) const {
    auto it = values.find(section + "/" + key);
    return it == values.end() ? fallback : it->second;
}

void MemorySettingsStore::SaveSetting(const std::string& section, const std::string& key,
                                      const std::string& value) {
    values[section + "/" + key] = value;
}

}  // namespace plinkqv
