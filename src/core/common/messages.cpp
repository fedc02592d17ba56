#include "core/common/messages.h"

#include <cstdio>

#include "core/common/cp1252.h"

namespace vexo {

void StderrMessageSink::Warning(std::string_view title, std::string_view text) {
    std::string line = Cp1252ToUtf8(title) + ": " + Cp1252ToUtf8(text);
    for (char& c : line) {
        if (c == '\r') {
            c = ' ';
        }
    }
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stderr);
}

std::string ErrorMessageText(std::string_view routine, std::string_view separator,
                             std::string_view description) {
    std::string text = "Error in ";
    text += routine;
    text += separator;
    text += "\r\n";
    text += description;
    return text;
}

} // namespace vexo
