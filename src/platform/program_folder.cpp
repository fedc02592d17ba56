#include "platform/program_folder.h"

#include <filesystem>
#include <system_error>

namespace vexo {

std::string ProgramFolder(const std::string& executablePath) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path exe = fs::weakly_canonical(fs::path(executablePath), error);
    if (error) {
        exe = fs::absolute(fs::path(executablePath), error);
    }
    const fs::path exeFolder = exe.parent_path();
    if (fs::exists(exeFolder / "default.chr", error)) {
        return exeFolder.string();
    }
    const fs::path installed = exeFolder.parent_path() / "share" / "vexograph";
    if (fs::exists(installed / "default.chr", error)) {
        return installed.string();
    }
    return exeFolder.string();
}

} // namespace vexo
