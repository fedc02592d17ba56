// Scale, width and extraction rules on a font made up in memory.
#include "core/truetype/glyph_extractor.h"
#include "core/truetype/truetype_conversion.h"

#include <gtest/gtest.h>
#include <map>

namespace vexo {
namespace {

class FakeGlyphs final : public GlyphOutlineService {
public:
    std::optional<GlyphOutline> ReadGlyph(int code) override {
        auto it = Glyphs.find(code);
        if (it == Glyphs.end()) {
            return std::nullopt;
        }
        return it->second;
    }
    std::map<int, GlyphOutline> Glyphs;
};

// A filled box 10 units wide with the given height and advance.
GlyphOutline Box(std::int32_t height, float advance) {
    GlyphOutline g;
    g.Height = height;
    g.AdvanceX = advance;
    g.Polygons.push_back(
        {{0, 0},
         {{OutlineRecordType::Line,
           {{0, static_cast<double>(height)}, {10, static_cast<double>(height)}, {10, 0}}}}});
    return g;
}

GlyphOutline Empty(float advance) {
    GlyphOutline g;
    g.AdvanceX = advance;
    return g;
}

struct WidthCase {
    float Advance;
    double Width;
};

class WidthRuleTest : public testing::TestWithParam<WidthCase> {};

// A is 1400 units tall, so the scale is 21 / 1400 = 0.015; the width is the advance times the
// scale, rounded half to even, plus one.
TEST_P(WidthRuleTest, ScalesTheAdvanceRoundsHalfToEvenAndAddsOne) {
    FakeGlyphs font;
    font.Glyphs[65] = Box(1400, 1000);
    font.Glyphs[66] = Box(700, GetParam().Advance);
    GlyphExtractor extractor(font);
    ASSERT_DOUBLE_EQ(extractor.MeasureGlyphScale().Value(), 0.015);
    Result<ExtractedCharacter> ch = extractor.ExtractCharacter(66);
    ASSERT_TRUE(ch.Ok());
    EXPECT_EQ(ch.Value().Advance, GetParam().Width);
}

INSTANTIATE_TEST_SUITE_P(Cases, WidthRuleTest,
                         testing::Values(WidthCase{1000, 16}, // 15, plus one
                                         WidthCase{1100, 17}, // 16.5 goes to 16
                                         WidthCase{100, 3},   // 1.5 goes to 2
                                         WidthCase{0, 1}));

TEST(MeasureGlyphScale, FallsBackToOneWithoutAUsableCapitalA) {
    FakeGlyphs font;
    GlyphExtractor missing(font);
    EXPECT_EQ(missing.MeasureGlyphScale().Value(), 1);
    font.Glyphs[65] = Empty(500);
    GlyphExtractor flat(font);
    EXPECT_EQ(flat.MeasureGlyphScale().Value(), 1);
}

TEST(ExtractCharacter, ScalesLinesAndGivesTheSpaceAWidthButNoLines) {
    FakeGlyphs font;
    font.Glyphs[65] = Box(1400, 1000);
    font.Glyphs[32] = Box(1400, 500); // even a space with an outline draws nothing
    font.Glyphs[200] = Box(1400, 500);
    GlyphExtractor extractor(font);
    ASSERT_TRUE(extractor.MeasureGlyphScale().Ok());

    ExtractedCharacter a = extractor.ExtractCharacter(65).Value();
    ASSERT_EQ(a.Lines.size(), 4u);
    EXPECT_EQ(a.Lines[1].StartPt, (Point3{0, 21, 0}));
    EXPECT_EQ(a.Lines[3].EndPt, (Point3{0, 0, 0}));

    ExtractedCharacter space = extractor.ExtractCharacter(32).Value();
    EXPECT_TRUE(space.Lines.empty());
    EXPECT_EQ(space.Advance, 9); // 7.5 goes to 8, plus one

    // Codes beyond ASCII are characters like any other; codes outside 1-255 give nothing at all.
    EXPECT_EQ(extractor.ExtractCharacter(200).Value().Lines.size(), 4u);
    EXPECT_EQ(extractor.ExtractCharacter(0).Value().Advance, 0);
    EXPECT_FALSE(extractor.ExtractCharacter(256).Value().Found);
}

TEST(ExtractConvertedChars, SpaceTakesItsOwnAdvanceAndGlyphlessCharactersKeepZero) {
    FakeGlyphs font;
    font.Glyphs[65] = Box(1400, 1000);
    font.Glyphs[32] = Empty(400);
    font.Glyphs[66] = Empty(800); // a glyph without contours
    Result<ConvertedChars> chars = ExtractConvertedChars(font);
    ASSERT_TRUE(chars.Ok());
    EXPECT_EQ(chars.Value()[65].Width, 16);
    EXPECT_EQ(chars.Value()[32].Width, 7); // 400 * 0.015 = 6, plus one
    EXPECT_TRUE(chars.Value()[32].Lines.empty());
    EXPECT_EQ(chars.Value()[66].Width, 0);
    EXPECT_EQ(chars.Value()[67].Width, 0); // missing from the font

    const std::string chr = ConvertedCharsToChr(chars.Value());
    EXPECT_TRUE(chr.starts_with("NCHR_20 7.000;\r\nNCHR_21 0.000;\r\n"));
    EXPECT_NE(chr.find("\r\nNCHR_41 16.000; S0,0 L0,21 L0.15,21 L0.15,0 L0,0\r\n"),
              std::string::npos);
    // Nothing beyond 127 in this font, so nothing is written after it.
    EXPECT_TRUE(chr.ends_with("\r\nNCHR_7E 0.000;\r\nNCHR_7F 0.000;\r\n"));
}

TEST(ExtractConvertedChars, SpaceTakesTheWidthOfAByTheOldRuleOrWhenTheFontHasNone) {
    FakeGlyphs font;
    font.Glyphs[65] = Box(1400, 1000);
    EXPECT_EQ(ExtractConvertedChars(font).Value()[32].Width, 16); // no space in the font
    font.Glyphs[32] = Empty(400);
    EXPECT_EQ(ExtractConvertedChars(font, SpaceWidthRule::WidthOfA).Value()[32].Width, 16);
}

TEST(ExtractConvertedChars, BeyondAsciiWritesWhatTheFontHasInCodeOrder) {
    FakeGlyphs font;
    font.Glyphs[65] = Box(1400, 1000);
    font.Glyphs[0xE9] = Box(1400, 1000); // é
    font.Glyphs[0xA0] = Empty(400);      // the no-break space: a width, no lines
    font.Glyphs[0x81] = Box(1400, 1000); // undefined in Windows-1252: never a character
    const std::string chr = ConvertedCharsToChr(ExtractConvertedChars(font).Value());
    EXPECT_TRUE(chr.ends_with("\r\nNCHR_7F 0.000;\r\nNCHR_A0 7.000;\r\n"
                              "NCHR_E9 16.000; S0,0 L0,21 L0.15,21 L0.15,0 L0,0\r\n"))
        << chr.substr(chr.size() - 120);
}

TEST(ExtractConvertedChars, StopsAtTheFirstCubicGlyph) {
    FakeGlyphs font;
    font.Glyphs[65] = Box(1400, 1000);
    font.Glyphs[36] = Box(1400, 1000);
    font.Glyphs[36].Polygons[0].Records.push_back({OutlineRecordType::Cubic, {{5, 5}, {0, 5}}});
    Result<ConvertedChars> chars = ExtractConvertedChars(font);
    ASSERT_FALSE(chars.Ok());
    EXPECT_EQ(chars.Error().Code(), ErrorUnsupportedFontStyle);
}

} // namespace
} // namespace vexo
