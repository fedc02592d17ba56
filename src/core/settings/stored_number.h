// Reading a number from the settings store, the one way every reader of stored numbers uses.
#pragma once

#include <optional>
#include <string_view>

#include "core/settings/settings_store.h"

namespace vexo {

// How a value that is stored but empty reads.
enum class EmptyStoredValue {
    Missing, // as if nothing were stored
    Zero,    // as 0, like any text without a leading number
};

// The number stored at section/key by the leading-number rule ("2.5mm" is 2.5, "abc" is 0), or
// nothing when the key holds no value, or one too large for a double.
std::optional<double> ReadStoredNumber(const SettingsStore& store, std::string_view section,
                                       std::string_view key,
                                       EmptyStoredValue empty = EmptyStoredValue::Missing);

} // namespace vexo
