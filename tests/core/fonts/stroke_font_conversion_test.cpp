// Hershey and LibreCAD fonts converted into CHR fonts, loaded back and laid out.
#include "core/fonts/stroke_font_conversion.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

#include "core/common/paths.h"
#include "core/common/text_file.h"
#include "core/fonts/lff_font.h"
#include "core/geometry/geometry_ops.h"
#include "core/layout/text_layout.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

using test::TempDir;

// The converted font loaded and one text laid out in it at 21 units, so coordinates are font
// units.
struct LaidOut {
    StrokeFont Font;
    GeometryList Elements;
};

LaidOut ConvertAndLayOut(const TempDir& dir, const std::string& source, const std::string& text) {
    const std::string chr = dir.File("out.chr");
    EXPECT_TRUE(ConvertStrokeFont(source, chr).Ok());
    LaidOut result;
    EXPECT_TRUE(LoadFont(result.Font, chr).Ok());
    result.Font.Path = chr;
    RecordingMessageSink messages;
    TextLayout layout(result.Font, messages);
    TextObject obj;
    obj.Text = text;
    obj.Font = chr;
    obj.Height = 21;
    EXPECT_TRUE(layout.BuildTextGeometry(obj));
    EXPECT_TRUE(messages.Messages.empty());
    result.Elements = layout.WorkGeometry();
    return result;
}

double Height(const GeometryList& elements) {
    Point3 min;
    Point3 max;
    GeometryExtents(elements, min, max);
    return max.Y - min.Y;
}

// The build converts the shipped default font from the same Hershey file with the same writer
// at the same size, so the conversion must give its character lines of 32-126 exactly (the
// build adds the accented letters after them).
TEST(StrokeFontConversion, HersheyFontGivesTheShippedFontsCharacters) {
    TempDir dir;
    const std::string source = std::string(VEXO_HERSHEY_DIR) + "/futural.jhf";
    const LaidOut out = ConvertAndLayOut(dir, source, "AW");
    EXPECT_DOUBLE_EQ(Height({out.Elements.begin(), out.Elements.begin() + 3}), 21); // the A

    const auto converted = ReadAllLines(dir.File("out.chr"));
    const auto shipped = ReadAllLines(JoinPath(test::BuildProgramFolder(), "default.chr"));
    ASSERT_TRUE(converted && shipped);
    std::vector<std::string> shippedChars;
    for (const std::string& line : *shipped) {
        if (line.starts_with("NCHR_")) {
            shippedChars.push_back(line);
        }
    }
    ASSERT_EQ(converted->size(), 95u); // codes 32 to 126
    ASSERT_GT(shippedChars.size(), 95u);
    EXPECT_TRUE(std::equal(converted->begin(), converted->end(), shippedChars.begin()));
}

// The hand-written LFF font: A 9 units tall becomes 21, so everything grows by 21/9; "f" has a
// quarter arc, "Á" copies the A and adds an accent, "€" maps to Windows-1252 code 80 and the CJK
// glyph has no Windows-1252 code at all.
TEST(StrokeFontConversion, LibreCadFontScaledWithArcsReferencesAndWindows1252Codes) {
    TempDir dir;
    const LaidOut out = ConvertAndLayOut(dir, test::DataFile("fonts/handmade.lff"), "A f\xC1\x80");
    const double s = 21.0 / 9;

    const GeometryList& e = out.Elements; // A 0-2, f 3-6, Á 7-10, € 11-12
    ASSERT_EQ(e.size(), 3u + 4u + 4u + 2u);
    EXPECT_DOUBLE_EQ(Height({e.begin(), e.begin() + 3}), 21);
    // A is 6 wide plus 3 of letter spacing: 21 units; the space is the word spacing, 6.75:
    // 15.75, kept as 16 (whole units). "f" starts after both.
    const double m = 50 / 55.55555 + 0.1; // neutral character spacing
    EXPECT_NEAR(e[3].StartPt.X, (21 + 16) * m + 1 * s, 1e-3);
    const GeoElement& hook = e[4]; // (1, 7.5) to (2.5, 9) clockwise around (2.5, 7.5)
    EXPECT_EQ(hook.Kind, ElementKind::ArcCW);
    EXPECT_NEAR(hook.CenterPt.X - hook.StartPt.X, 1.5 * s, 1e-3);
    EXPECT_NEAR(hook.CenterPt.Y, 7.5 * s, 1e-3);
    EXPECT_NEAR(Distance(hook.CenterPt, hook.EndPt), 1.5 * s, 1e-3);
    // "Á": its own accent from (2, 10) to (4, 11), then the strokes of the A it refers to.
    EXPECT_EQ(e[8].EndPt.Y - e[8].StartPt.Y, e[0].EndPt.Y - e[0].StartPt.Y);
    EXPECT_NEAR(e[7].StartPt.X - e[8].StartPt.X, 2 * s, 1e-3);
    EXPECT_NEAR(e[7].EndPt.Y, 11 * s, 1e-3);
    EXPECT_FALSE(out.Font.Definitions[0x80].empty());
    for (int code = 0; code < 256; ++code) {
        const bool expected =
            code == ' ' || code == 'A' || code == 'f' || code == 0xC1 || code == 0x80;
        EXPECT_EQ(!out.Font.Definitions[static_cast<std::size_t>(code)].empty(), expected) << code;
    }
}

