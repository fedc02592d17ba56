// MTEXT entities and the control codes of TEXT and MTEXT: files written by ezdxf
// (tests/data/dxf/ezdxf/make_mtext.py writes them and what the import must make of them), and a
// table of the codes themselves.
#include <fstream>
#include <limits>
#include <sstream>

#include <gtest/gtest.h>

#include "core/common/cp1252.h"
#include "core/common/text.h"
#include "core/dxfimport/dxf_text_codes.h"
#include "core/dxfimport/mtext_entity.h"
#include "core/dxfimport/mtext_wrap.h"
#include "support/dxf_test_support.h"

namespace vexo::test {
namespace {

struct ExpectedText {
    std::string Kind;
    double X = 0;
    double Y = 0;
    double Height = 0;
    double Angle = 0;
    int Align = 0;
    int Mirror = 0; // 1: left to right
    int VSpacing = 0;
    std::string Text; // Windows-1252, CR LF between lines
};

std::vector<ExpectedText> ReadExpected(const std::string& path) {
    std::vector<ExpectedText> texts;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        ExpectedText t;
        if (!(fields >> t.Kind >> t.X >> t.Y >> t.Height >> t.Angle >> t.Align >> t.Mirror >>
              t.VSpacing)) {
            continue;
        }
        std::string rest;
        std::getline(fields >> std::ws, rest);
        t.Text = Utf8ToCp1252(ReplaceAll(rest, "\\n", "\r\n"));
        texts.push_back(t);
    }
    return texts;
}

class MTextCorpus : public testing::TestWithParam<const char*> {};

TEST_P(MTextCorpus, BecomesTextObjectsWithPlainText) {
    const std::string base = DataFile(std::string("dxf/ezdxf/") + GetParam());
    const std::vector<ExpectedText> expected = ReadExpected(base + ".expected");
    ASSERT_EQ(expected.size(), 11u);
    DxfRead read;
    ReadDxfFile(base + ".dxf", read);
    ASSERT_TRUE(read.Loaded);
    EXPECT_TRUE(read.Messages.Messages.empty());
    EXPECT_TRUE(read.Result.BackgroundDrawing.empty());
    ASSERT_EQ(read.Result.TextObjects.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TextObject& obj = read.Result.TextObjects[i];
        const ExpectedText& e = expected[i];
        SCOPED_TRACE(std::string(GetParam()) + " " + e.Kind + " #" + std::to_string(i));
        EXPECT_EQ(obj.Text, e.Text);
        EXPECT_DOUBLE_EQ(obj.XLocation, e.X);
        EXPECT_DOUBLE_EQ(obj.YLocation, e.Y);
        EXPECT_DOUBLE_EQ(obj.Height, e.Height);
        EXPECT_NEAR(obj.Angle, e.Angle, 1e-9);
        EXPECT_EQ(obj.Align, e.Align);
        EXPECT_EQ(static_cast<int>(obj.Mirror), e.Mirror);
        EXPECT_EQ(obj.Spacing, 50);
        EXPECT_EQ(obj.vSpacing, e.VSpacing);
        EXPECT_EQ(obj.Elements.size(), 1u); // the stand-in layout ran
    }
}

INSTANTIATE_TEST_SUITE_P(Files, MTextCorpus, testing::Values("mtext_r2000", "mtext_r2013"));

struct CodeCase {
    const char* Name;
    bool MText; // PlainMText, else DecodePercentCodes
    std::string In;
    std::string Out;
};

class TextCodes : public testing::TestWithParam<CodeCase> {};

TEST_P(TextCodes, BecomeTheirCharacters) {
    const CodeCase& c = GetParam();
    EXPECT_EQ(c.MText ? PlainMText(c.In) : DecodePercentCodes(c.In), c.Out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextCodes,
    testing::Values(
        CodeCase{"PercentSigns", false, "%%d%%C%%p%%%", "\xB0\xD8\xB1%"},
        CodeCase{"PercentToggles", false, "%%uA%%U %%oB%%k", "A B"},
        CodeCase{"PercentDecimalCode", false, "%%065%%256%%000", "A%%256%%000"},
        CodeCase{"PercentUnknownOrCut", false, "%%x %% 5%%", "%%x %% 5%%"},
        CodeCase{"PlainStaysByteForByte", false, "A\xE9 100% \\P{x}", "A\xE9 100% \\P{x}"},
        CodeCase{"Paragraphs", true, "a\\Pb\\P", "a\r\nb\r\n"},
        CodeCase{"Escapes", true, "\\\\ \\{ \\} a\\~b", "\\ { } a b"},
        CodeCase{"FormatsToSemicolon", true, "\\A1;\\pxi-3,l5;\\T1.1;\\Q15;\\W0.8;x", "x"},
        CodeCase{"UnterminatedFormat", true, "a\\fArial", "a"},
        CodeCase{"TrailingBackslash", true, "a\\", "a\\"},
        CodeCase{"Stacked", true, "\\S3^4; \\S5#8; \\S1\\/2;", "3/4 5/8 1/2"},
        CodeCase{"StackedUnterminated", true, "\\S1/2", "1/2"},
        CodeCase{"CodePoints", true, "\\U+00e9\\U+0152\\U+2603", "\xE9\x8C?"},
        CodeCase{"CodePointCut", true, "\\U+00", "U+00"},
        CodeCase{"DoubleByte", true, "a\\M+1815Fb", "a?b"},
        CodeCase{"Utf8IsRead", true, "\xC3\xA9\xE2\x82\xAC", "\xE9\x80"},
        CodeCase{"Cp1252IsKept", true, "\xE9t\xE9", "\xE9t\xE9"},
        CodeCase{"PercentInMText", true, "{\\H2;%%d}", "\xB0"}),
    [](const testing::TestParamInfo<CodeCase>& c) { return c.param.Name; });

TEST(MTextLineSpacing, FactorsMapOntoTheSliderAndStayInItsRange) {
    const struct {
        double Factor;
        std::int32_t Slider;
    } cases[] = {
        {1, 50},   // the usual distance is the default
        {0.5, 12}, // 12.5: a half to even
        {1.5, 88}, // 87.5
        {4, 100},  // beyond the slider
        {0.25, 0}, // below it
        {-3, 0},   // nonsense from a file
        {std::numeric_limits<double>::quiet_NaN(), 50},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(VSpacingOfFactor(c.Factor), c.Slider) << c.Factor;
    }
}

// Every character one unit wide, a space too.
std::vector<CharExtent> UnitWidths(std::string_view line) {
    std::vector<CharExtent> extents;
    for (std::size_t i = 0; i < line.size(); ++i) {
        extents.push_back({static_cast<double>(i), static_cast<double>(i + 1)});
    }
    return extents;
}

TEST(MTextWidth, LinesBreakAtTheLastSpaceThatKeepsThemWithinTheWidth) {
    const struct {
        const char* In;
        double Width;
        const char* Out;
    } cases[] = {
        {"One two three four", 7.5, "One two\r\nthree\r\nfour"},
        {"ab cd", 5, "ab cd"},                         // exactly the width fits
        {"Extraordinary a", 3, "Extraordinary\r\na"},  // a long word stands alone
        {"ab   cd", 3, "ab\r\ncd"},                    // the spaces at a break go
        {"  ab cd", 4, "  ab\r\ncd"},                  // leading ones stay
        {"ab cd\r\nef gh", 2, "ab\r\ncd\r\nef\r\ngh"}, // each line on its own
        {"", 1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WrapLines(c.In, c.Width, UnitWidths), c.Out) << c.In;
    }
    // A measure that does not fit the line keeps it whole.
    EXPECT_EQ(WrapLines("ab cd", 1, [](std::string_view) { return std::vector<CharExtent>(); }),
              "ab cd");
}

TEST(MTextAttachment, RowsAndColumnsMapToTheNineAlignments) {
    // attachment: 1 top left, 2 top centre, 3 top right, 4 middle left ... 9 bottom right
    const int expected[] = {1, 1, 4, 7, 2, 5, 8, 3, 6, 9, 1};
    for (int attachment = 0; attachment <= 10; ++attachment) {
        EXPECT_EQ(AlignOfAttachment(attachment), expected[attachment]) << attachment;
    }
}

} // namespace
} // namespace vexo::test
