#include "platform/qt_settings_store.h"

#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include "core/common/app_info.h"
#include "core/common/cp1252.h"

namespace vexo {
namespace {

// Core text is Windows-1252 bytes; the INI file holds UTF-8.
QString ToQString(std::string_view bytes) {
    return QString::fromUtf8(Cp1252ToUtf8(bytes));
}

std::string FromQString(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return Utf8ToCp1252(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString KeyPath(std::string_view section, std::string_view key) {
    return ToQString(section) + QLatin1Char('/') + ToQString(key);
}

} // namespace

QtSettingsStore::QtSettingsStore() : QtSettingsStore(DefaultPath()) {}

QtSettingsStore::QtSettingsStore(const std::string& iniPath)
    : settings_(std::make_unique<QSettings>(QString::fromUtf8(iniPath), QSettings::IniFormat)) {}

QtSettingsStore::~QtSettingsStore() = default;

std::string QtSettingsStore::DefaultPath() {
    // Asked each time rather than through QSettings' own per-process cache, so that a changed
    // XDG_CONFIG_HOME (tests) takes effect.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    const QString path = folder + QStringLiteral("/Vexograph/") +
                         QString::fromUtf8(SettingsName()) + QStringLiteral(".ini");
    return path.toStdString(); // UTF-8
}

std::string QtSettingsStore::Read(std::string_view section, std::string_view key,
                                  std::string_view defaultValue) const {
    const QVariant value = settings_->value(KeyPath(section, key));
    if (!value.isValid()) {
        return std::string(defaultValue);
    }
    // A hand-edited value with unquoted commas reads back as a list: keep it as the text it was.
    if (value.typeId() == QMetaType::QStringList) {
        return FromQString(value.toStringList().join(QLatin1Char(',')));
    }
    return FromQString(value.toString());
}

void QtSettingsStore::Write(std::string_view section, std::string_view key,
                            std::string_view value) {
    settings_->setValue(KeyPath(section, key), ToQString(value));
}

void QtSettingsStore::DeleteSection(std::string_view section) {
    settings_->remove(ToQString(section));
}

bool QtSettingsStore::Sync() {
    settings_->sync();
    return settings_->status() == QSettings::NoError;
}

} // namespace vexo
