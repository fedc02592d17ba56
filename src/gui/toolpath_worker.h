// The toolpath preview's computation: the G-code program for a snapshot of the text objects and
// the settings, read back as moves with their figures. A large project is computed on a worker
// thread, so the user-interface thread never waits for it; a newer request supersedes a running
// one.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/geometry/text_object.h"
#include "core/output/gcode_settings.h"
#include "core/output/toolpath_stats.h"
#include "gui/latest_request_worker.h"

namespace vexo::gui {

struct ToolpathJob {
    std::shared_ptr<const std::vector<TextObject>> Objects;
    GCodeSettings Settings;
    std::uint64_t Serial = 0;
};

struct ToolpathOutcome {
    std::shared_ptr<const Toolpath> Path; // nothing when the program could not be generated
    std::string Figures;                  // the message pane's text for it
};

// Moves kept for drawing at most (about a hundred megabytes); the figures count every move.
inline constexpr std::size_t MaxPreviewMoves = 1 << 20;

// Nothing when cancel was set before it was finished.
std::optional<ToolpathOutcome> ComputeToolpath(const ToolpathJob& job,
                                               const std::atomic<bool>* cancel);

// Computes jobs off the user-interface thread (ComputeToolpath).
using ToolpathWorker = LatestRequestWorker<ToolpathJob, ToolpathOutcome>;

} // namespace vexo::gui
