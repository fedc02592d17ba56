// The per-user settings store: text values by section and key under the application's name.
// The persistent implementation lives in the platform layer (QSettings); tests use the in-memory
// one.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace vexo {

class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string Read(std::string_view section, std::string_view key,
                             std::string_view defaultValue) const = 0;
    virtual void Write(std::string_view section, std::string_view key, std::string_view value) = 0;
    virtual void DeleteSection(std::string_view section) = 0;
};

class MemorySettingsStore final : public SettingsStore {
public:
    std::string Read(std::string_view section, std::string_view key,
                     std::string_view defaultValue) const override {
        auto it = Values.find({std::string(section), std::string(key)});
        return it != Values.end() ? it->second : std::string(defaultValue);
    }
    void Write(std::string_view section, std::string_view key, std::string_view value) override {
        Values[{std::string(section), std::string(key)}] = std::string(value);
    }
    void DeleteSection(std::string_view section) override {
        for (auto it = Values.begin(); it != Values.end();) {
            it = it->first.first == section ? Values.erase(it) : std::next(it);
        }
    }
    std::map<std::pair<std::string, std::string>, std::string> Values;
};

} // namespace vexo
