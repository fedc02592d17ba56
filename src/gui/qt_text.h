// The one crossing between Qt's text and the core's: core text is Windows-1252 bytes with CR LF
// line breaks, Qt's is Unicode with LF; paths are file-system bytes on both sides.
#pragma once

#include <string>
#include <string_view>

#include <QString>

namespace vexo::gui {

// Windows-1252 bytes (CR LF, or a lone CR or LF) to a QString with LF line breaks.
QString FromCore(std::string_view bytes);

// A QString to Windows-1252 bytes with CR LF line breaks. Characters that Windows-1252 cannot
// hold become "?": callers that take user input refuse those first (FirstRefusedCharacter).
std::string ToCore(const QString& text);

QString FromCorePath(const std::string& path);
std::string ToCorePath(const QString& path);

} // namespace vexo::gui
