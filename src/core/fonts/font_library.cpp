#include "core/fonts/font_library.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/common/paths.h"
#include "core/common/text.h"

namespace vexo {
namespace {

bool HasChrExtension(const std::string& name) {
    return name.size() > 4 && ToUpperAscii(name.substr(name.size() - 4)) == ".CHR";
}

// The code of the upper-cased first character of the file name (a byte of Windows-1252 text).
unsigned char SortKey(const std::string& path) {
    const std::string name = ToUpperAscii(GetFileName(path));
    return name.empty() ? 0 : static_cast<unsigned char>(name.front());
}

} // namespace

std::string DefaultFontPath(const std::string& programFolder) {
    return JoinPath(programFolder, "default.chr");
}

std::vector<std::string> ListFontFiles(const std::string& folder) {
    namespace fs = std::filesystem;
    std::vector<std::string> names;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) {
        return {};
    }
    for (; it != fs::directory_iterator(); it.increment(error)) {
        if (error) {
            break;
        }
        std::string name = it->path().filename().string();
        std::error_code typeError;
        if (name.starts_with('.') || !HasChrExtension(name) || !it->is_regular_file(typeError)) {
            continue;
        }
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    std::vector<std::string> paths;
    paths.reserve(names.size());
    for (const std::string& name : names) {
        paths.push_back(JoinPath(folder, name));
    }
    return paths;
}

std::vector<std::string> ScanFonts(const std::vector<std::string>& fontFolders) {
    std::vector<std::string> fontFiles;
    for (const std::string& folder : fontFolders) {
        std::vector<std::string> files = ListFontFiles(folder);
        fontFiles.insert(fontFiles.end(), files.begin(), files.end());
    }
    return fontFiles;
}

void SortFontFiles(std::vector<std::string>& fontFiles) {
    std::stable_sort(
        fontFiles.begin(), fontFiles.end(),
        [](const std::string& a, const std::string& b) { return SortKey(a) < SortKey(b); });
}

std::string ResolveFontPath(const std::vector<std::string>& fontFiles,
                            const std::string& programFolder, std::string_view path) {
    const std::string name = ToUpperAscii(GetFileName(path));
    for (const std::string& file : fontFiles) {
        if (ToUpperAscii(GetFileName(file)) == name) {
            return file;
        }
    }
    return DefaultFontPath(programFolder);
}

} // namespace vexo
