#include "child_process.h"

#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

namespace vexo::bench {

namespace {

double Seconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

std::vector<char*> NullTerminated(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings) {
        pointers.push_back(s.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

std::optional<ChildUsage> RunChild(std::vector<std::string> words,
                                   std::vector<std::string> environment) {
    std::vector<char*> argv = NullTerminated(words);
    std::vector<char*> envp = NullTerminated(environment);
    pid_t pid = 0;
    int status = 0;
    struct rusage usage {};
    // The child's summary lines would only clutter the benchmark's table.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    const auto start = std::chrono::steady_clock::now();
    const bool started =
        posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (!started || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    const std::chrono::duration<double> real = std::chrono::steady_clock::now() - start;
    return ChildUsage{Seconds(usage.ru_utime) + Seconds(usage.ru_stime), real.count(),
                      usage.ru_maxrss};
}

std::optional<double> ChildCpuSeconds(std::vector<std::string> words,
                                      std::vector<std::string> environment) {
    const std::optional<ChildUsage> usage = RunChild(std::move(words), std::move(environment));
    if (!usage) {
        return std::nullopt;
    }
    return usage->CpuSeconds;
}

} // namespace vexo::bench
