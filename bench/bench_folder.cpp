#include "bench_folder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vexo::bench {

namespace {

struct BenchFolder {
    std::string Path;
    BenchFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vexobench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            Path = pattern;
        }
    }
    ~BenchFolder() {
        std::error_code ignored;
        if (!Path.empty()) {
            std::filesystem::remove_all(Path, ignored);
        }
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
};

} // namespace

const std::string& TempFolder() {
    static const BenchFolder folder;
    return folder.Path;
}

} // namespace vexo::bench
