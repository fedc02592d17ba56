// Stored numbers: the leading-number rule, and what an absent, empty or too large value reads as.
#include "core/settings/stored_number.h"

#include <gtest/gtest.h>

namespace vexo {
namespace {

struct StoredCase {
    const char* Stored; // nullptr: nothing stored
    std::optional<double> Missing;
    std::optional<double> Zero; // with EmptyStoredValue::Zero
};

TEST(ReadStoredNumber, EmptyValuesFollowTheRuleAndAbsentOrTooLargeOnesReadAsNothing) {
    for (const StoredCase& c :
         {StoredCase{nullptr, std::nullopt, std::nullopt}, StoredCase{"", std::nullopt, 0.0},
          StoredCase{"1e999", std::nullopt, std::nullopt}, StoredCase{" 2.5mm", 2.5, 2.5},
          StoredCase{"abc", 0.0, 0.0}, StoredCase{"-", 0.0, 0.0}, StoredCase{"-1", -1.0, -1.0}}) {
        MemorySettingsStore store;
        if (c.Stored != nullptr) {
            store.Write("S", "K", c.Stored);
        }
        const char* name = c.Stored != nullptr ? c.Stored : "(absent)";
        EXPECT_EQ(ReadStoredNumber(store, "S", "K"), c.Missing) << name;
        EXPECT_EQ(ReadStoredNumber(store, "S", "K", EmptyStoredValue::Zero), c.Zero) << name;
    }
}

} // namespace
} // namespace vexo
