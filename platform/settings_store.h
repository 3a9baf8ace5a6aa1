#pragma once
// The per-user settings store: text values by section and key under the program's name.
#include <map>
#include <string>

namespace plinkqv {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The stored text, or `fallback` when there is none.
    virtual std::string GetSetting(const std::string& section, const std::string& key,
                                   const std::string& fallback) const = 0;
    virtual void SaveSetting(const std::string& section, const std::string& key,
                             const std::string& value) = 0;
};

// A store held in memory, for tests.
class MemorySettingsStore : public SettingsStore {
public:
    std::string GetSetting(const std::string& section, const std::string& key,
                           const std::string& fallback) const override;
    void SaveSetting(const std::string& section, const std::string& key,
                     const std::string& value) override;

    std::map<std::string, std::string> values;  // "section/key" -> text
};

}  // namespace plinkqv
