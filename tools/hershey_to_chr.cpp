// Build tool: converts a Hershey ".jhf" font (glyphs for the codes 32 to 126 in order) into a CHR
// stroke font written with the program's own character writer, adding the accented letters of
// Windows-1252 composed from the font's own letters.
//
//     hershey_to_chr <input.jhf> <output.chr> <description>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>

#include "core/common/atomic_file_writer.h"
#include "core/common/text_file.h"
#include "core/fonts/accented_letters.h"
#include "core/fonts/char_writer.h"
#include "core/fonts/hershey_font.h"

namespace {

constexpr int FirstCode = 32;
constexpr int LastCode = 126;

void PrintError(std::string_view text) {
    std::string line = "hershey_to_chr: " + std::string(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        PrintError("usage: hershey_to_chr <input.jhf> <output.chr> <description>");
        return 1;
    }
    const std::string input = argv[1];
    const std::string output = argv[2];
    auto text = vexo::ReadFileBytes(input);
    if (!text) {
        PrintError(input + ": cannot be read");
        return 2;
    }
    vexo::HersheyFont font = vexo::ParseHersheyFont(*text);
    if (!font.Stopped.Ok()) {
        PrintError(input + ": " + font.Stopped.Description());
        return 2;
    }
    if (font.Glyphs.size() < LastCode - FirstCode + 1) {
        PrintError(input + ": fewer glyphs than the codes 32 to 126 need");
        return 2;
    }
    // Lines that do not start with a character prefix are comments to the font reader.
    std::string content = "' " + std::string(argv[3]) + "\r\n";
    content += "' Converted from the Hershey fonts; see HERSHEY-FONTS.txt in the Fonts folder.\r\n";
    vexo::StrokeGlyphs glyphs;
    for (int code = FirstCode; code <= LastCode; ++code) {
        vexo::HersheyGlyph& glyph = font.Glyphs[static_cast<std::size_t>(code - FirstCode)];
        glyphs[static_cast<std::size_t>(code)] =
            vexo::StrokeGlyph{glyph.Advance, std::move(glyph.Strokes)};
    }
    vexo::AddAccentedLetters(glyphs);
    for (int code = FirstCode; code < static_cast<int>(glyphs.size()); ++code) {
        if (const auto& glyph = glyphs[static_cast<std::size_t>(code)]) {
            content += vexo::WriteCharLine(code, glyph->Strokes, glyph->Advance);
            content += "\r\n";
        }
    }
    std::string error;
    if (!vexo::WriteFileAtomically(output, content, &error)) {
        PrintError(error);
        return 3;
    }
    return 0;
}
