#include "core/document/project_layout.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace vexo {

namespace {

// Passes one object's progress on as part of the whole project's and remembers a "no".
class ObjectProgress final : public Progress {
public:
    ObjectProgress(Progress& whole, std::uint64_t before, std::uint64_t total)
        : whole_(whole), before_(before), total_(total) {}

    bool Report(std::uint64_t done, std::uint64_t) override {
        stopped_ = stopped_ || !whole_.Report(before_ + done, total_);
        return !stopped_;
    }
    bool Stopped() const { return stopped_; }

private:
    Progress& whole_;
    std::uint64_t before_;
    std::uint64_t total_;
    bool stopped_ = false;
};

void CountMissingGlyphs(const TextObject& obj, const StrokeFont& font,
                        std::vector<FontMissingGlyphs>& missing) {
    const MissingGlyphs found = FindMissingGlyphs(font, obj.Text);
    if (!found.Any()) {
        return;
    }
    auto entry = std::find_if(missing.begin(), missing.end(),
                              [&](const FontMissingGlyphs& f) { return f.Font == obj.Font; });
    if (entry == missing.end()) {
        entry = missing.insert(missing.end(), FontMissingGlyphs{obj.Font, {}, 0});
    }
    entry->Missing.Add(found);
    ++entry->Objects;
}

} // namespace

Status LayOutProject(Project& project, TextLayout& layout, Progress& progress,
                     std::vector<FontMissingGlyphs>* missing) {
    if (layout.LayoutBusy()) {
        return Status::Fail(StatusKind::Generator, "another layout is running");
    }
    std::uint64_t total = 0;
    for (const TextObject& obj : project.TextObjects) {
        total += obj.Text.size();
    }
    layout.WorkGeometry().clear();
    std::uint64_t done = 0;
    const std::size_t count = project.TextObjects.size();
    for (std::size_t i = 0; i < count; ++i) {
        TextObject& obj = project.TextObjects[i];
        ObjectProgress objectProgress(progress, done, total);
        // A stopped object keeps its old geometry rather than part of its lines.
        if (!layout.BuildTextGeometry(obj, objectProgress) || objectProgress.Stopped()) {
            return Status::Fail(StatusKind::Cancelled, "the layout was stopped");
        }
        if (missing != nullptr) {
            CountMissingGlyphs(obj, layout.Font(), *missing); // the object's font is in memory
        }
        // A copy of exactly the right size; the working list keeps its capacity for the next one.
        obj.Elements = layout.WorkGeometry();
        obj.MissingGlyphMarks = layout.MissingGlyphMarks();
        done += obj.Text.size();
        if (!progress.Report(done, total) && i + 1 < count) {
            return Status::Fail(StatusKind::Cancelled, "the layout was stopped");
        }
    }
    return Status::Success();
}

} // namespace vexo
