#include "gui/toolpath_worker.h"

#include <utility>

#include "core/editor/status_model.h"

namespace vexo::gui {

std::optional<ToolpathOutcome> ComputeToolpath(const ToolpathJob& job,
                                               const std::atomic<bool>* cancel) {
    static const std::vector<TextObject> none;
    const std::vector<TextObject>& objects = job.Objects ? *job.Objects : none;
    Result<Toolpath> computed = ProgramToolpath(objects, job.Settings, MaxPreviewMoves, cancel);
    if (cancel != nullptr && cancel->load()) {
        return std::nullopt;
    }
    if (!computed) {
        return ToolpathOutcome{nullptr, ToolpathFailureText(computed.Error())};
    }
    auto path = std::make_shared<const Toolpath>(std::move(computed).Value());
    std::string figures = ToolpathFiguresText(path->Stats, path->Truncated);
    return ToolpathOutcome{std::move(path), std::move(figures)};
}

} // namespace vexo::gui
