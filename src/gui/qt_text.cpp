#include "gui/qt_text.h"

#include <QFile>

#include "core/common/cp1252.h"

namespace vexo::gui {

QString FromCore(std::string_view bytes) {
    QString text = QString::fromStdString(Cp1252ToUtf8(bytes));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

std::string ToCore(const QString& text) {
    QString lines = text;
    // QTextDocument separates paragraphs by U+2029; plain text boxes hand out LF.
    lines.replace(QChar(QChar::ParagraphSeparator), QLatin1Char('\n'));
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return Utf8ToCp1252(lines.toStdString());
}

QString FromCorePath(const std::string& path) {
    return QFile::decodeName(QByteArray::fromStdString(path));
}

std::string ToCorePath(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

} // namespace vexo::gui
