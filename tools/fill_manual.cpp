// Build tool: copies the manual into the program folder with its generated parts filled in. The
// line "<!-- G-code settings keys -->" becomes the table of every key of G-code settings files,
// made from the program's own key list, so a key added to the program appears in the manual.
//
//     fill_manual <manual.html> <output.html>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/common/atomic_file_writer.h"
#include "core/common/text_file.h"
#include "core/output/gcode_settings_help.h"

namespace {

// Only the first place where this exact text appears is replaced, wherever it stands in its line;
// a second copy stays in the output as it is.
constexpr std::string_view KeysMarker = "<!-- G-code settings keys -->";

void PrintError(std::string_view text) {
    std::string line = "fill_manual: " + std::string(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// Turns &, < and > into entities so a key, value or meaning can show these signs in a cell without
// starting a tag; quotes are kept, as the text is only placed between tags.
std::string Escaped(std::string_view text) {
    std::string out;
    for (char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// An empty value is shown as an italic "empty" so that it stands apart from a blank cell: Cell("")
// gives <td><i>empty</i></td>, and Cell("a<b") gives <td>a&lt;b</td>.
std::string Cell(std::string_view text) {
    return "<td>" + (text.empty() ? std::string("<i>empty</i>") : Escaped(text)) + "</td>";
}

std::string KeysTable() {
    std::string html = "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">\n"
                       "<tr><th>Key</th><th>Values</th><th>Unit</th><th>Default</th>"
                       "<th>A file without the key</th><th>What it does</th></tr>\n";
    for (const vexo::GCodeSettingsKey& key : vexo::GCodeSettingsKeys()) {
        // A key with no FileKey has nothing to write in a settings file, so it gets no row.
        if (key.FileKey.empty()) {
            continue;
        }
        // When there is no default for a file, a file without the key leaves the setting
        // unchanged, which the row says in words.
        const std::optional<std::string> fileDefault = vexo::FileDefaultText(key);
        html += "<tr><td><code>" + Escaped(key.FileKey) + "</code></td>" +
                Cell(vexo::AllowedValues(key)) + "<td>" + Escaped(vexo::UnitName(key.Unit)) +
                "</td>" + Cell(vexo::StoreDefaultText(key)) +
                (fileDefault ? Cell(*fileDefault) : std::string("<td>left as it is</td>")) +
                Cell(key.Meaning) + "</tr>\n";
    }
    return html + "</table>";
}

} // namespace

int main(int argc, char** argv) {
    // Exit codes: 1 for wrong usage, 2 for an unreadable input or a missing marker, 3 for an
    // output that cannot be written.
    if (argc != 3) {
        PrintError("usage: fill_manual <manual.html> <output.html>");
        return 1;
    }
    const std::string input = argv[1];
    const std::string output = argv[2];
    std::optional<std::string> html = vexo::ReadFileBytes(input);
    if (!html) {
        PrintError(input + ": cannot be read");
        return 2;
    }
    const std::size_t at = html->find(KeysMarker);
    if (at == std::string::npos) {
        PrintError(input + ": no line " + std::string(KeysMarker));
        return 2;
    }
    html->replace(at, KeysMarker.size(), KeysTable());
    std::string error;
    if (!vexo::WriteFileAtomically(output, *html, &error)) {
        PrintError(output + ": " + error);
        return 3;
    }
    return 0;
}
