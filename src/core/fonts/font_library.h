// The font library: the CHR files found in the font folders, their display order, finding a font
// again by its file name, and the default font.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vexo {

// The program folder's "default.chr": the start font, and the fallback for a font not found.
std::string DefaultFontPath(const std::string& programFolder);

// The CHR files of one folder (names ending in ".chr" in any letter case; no folders, no hidden
// files), as folder + "/" + name, sorted byte-wise by name so the order is the same on every
// machine. A missing or unreadable folder gives nothing.
std::vector<std::string> ListFontFiles(const std::string& folder);

// The font files of the folders, folder by folder in the user's order. The same file reached
// through two folder entries is listed twice.
std::vector<std::string> ScanFonts(const std::vector<std::string>& fontFolders);

// Orders by the upper-cased first character of the file name only, keeping the scan order among
// equal keys (a stable sort), so beta.chr may stay before block.chr.
void SortFontFiles(std::vector<std::string>& fontFiles);

// A usable font for a stored path whose file does not exist: the first of fontFiles whose file
// name matches in any letter case, else the default font of programFolder.
std::string ResolveFontPath(const std::vector<std::string>& fontFiles,
                            const std::string& programFolder, std::string_view path);

} // namespace vexo
