#include "support/run_program.h"

#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_dir.h"

extern char** environ;

namespace vexo::test {

namespace {

bool Dropped(std::string_view entry) {
    for (std::string_view name :
         {"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=", "XDG_CONFIG_HOME=", "HOME="}) {
        if (entry.substr(0, name.size()) == name) {
            return true;
        }
    }
    return false;
}

} // namespace

ProgramRun RunVexograph(const std::vector<std::string>& args, const std::string& configHome,
                        const std::string& workingFolder, std::uint64_t fileSizeLimit) {
#ifndef VEXOGRAPH_EXE
#error "VEXOGRAPH_EXE must name the executable"
#endif
    TempDir capture;
    const std::string outPath = capture.File("stdout");
    const std::string errPath = capture.File("stderr");

    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
        if (!Dropped(*e)) {
            environment.emplace_back(*e);
        }
    }
    environment.push_back("XDG_CONFIG_HOME=" + configHome);
    environment.push_back("HOME=" + configHome);

    std::vector<std::string> words = {VEXOGRAPH_EXE};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    argv.push_back(nullptr);
    std::vector<char*> envp;
    for (std::string& e : environment) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    // Everything the child needs is made before the fork: between fork and exec only
    // async-signal-safe calls are made. The file-size limit and the ignored SIGXFSZ are the
    // child's own, so this process never runs under them.
    const int in = ::open("/dev/null", O_RDONLY);
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ProgramRun run;
    const pid_t pid = in >= 0 && out >= 0 && err >= 0 ? ::fork() : -1;
    if (pid == 0) {
        if (fileSizeLimit != 0) {
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = static_cast<rlim_t>(fileSizeLimit);
            struct sigaction ignore {};
            ignore.sa_handler = SIG_IGN;
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0 ||
                ::sigaction(SIGXFSZ, &ignore, nullptr) != 0) {
                ::_exit(127);
            }
        }
        if (::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 ||
            ::chdir(workingFolder.c_str()) != 0) {
            ::_exit(127);
        }
        for (const int fd : {in, out, err}) {
            if (fd > 2) {
                ::close(fd);
            }
        }
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    for (const int fd : {in, out, err}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    if (pid > 0) {
        int status = 0;
        if (::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
            run.Status = WEXITSTATUS(status);
        }
    }
    run.Out = ReadBytes(outPath);
    run.Err = ReadBytes(errPath);
    return run;
}

} // namespace vexo::test