struct FaultCase {
    const char* Name;
    StrokeFontFormat Format;
    std::string_view Text;
    const char* Description; // empty: converts
};

class StrokeFontFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(StrokeFontFaults, MalformedFontsAreRefusedWithTheLine) {
    const Result<std::string> chr = StrokeFontToChr(GetParam().Text, GetParam().Format);
    if (*GetParam().Description == '\0') {
        EXPECT_TRUE(chr.Ok()) << chr.Error().Description();
    } else {
        ASSERT_FALSE(chr.Ok());
        EXPECT_EQ(chr.Error().Description(), GetParam().Description);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, StrokeFontFaults,
    testing::Values(FaultCase{"LffBadHeader", StrokeFontFormat::LibreCad, "[00G1] A\n0,0;1,1\n",
                              "Invalid glyph header in line 1"},
                    FaultCase{"LffStrokesOutsideGlyph", StrokeFontFormat::LibreCad,
                              "# c\n\n0,0;1,1\n", "Strokes outside a glyph in line 3"},
                    FaultCase{"LffVertexWithoutY", StrokeFontFormat::LibreCad, "[0041] A\n0,0;1\n",
                              "Invalid vertex in line 2"},
                    FaultCase{"LffHugeCoordinate", StrokeFontFormat::LibreCad,
                              "[0041] A\n0,0;1e300,1\n", "Invalid vertex in line 2"},
                    FaultCase{"LffBadReference", StrokeFontFormat::LibreCad, "[0041] A\nCXYZ\n",
                              "Invalid glyph reference in line 2"},
                    FaultCase{"LffNothingUsable", StrokeFontFormat::LibreCad, "[4E00] x\n0,0;1,1\n",
                              "the font defines no character"},
                    // Glyphs that copy each other in a circle are dropped, not followed for ever.
                    FaultCase{"LffReferenceCycle", StrokeFontFormat::LibreCad,
                              "[0041] A\n0,0;1,9\n\n[0042] B\nC0043\n\n[0043] C\nC0042\n", ""},
                    FaultCase{"HersheyCutShort", StrokeFontFormat::Hershey,
                              "    1  9MWRMNV RRMVV\n", "Glyph record cut short in line 1"},
                    FaultCase{"Empty", StrokeFontFormat::Hershey, "",
                              "the font defines no character"}),
    [](const testing::TestParamInfo<FaultCase>& c) { return c.param.Name; });

TEST(StrokeFontConversion, ReferenceCyclesResolveToNothing) {
    const LffFont font = ParseLffFont("[0042] B\nC0043\n\n[0043] C\nC0042\n\n[0044] D\nC0041\n");
    ASSERT_TRUE(font.Stopped.Ok());
    EXPECT_FALSE(ResolveLffGlyph(font, 0x42));
    EXPECT_FALSE(ResolveLffGlyph(font, 0x44)); // refers to a glyph the font lacks
}

TEST(StrokeFontConversion, FailuresNameTheirFileAndLeaveTheOutputAlone) {
    TempDir dir;
    const std::string out = dir.Write("out.chr", "old");
    const std::string ttf = dir.Write("font.ttf", "x");
    const std::string bad = dir.Write("bad.lff", "[zz]\n");
    EXPECT_EQ(ConvertStrokeFont(ttf, out).Kind(), StatusKind::Unsupported);
    EXPECT_EQ(ConvertStrokeFont(dir.File("none.jhf"), out).Kind(), StatusKind::NotFound);
    const Status malformed = ConvertStrokeFont(bad, out);
    EXPECT_EQ(malformed.Kind(), StatusKind::Input);
    EXPECT_EQ(malformed.File(), bad);
    EXPECT_EQ(test::ReadBytes(out), "old");
    EXPECT_EQ(
        ConvertStrokeFont(test::DataFile("fonts/handmade.lff"), dir.File("no/such/x.chr")).Kind(),
        StatusKind::Output);
}

} // namespace
} // namespace vexo
