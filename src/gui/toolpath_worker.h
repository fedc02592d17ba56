// The toolpath preview's computation: the G-code program for a snapshot of the text objects and
// the settings, read back as moves with their figures. A large project is computed on a worker
// thread, so the user-interface thread never waits for it; a newer request supersedes a running
// one.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <QObject>

#include "core/geometry/text_object.h"
#include "core/output/gcode_settings.h"
#include "core/output/toolpath_stats.h"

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

class ToolpathWorker final : public QObject {
    Q_OBJECT

public:
    explicit ToolpathWorker(QObject* parent);
    ~ToolpathWorker() override;
    ToolpathWorker(const ToolpathWorker&) = delete;
    ToolpathWorker& operator=(const ToolpathWorker&) = delete;

    // Computes the job soon; a job still waiting is replaced and one being computed is stopped.
    void Request(ToolpathJob job);
    // The outcome of that request once computed has been emitted; nothing for any other serial.
    std::optional<ToolpathOutcome> Take(std::uint64_t serial);

signals:
    // Emitted on the worker thread, so a receiver on another thread gets it queued.
    void computed(quint64 serial);

private:
    void Loop();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<ToolpathJob> pending_;
    std::optional<ToolpathOutcome> done_;
    std::uint64_t doneSerial_ = 0;
    bool stopping_ = false;
    std::atomic<bool> cancel_{false};
    std::thread thread_;
};

} // namespace vexo::gui
