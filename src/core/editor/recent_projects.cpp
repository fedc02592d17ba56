#include "core/editor/recent_projects.h"

#include <algorithm>

namespace vexo {

namespace {

constexpr std::string_view Section = "Recent Files";

} // namespace

std::string RecentProjects::KeyFor(std::size_t position) {
    std::string key = "File";
    key += static_cast<char>('0' + position / 10 % 10);
    key += static_cast<char>('0' + position % 10);
    return key;
}

void RecentProjects::Load(const SettingsStore& store,
                          const std::function<bool(const std::string&)>& exists) {
    files_ = {};
    std::size_t next = 0;
    for (std::size_t p = 0; p < Count; ++p) {
        std::string path = store.Read(Section, KeyFor(p), "");
        if (!path.empty() && exists(path)) {
            files_[next++] = std::move(path);
        }
    }
}

void RecentProjects::Save(SettingsStore& store) const {
    for (std::size_t p = 0; p < Count; ++p) {
        store.Write(Section, KeyFor(p), files_[p]);
    }
}

void RecentProjects::Add(const std::string& path) {
    if (path.empty()) {
        return;
    }
    const auto found = std::find(files_.begin(), files_.end(), path);
    std::size_t p =
        found != files_.end() ? static_cast<std::size_t>(found - files_.begin()) : Count - 1;
    if (p == 0 && found != files_.end()) {
        return;
    }
    for (; p > 0; --p) {
        files_[p] = std::move(files_[p - 1]);
    }
    files_[0] = path;
}

void RecentProjects::Remove(const std::string& path) {
    const auto found = std::find(files_.begin(), files_.end(), path);
    if (found == files_.end() || path.empty()) {
        return;
    }
    std::move(found + 1, files_.end(), found);
    files_.back().clear();
}

const std::string& RecentProjects::At(std::size_t position) const {
    static const std::string none;
    return position < Count ? files_[position] : none;
}

std::vector<RecentProjects::Entry> RecentProjects::Entries() const {
    std::vector<Entry> entries;
    for (std::size_t p = 0; p < Count; ++p) {
        if (!files_[p].empty()) {
            entries.push_back({p, files_[p]});
        }
    }
    return entries;
}

} // namespace vexo
