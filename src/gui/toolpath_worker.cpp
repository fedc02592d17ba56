#include "gui/toolpath_worker.h"

#include <exception>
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

ToolpathWorker::ToolpathWorker(QObject* parent) : QObject(parent), thread_([this] { Loop(); }) {}

ToolpathWorker::~ToolpathWorker() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        pending_.reset();
        cancel_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void ToolpathWorker::Request(ToolpathJob job) {
    {
        const std::lock_guard lock(mutex_);
        pending_ = std::move(job);
        cancel_ = true; // the job being computed, if any, is out of date
    }
    wake_.notify_one();
}

std::optional<ToolpathOutcome> ToolpathWorker::Take(std::uint64_t serial) {
    const std::lock_guard lock(mutex_);
    if (!done_ || doneSerial_ != serial) {
        return std::nullopt;
    }
    std::optional<ToolpathOutcome> outcome = std::move(done_);
    done_.reset();
    return outcome;
}

void ToolpathWorker::Loop() {
    for (;;) {
        ToolpathJob job;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
            if (stopping_) {
                return;
            }
            job = std::move(*pending_);
            pending_.reset();
            cancel_ = false; // set again under the lock by any newer request
        }
        std::optional<ToolpathOutcome> outcome;
        try {
            outcome = ComputeToolpath(job, &cancel_);
        } catch (const std::exception&) {
            // Out of memory for the moves: nothing is shown for this job.
            continue;
        }
        if (!outcome) {
            continue;
        }
        {
            const std::lock_guard lock(mutex_);
            done_ = std::move(outcome);
            doneSerial_ = job.Serial;
        }
        emit computed(job.Serial);
    }
}

} // namespace vexo::gui
