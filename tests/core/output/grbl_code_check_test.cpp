// Header, footer and cutting-code lines read as GRBL 1.1 reads them: a table of lines with the
// verdict and the reason's key words (the interop corpus puts the same kinds of line through
// GRBL's own parser).
#include "core/output/grbl_code_check.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

#include "core/common/number_format.h"

namespace vexo {
namespace {

struct CodeCase {
    const char* Code;
    const char* Reason; // a part of the reason; nullptr: accepted
    int Line = 1;
    GrblCodeOptions Options = {};
};

void PrintTo(const CodeCase& c, std::ostream* os) {
    *os << '"' << c.Code << '"';
}

class GrblCode : public testing::TestWithParam<CodeCase> {};

TEST_P(GrblCode, RefusesWhatGrblRefusesWithTheLineAndWhy) {
    const CodeCase& c = GetParam();
    GrblCodeState state;
    const auto fault = CheckGrblCode(c.Code, c.Options, state);
    if (c.Reason == nullptr) {
        EXPECT_FALSE(fault) << fault->Reason;
        return;
    }
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->Line, c.Line);
    EXPECT_NE(fault->Reason.find(c.Reason), std::string::npos) << fault->Reason;
}

constexpr GrblCodeOptions Laser{true, false};
constexpr GrblCodeOptions RunsOn{false, true};

INSTANTIATE_TEST_SUITE_P(
    Lines, GrblCode,
    testing::Values(
        // What GRBL takes: modes, spindle, comments, blanks and case, offsets, dwell, moves with
        // their mode and feed given.
        CodeCase{"G21 G90 G17 G94 G40 G49 G80 G54\r\nM3 S12000\r\n", nullptr},
        CodeCase{"g20 g91.1 (inch) ; the rest\r\n\r\n/G0 X0\r\n", nullptr},
        CodeCase{"G4 P0.5\r\nG92 X0 Y0\r\nG10 L20 P1 X0\r\nG10 L2 Y0\r\nG28\r\nG28.1\r\nT1\r\n"
                 "N9999999 M8\r\n",
                 nullptr},
        CodeCase{"F100\r\nG1 X1 Y1\r\nX2\r\n", nullptr},
        CodeCase{"G43.1 Z-1.5\r\nG53 G0 Z0\r\n", nullptr},
        // GRBL's own refusals.
        CodeCase{"G21\r\n%\r\n", "no \"%\" program marker", 2},
        CodeCase{"G90.1", "no absolute arc centres (G90.1)"},
        CodeCase{"G41 D1", "no cutter compensation (G41)"},
        CodeCase{"G43 H1", "tool table offsets"}, CodeCase{"G64 P0.01", "path blending"},
        CodeCase{"G83 X0 Y0 Z-1 R1 Q1", "canned cycles (G83)"},
        CodeCase{"T2 M6", "no tool change (M6)"}, CodeCase{"M7", "no mist coolant"},
        CodeCase{"G93", "Inverse time"}, CodeCase{"#1 = 5", "no parameters or expressions"},
        CodeCase{"G0 X1.5E3", "exponent"}, CodeCase{"G0 X", "no number after it"},
        CodeCase{"G0 X1 G1 Y1", "two commands that both use the axis words"},
        CodeCase{"G20 G21", "one word of a modal group"},
        CodeCase{"G92 X0 G0 Y0", "two commands that both use the axis words"},
        CodeCase{"G0 X1 X2", "stands twice"}, CodeCase{"S-100", "negative S"},
        CodeCase{"T256", "tool numbers up to 255"},
        CodeCase{"N10000000 G0", "line numbers up to 9999999"},
        CodeCase{"G1 X10", "needs a feed rate"}, CodeCase{"F0\r\nG1 X10", "needs a feed rate", 2},
        CodeCase{"G4", "needs a P word"}, CodeCase{"G10 X0", "needs an L word"},
        CodeCase{"G10 P1 X0", "L2 or L20 only"}, CodeCase{"G10 L3 P1 X0", "L2 or L20 only"},
        CodeCase{"G10 L2 P7 X0", "P0 to P6"}, CodeCase{"G92", "G92 needs axis words"},
        CodeCase{"G53 X0", "G53 needs G0 or G1"}, CodeCase{"G43.1 X1", "takes a Z word"},
        CodeCase{"G80 X1", "With G80 in force"}, CodeCase{"G0 I1", "\"I\" is not used"},
        CodeCase{"G59.1", "no G59.1"}, CodeCase{"M2.5", "no M2.5"},
        CodeCase{"G0 X1 (a long comment does not count)                                           "
                 "    ",
                 nullptr},
        CodeCase{"G0X11111111111111111111111111111111111111111111111111111111111111111111111111111",
                 "at most 79 characters"},
        // What GRBL would act on wrongly, and what cannot be checked before the job runs.
        CodeCase{"M3 (ready!)", "feed hold"}, CodeCase{"(caf\xe9)", "real-time command"},
        CodeCase{"$H", "system commands"}, CodeCase{"G2 X1 Y1 I1", "An arc here"},
        CodeCase{"G38.2 Z-5 F50", "Probing"}, CodeCase{"X0 Y0", "whatever mode"},
        // The laser profile switches the laser and has no Z.
        CodeCase{"G0 Z5", "moves no Z axis", 1, Laser},
        CodeCase{"M4 S500", "switches the laser on itself", 1, Laser},
        CodeCase{"M5\r\nG0 X0 Y0\r\n", nullptr, 1, Laser},
        // A code without a final line break runs on into the next move line of the body.
        CodeCase{"M3 S1000", nullptr, 1, RunsOn},
        CodeCase{"M3\r\nG1 Z-1 F50", "no line break at its end", 2, RunsOn},
        CodeCase{"M3 F100", "\"F\" twice", 1, RunsOn},
        CodeCase{"G1 Z-1 F50\r\n", nullptr, 1, RunsOn}),
    [](const auto& param) { return "Case" + FormatInteger(static_cast<long long>(param.index)); });

TEST(GrblCode, ModesCarryFromOneCodeToTheNextAndTheUnitsOfTheHeaderAreKnown) {
    GrblCodeState state;
    EXPECT_FALSE(CheckGrblCode("G20\r\nG1 F100\r\n", {}, state));
    EXPECT_EQ(state.Inches, true);
    EXPECT_EQ(state.Feed, 100);
    EXPECT_FALSE(CheckGrblCode("X1 Y1\r\n", {}, state)); // G1 in force now
    EXPECT_EQ(GrblUnitsAfter("G21\r\n").Inches, false);
    EXPECT_EQ(GrblUnitsAfter("G21\r\n").Millimetres, true);
    EXPECT_EQ(GrblUnitsAfter("G21 (mm)\r\nG20\r\n").Millimetres, false);
    const GrblUnits unknown = GrblUnitsAfter("M3 S1000\r\n");
    EXPECT_TRUE(unknown.Millimetres && unknown.Inches);
}

} // namespace
} // namespace vexo
