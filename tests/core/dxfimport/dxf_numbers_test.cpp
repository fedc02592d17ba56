// The fast number path of the DXF reader must read every value exactly as the program's
// leading-number rule does.
#include <cstring>
#include <stdexcept>

#include <gtest/gtest.h>

#include "core/common/number_format.h"
#include "core/dxfimport/dxf_numbers.h"

namespace vexo {
namespace {

bool SameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(DxfNumbers, AgreeWithTheLeadingNumberRule) {
    for (const char* text : {"12.5",
                             "-0.000001",
                             "-0",
                             "0001",
                             "-.5",
                             ".5",
                             "5.",
                             ".",
                             "-",
                             "",
                             "1234567890123456789",
                             "3.14159265358979323846264338327950288",
                             "0.1000000000000000055511151231257827",
                             "1e5",
                             "1E-3",
                             "2.5D2",
                             "&H10",
                             "&HFFFF",
                             "12a",
                             "12 5",
                             "NaN",
                             "inf",
                             "+7",
                             "--1",
                             "9007199254740993",
                             "123456.654321"}) {
        EXPECT_TRUE(SameBits(DxfNumber(text), ParseNumber(text))) << text;
    }
    EXPECT_THROW(DxfNumber("1e400"), std::overflow_error);
}

TEST(DxfNumbers, IntegersRoundHalfToEvenAndOverflow) {
    for (const char* text : {"0", "10", "-230", "2.5", "3.5", "-2.5", "999999999", "1e3", " 7"}) {
        EXPECT_EQ(DxfInteger(text), ToInt32(ParseNumber(text))) << text;
    }
    EXPECT_THROW(DxfInteger("99999999999"), std::overflow_error);
    EXPECT_TRUE(EqualsUpper("EndSec", "ENDSEC"));
    EXPECT_FALSE(EqualsUpper("ENDSEC ", "ENDSEC"));
}

} // namespace
} // namespace vexo
