#include "core/common/paths.h"

#include "core/common/text.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace vexo {

std::string TrimBlanks(std::string_view text) {
    return std::string(TrimSpaces(text));
}

std::string ChangeExtension(std::string_view path, std::string_view ext) {
    const std::string p = TrimBlanks(path);
    for (std::size_t i = p.size(); i-- > 0;) {
        if (p[i] == '.') {
            if (ext.empty()) {
                return p.substr(0, i);
            }
            return p.substr(0, i + 1) + std::string(ext);
        }
        if (IsPathSeparator(p[i])) {
            break;
        }
    }
    if (ext.empty()) {
        return p;
    }
    return p + "." + std::string(ext);
}

std::string GetExtension(std::string_view path) {
    const std::string p = TrimBlanks(path);
    for (std::size_t i = p.size(); i-- > 0;) {
        if (p[i] == '.') {
            return i + 1 < p.size() ? p.substr(i + 1) : std::string();
        }
        if (IsPathSeparator(p[i])) {
            break;
        }
    }
    return {};
}

std::string GetFileName(std::string_view path) {
    const std::string p = TrimBlanks(path);
    if (p.size() >= 2) {
        for (std::size_t i = p.size() - 1; i-- > 0;) {
            if (IsPathSeparator(p[i])) {
                return p.substr(i + 1);
            }
        }
    }
    return std::string(path);
}

std::string GetFolder(std::string_view path) {
    for (std::size_t i = path.size(); i-- > 0;) {
        if (IsPathSeparator(path[i])) {
            return std::string(path.substr(0, i));
        }
    }
    return {};
}

std::string JoinPath(std::string_view folder, std::string_view name) {
    std::string out(folder);
    if (!out.empty() && !IsPathSeparator(out.back())) {
        out.push_back('/');
    }
    out += name;
    return out;
}

bool PathExists(const std::string& path) {
    if (path.empty()) {
        return false;
    }
    std::error_code error;
    return std::filesystem::exists(path, error) && !error;
}

std::string NewTempFilePath(std::string_view prefix) {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) {
        folder = "/tmp";
    }
    std::string pattern = (folder / std::string(prefix)).string() + "XXXXXX";
    int fd = ::mkstemp(pattern.data());
    if (fd < 0) {
        return {};
    }
    ::close(fd);
    return pattern;
}

} // namespace vexo
