// The list of recently used project files: 21 positions, most recent first, kept in the settings
// store under "Recent Files" / "File00" .. "File20". Paths are compared exactly: on a
// case-sensitive file system Plate.vxp and plate.vxp are two files.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/settings/settings_store.h"

namespace vexo {

class RecentProjects {
public:
    static constexpr std::size_t Count = 21;

    // Reads the 21 keys; entries naming an existing file (exists) fill the positions from 0 on,
    // the others are dropped.
    void Load(const SettingsStore& store, const std::function<bool(const std::string&)>& exists);
    // Writes all 21 keys, free positions as empty values.
    void Save(SettingsStore& store) const;

    // Moves path to position 0, the entries before its old position (or all, dropping the last)
    // one place down. Nothing changes when it is already first.
    void Add(const std::string& path);
    // Takes path out and closes the gap; nothing when it is not listed.
    void Remove(const std::string& path);

    // The entry at position p, empty when free or out of range.
    const std::string& At(std::size_t position) const;
    // The non-empty entries with their positions, as the recent-projects menu lists them.
    struct Entry {
        std::size_t Position;
        std::string Path;
    };
    std::vector<Entry> Entries() const;

    // "File00" .. "File20".
    static std::string KeyFor(std::size_t position);

private:
    std::array<std::string, Count> files_;
};

} // namespace vexo
