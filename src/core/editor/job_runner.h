// Long work started by a command (reading a large drawing) runs away from the user-interface
// thread behind a progress display with Cancel; its result is handed back on the user-interface
// thread, where the command merges it. The window runs the work in a worker thread and returns at
// once; tests run it on the spot.
#pragma once

#include <functional>
#include <string>

#include "core/common/progress.h"

namespace vexo {

enum class JobEnd {
    Finished,
    Cancelled, // the user pressed Cancel; whatever the work built is to be dropped
    Failed,    // the work threw
};

class JobRunner {
public:
    virtual ~JobRunner() = default;
    // Runs `work` with a progress display titled `title`; the Progress it is given answers false
    // once the user cancelled. `work` must not touch anything the user-interface thread uses.
    // `done` then runs on the user-interface thread, told how the work ended. A runner that is
    // busy with another job ends the new one as Cancelled without running it.
    virtual void Run(std::string title, std::function<void(Progress&)> work,
                     std::function<void(JobEnd)> done) = 0;
};

// Runs `work` and returns what it threw as text: nothing when it returned, "Unknown error" for
// something that is not a std::exception. For jobs whose failure the user is told about.
std::string FailureOf(const std::function<void()>& work);

// Runs the work at once on the calling thread with nobody watching: for the editor when no
// window gives it a runner.
class ImmediateJobRunner final : public JobRunner {
public:
    void Run(std::string title, std::function<void(Progress&)> work,
             std::function<void(JobEnd)> done) override;
};

} // namespace vexo
