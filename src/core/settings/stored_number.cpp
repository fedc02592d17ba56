#include "core/settings/stored_number.h"

#include <stdexcept>
#include <string>

#include "core/common/number_format.h"

namespace vexo {

std::optional<double> ReadStoredNumber(const SettingsStore& store, std::string_view section,
                                       std::string_view key, EmptyStoredValue empty) {
    const std::string text = store.Read(section, key, "");
    if (text.empty()) {
        // The store gives an absent key the default asked for, so a default that is not empty
        // tells an absent key from an empty value.
        const bool stored = store.Read(section, key, "-").empty();
        return stored && empty == EmptyStoredValue::Zero ? std::optional<double>(0) : std::nullopt;
    }
    try {
        return ParseNumber(text);
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

} // namespace vexo
