#include "platform/program_folder.h"

#include <filesystem>
#include <system_error>

namespace vexo {

std::string ExecutablePath(const char* argv0) {
    std::error_code error;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error && !exe.empty()) {
        return exe.string();
    }
    return argv0 != nullptr ? std::string(argv0) : std::string();
}

std::string ProgramFolder(const std::string& executablePath) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path exe = fs::weakly_canonical(fs::path(executablePath), error);
    if (error) {
        exe = fs::absolute(fs::path(executablePath), error);
    }
    const fs::path exeFolder = exe.parent_path();
    // The build tree copies the program's files beside the executable.
    if (fs::exists(exeFolder / "default.chr", error) ||
        fs::is_directory(exeFolder / "Fonts", error)) {
        return exeFolder.string();
    }
    // Installed: <prefix>/bin/vexograph and <prefix>/share/vexograph.
    const fs::path installed = exeFolder.parent_path() / "share" / "vexograph";
    if (fs::is_directory(installed, error)) {
        return installed.string();
    }
    return exeFolder.string();
}

} // namespace vexo
