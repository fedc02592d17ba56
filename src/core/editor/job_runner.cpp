#include "core/editor/job_runner.h"

#include <exception>

namespace vexo {

std::string FailureOf(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::exception& failure) {
        return failure.what();
    } catch (...) {
        return "Unknown error";
    }
    return {};
}

void ImmediateJobRunner::Run(std::string, std::function<void(Progress&)> work,
                             std::function<void(JobEnd)> done) {
    NoProgress progress;
    JobEnd end = JobEnd::Finished;
    try {
        work(progress);
    } catch (const std::exception&) {
        end = JobEnd::Failed;
    }
    done(end);
}

} // namespace vexo
