// Conversion of installed fonts: DejaVu Sans and Liberation Serif (TrueType outlines) and
// Cantarell (CFF outlines), Debian packages the build installs, found by face name through
// fontconfig.
#include "core/truetype/truetype_conversion.h"

#include <gtest/gtest.h>
#include <ostream>

#include <algorithm>
#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include "core/common/number_format.h"
#include "core/common/paths.h"
#include "core/common/text_file.h"
#include "core/fonts/stroke_font.h"
#include "core/geometry/geometry_ops.h"
#include "core/layout/text_layout.h"
#include "core/truetype/freetype_glyph_source.h"
#include "core/truetype/glyph_extractor.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

std::unique_ptr<FreeTypeGlyphSource> OpenFace(const FontChoice& choice) {
    Result<ResolvedFont> font = ResolveFont(choice);
    EXPECT_TRUE(font.Ok()) << TrueTypeErrorMessage(font.Error());
    auto source = FreeTypeGlyphSource::Open(font.Value());
    EXPECT_TRUE(source.Ok());
    return std::move(source.Value());
}

const FontChoice DejaVuSans{"DejaVu Sans", "", false, false};

const FontChoice LiberationSerif{"Liberation Serif", "", false, false};

std::string Hex(int code) {
    const char* digits = "0123456789ABCDEF";
    return {digits[code / 16], digits[code % 16]};
}

TEST(ConvertTrueTypeFont, DejaVuSansGivesCodes32To127ThenTheWindows1252CharactersItHas) {
    test::TempDir dir;
    const std::string out = dir.File("dejavu.chr");
    ASSERT_TRUE(ConvertTrueTypeFont(DejaVuSans, out).Ok());

    const std::string bytes = test::ReadBytes(out);
    std::vector<std::string> lines = ReadAllLines(out).value();
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), static_cast<long>(lines.size()));
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), static_cast<long>(lines.size()));
    ASSERT_GT(lines.size(), 96u);
    for (int code = 32; code <= 127; ++code) {
        EXPECT_TRUE(
            lines[static_cast<std::size_t>(code - 32)].starts_with("NCHR_" + Hex(code) + " "))
            << code;
    }
    // The capital A of DejaVu Sans is 1493 units tall and advances 1401: 19.706 gives 20 + 1.
    EXPECT_TRUE(lines[65 - 32].starts_with("NCHR_41 21.000; S"));
    // The space advances 651 units: 9.157 gives 9 + 1, and it has no strokes.
    EXPECT_EQ(lines[0], "NCHR_20 10.000;");
    EXPECT_EQ(lines[127 - 32], "NCHR_7F 0.000;");

    // Beyond 127, ascending, the characters the font has: letters with their outlines, the
    // no-break space with a width alone; never the five codes Windows-1252 leaves undefined.
    std::vector<int> codes;
    for (std::size_t i = 96; i < lines.size(); ++i) {
        codes.push_back(static_cast<int>(ParseNumber("&H" + lines[i].substr(5, 2))));
    }
    EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end()));
    EXPECT_EQ(codes.front(), 0x80); // the euro sign
    for (int undefined : {0x81, 0x8D, 0x8F, 0x90, 0x9D}) {
        EXPECT_EQ(std::count(codes.begin(), codes.end(), undefined), 0) << undefined;
    }
    EXPECT_EQ(codes.size(), 256u - 128u - 5u); // DejaVu Sans has every one of them
    StrokeFont font;
    ASSERT_TRUE(LoadFont(font, out).Ok());
    EXPECT_EQ(font.Definitions[0xA0], " 10.000;");
    for (std::size_t letter : {0xE9, 0xFC, 0xDF, 0xC5, 0x8A, 0x9C}) { // é ü ß Å Š œ
        EXPECT_NE(font.Definitions[letter].find(" S"), std::string::npos) << letter;
    }
}

// The lines of 32-127 are those earlier versions wrote (the golden file comes from one); only the
// space's width differs, and the old rule gives it back.
TEST(ConvertTrueTypeFont, LinesOf32To127StayAsEarlierVersionsWroteThem) {
    test::TempDir dir;
    const std::vector<std::string> golden =
        ReadAllLines(test::DataFile("fonts/dejavu_sans_32_127.chr")).value();
    ASSERT_EQ(golden.size(), 96u);
    ASSERT_EQ(golden[0], "NCHR_20 21.000;");

    const std::string out = dir.File("font_space.chr");
    ASSERT_TRUE(ConvertTrueTypeFont(DejaVuSans, out).Ok());
    std::vector<std::string> lines = ReadAllLines(out).value();
    EXPECT_EQ(lines[0], "NCHR_20 10.000;");
    EXPECT_TRUE(std::equal(golden.begin() + 1, golden.end(), lines.begin() + 1));

    const std::string oldRule = dir.File("old_rule.chr");
    ASSERT_TRUE(ConvertTrueTypeFont(DejaVuSans, oldRule, SpaceWidthRule::WidthOfA).Ok());
    const std::string bytes = test::ReadBytes(oldRule);
    const std::string goldenBytes = test::ReadBytes(test::DataFile("fonts/dejavu_sans_32_127.chr"));
    EXPECT_EQ(bytes.substr(0, goldenBytes.size()), goldenBytes);
    EXPECT_GT(bytes.size(), goldenBytes.size());
}

// The space's width checked against FreeType's own metrics, read here without the conversion:
// the unhinted advance of the space times 21 over the height of the capital A's outline box,
// rounded half to even, plus one, as every letter's width is made.
TEST(ConvertTrueTypeFont, SpaceTakesTheFontsOwnAdvanceScaledLikeTheLetters) {
    for (const FontChoice& choice : {DejaVuSans, LiberationSerif}) {
        SCOPED_TRACE(choice.FaceName);
        const std::string file = ResolveFont(choice).Value().FilePath;
        FT_Library library = nullptr;
        ASSERT_EQ(FT_Init_FreeType(&library), 0);
        FT_Face face = nullptr;
        ASSERT_EQ(FT_New_Face(library, file.c_str(), 0, &face), 0);
        const auto load = [face](FT_ULong c) {
            EXPECT_EQ(FT_Load_Glyph(face, FT_Get_Char_Index(face, c),
                                    FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING),
                      0);
        };
        load('A');
        FT_BBox box{};
        FT_Outline_Get_BBox(&face->glyph->outline, &box);
        const double scale = 21.0 / static_cast<double>(box.yMax - box.yMin);
        load(' ');
        const double advance = static_cast<double>(face->glyph->metrics.horiAdvance) * scale;
        FT_Done_Face(face);
        FT_Done_FreeType(library);

        test::TempDir dir;
        const std::string out = dir.File("font.chr");
        ASSERT_TRUE(ConvertTrueTypeFont(choice, out).Ok());
        const std::string expected =
            "NCHR_20 " + FormatNumber(std::nearbyint(advance) + 1, "##0.000") + ";";
        EXPECT_EQ(ReadAllLines(out).value()[0], expected) << "advance " << advance;
        // Far narrower than the capital A, whose width the space used to take.
        EXPECT_LT(std::nearbyint(advance) + 1, 0.6 * 21);
    }
}

double MinX(const GeometryList& lines) {
    Point3 min;
    Point3 max;
    GeometryExtents(lines, min, max);
    return min.X;
}

double MaxX(const GeometryList& lines) {
    Point3 min;
    Point3 max;
    GeometryExtents(lines, min, max);
    return max.X;
}

TEST(ConvertTrueTypeFont, ConvertedFontLaysOutTextWithItsAdvances) {
    test::TempDir dir;
    const std::string out = dir.File("dejavu.chr");
    RecordingMessageSink messages;
    ASSERT_TRUE(ConvertTrueTypeFont(DejaVuSans, out).Ok());
    auto source = OpenFace(DejaVuSans);
    ConvertedChars chars = ExtractConvertedChars(*source).Value();

    StrokeFont font;
    TextLayout layout(font, messages);
    TextObject text;
    text.Font = out;
    text.Text = "HELLO";
    text.Height = 42; // twice the font's own units
    text.Align = 6;   // bottom centre: the layout shifts the text left by half its width
    ASSERT_TRUE(layout.BuildTextGeometry(text));
    EXPECT_TRUE(messages.Messages.empty());

    // The spacing slider's neutral factor is not exactly 1.
    const double m = 50 / 55.55555 + 0.1;
    const double advancesBeforeO = chars['H'].Width + chars['E'].Width + 2.0 * chars['L'].Width;
    const double width = 2 * (m * advancesBeforeO + chars['O'].Width);
    EXPECT_NEAR(MinX(layout.WorkGeometry()), 2 * MinX(chars['H'].Lines) - width / 2, 1e-3);
    EXPECT_NEAR(MaxX(layout.WorkGeometry()),
                2 * (m * advancesBeforeO + MaxX(chars['O'].Lines)) - width / 2, 1e-3);
}

TEST(ExtractCharacter, DejaVuSansCapitalAIsTwentyOneUnitsTallOnTheBaseline) {
    auto source = OpenFace(DejaVuSans);
    GlyphExtractor extractor(*source);
    const Result<double> scale = extractor.MeasureGlyphScale();
    ASSERT_TRUE(scale.Ok());
    EXPECT_EQ(scale.Value(), 21.0 / 1493); // the capital A is 1493 font units tall
    ExtractedCharacter a = extractor.ExtractCharacter('A').Value();
    ASSERT_FALSE(a.Lines.empty());
    Point3 low;
    Point3 high;
    GeometryExtents(a.Lines, low, high);
    EXPECT_NEAR(low.Y, 0, 1e-9);
    EXPECT_NEAR(high.Y, 21, 1e-9);
}

// Each contour's lines form one closed run: each line starts where the previous ended and the
// last ends where the first started.
void ExpectClosedRuns(const GeometryList& lines, const GlyphContours& contours) {
    std::size_t first = 0;
    for (const GlyphContour& contour : contours) {
        ASSERT_LE(first + contour.size(), lines.size());
        for (std::size_t i = 0; i < contour.size(); ++i) {
            const GeoElement& line = lines[first + i];
            const GeoElement& next = lines[first + (i + 1) % contour.size()];
            EXPECT_EQ(line.EndPt, next.StartPt);
        }
        first += contour.size();
    }
    EXPECT_EQ(first, lines.size());
}

TEST(ExtractCharacter, DejaVuSansIAndOAreClosedPolygons) {
    auto source = OpenFace(DejaVuSans);
    GlyphExtractor extractor(*source);
    ASSERT_TRUE(extractor.MeasureGlyphScale().Ok());

    // I: one straight-sided contour, one line per point.
    GlyphContours i = extractor.GetGlyphs('I').Value();
    ASSERT_EQ(i.size(), 1u);
    EXPECT_EQ(i[0].size(), 4u);
    GeometryList iLines = extractor.ExtractCharacter('I').Value().Lines;
    EXPECT_EQ(iLines.size(), 4u);
    ExpectClosedRuns(iLines, i);

    // O: the outer and the inner outline, each flattened into many points.
    GlyphContours o = extractor.GetGlyphs('O').Value();
    ASSERT_EQ(o.size(), 2u);
    EXPECT_GT(o[0].size(), 40u);
    EXPECT_GT(o[1].size(), 40u);
    ExpectClosedRuns(extractor.ExtractCharacter('O').Value().Lines, o);
}

TEST(ConvertTrueTypeFont, CubicOutlinesFailWithUnsupportedFontStyleAndWriteNothing) {
    test::TempDir dir;
    const std::string out = dir.File("cantarell.chr");
    const Status status = ConvertTrueTypeFont({"Cantarell", "", false, false}, out);
    EXPECT_EQ(status.Kind(), StatusKind::Unsupported);
    EXPECT_EQ(status.Code(), ErrorUnsupportedFontStyle);
    EXPECT_TRUE(status.File().ends_with(".otf")) << status.File();
    const std::string message = TrueTypeErrorMessage(status);
    EXPECT_TRUE(message.starts_with("Unsupported Font Style. Please see the Vexograph manual"))
        << message;
    EXPECT_TRUE(message.ends_with(" for additional information on this error."));
    EXPECT_FALSE(PathExists(out));
}

TEST(ConvertTrueTypeFont, TheUnsupportedFontMessagePointsToASectionOfTheManual) {
    const std::string message = TrueTypeErrorMessage(UnsupportedFontStyleError());
    const std::size_t open = message.find("(\"");
    const std::size_t close = message.find("\":", open);
    ASSERT_NE(close, std::string::npos) << message;
    const std::string section = message.substr(open + 2, close - open - 2);
    const std::string manual =
        test::ReadBytes(test::BuildProgramFolder() + "/Manuals/Vexograph Help.html");
    ASSERT_FALSE(manual.empty());
    EXPECT_NE(manual.find("\">" + section + "</h2>"), std::string::npos) << section;
}

TEST(ConvertTrueTypeFont, AFailedConversionKeepsTheFileThatWasThere) {
    test::TempDir dir;
    const std::string out = dir.Write("keep.chr", "NCHR_41 5.000;\r\n");
    EXPECT_FALSE(ConvertTrueTypeFont({"Cantarell", "", false, false}, out).Ok());
    EXPECT_EQ(test::ReadBytes(out), "NCHR_41 5.000;\r\n");
}

TEST(ConvertTrueTypeFont, UnwritableOutputIsAnOutputError) {
    test::TempDir dir;
    const std::string out = dir.File("missing-folder/out.chr");
    const Status status = ConvertTrueTypeFont(DejaVuSans, out);
    EXPECT_EQ(status.Kind(), StatusKind::Output);
    EXPECT_EQ(status.File(), out);
    EXPECT_EQ(TrueTypeErrorMessage(status).find(" - "), std::string::npos) << status.Description();
    EXPECT_NE(TrueTypeErrorMessage(status).find(out), std::string::npos) << status.Description();
}

TEST(ConvertTrueTypeFont, NeverWritesOverTheFontItReads) {
    test::TempDir dir;
    const std::string copy =
        dir.Write("font.ttf", ReadFileBytes(ResolveFont(DejaVuSans).Value().FilePath).value());
    EXPECT_EQ(ConvertTrueTypeFont({"", copy, false, false}, copy).Kind(), StatusKind::Output);
    EXPECT_EQ(test::ReadBytes(copy).substr(0, 4), std::string("\0\1\0\0", 4)); // still TrueType
}

struct LookupCase {
    const char* Name;
    FontChoice Choice;
    const char* FileName; // expected file; empty when the lookup must fail
    std::int32_t ErrorNumber;
};

void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.Name;
}

class ResolveFontTest : public testing::TestWithParam<LookupCase> {};

TEST_P(ResolveFontTest, FindsTheFaceOrSaysWhy) {
    const LookupCase& c = GetParam();
    Result<ResolvedFont> font = ResolveFont(c.Choice);
    if (*c.FileName != '\0') {
        ASSERT_TRUE(font.Ok()) << TrueTypeErrorMessage(font.Error());
        EXPECT_EQ(GetFileName(font.Value().FilePath), c.FileName);
        EXPECT_FALSE(font.Value().Embolden);
    } else {
        ASSERT_FALSE(font.Ok());
        EXPECT_EQ(font.Error().Kind(), StatusKind::NotFound);
        EXPECT_EQ(font.Error().Code(), c.ErrorNumber);
        EXPECT_NE(font.Error().Description().find("Nowhere"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ResolveFontTest,
    testing::Values(
        LookupCase{"Regular", {"DejaVu Sans", "", false, false}, "DejaVuSans.ttf", 0},
        LookupCase{"Bold", {"DejaVu Sans", "", true, false}, "DejaVuSans-Bold.ttf", 0},
        LookupCase{"Italic", {"DejaVu Sans", "", false, true}, "DejaVuSans-Oblique.ttf", 0},
        LookupCase{"BoldItalic", {"DejaVu Sans", "", true, true}, "DejaVuSans-BoldOblique.ttf", 0},
        LookupCase{"AnyCase", {" dejavu sans mono ", "", false, false}, "DejaVuSansMono.ttf", 0},
        // fontconfig would offer a fallback family; a face that is not installed is an error.
        LookupCase{"MissingFace", {"Nowhere Grotesk", "", false, false}, "", ErrorFileNotFound},
        LookupCase{"MissingFile", {"", "/Nowhere/font.ttf", false, false}, "", ErrorFileNotFound}),
    [](const testing::TestParamInfo<LookupCase>& param) { return param.param.Name; });

TEST(FreeTypeGlyphSource, RefusesAFileThatIsNotAFont) {
    test::TempDir dir;
    const std::string path = dir.Write("notes.ttf", "This is not a font.\r\n");
    auto source = FreeTypeGlyphSource::Open({path, 0, false, {}});
    ASSERT_FALSE(source.Ok());
    EXPECT_EQ(source.Error().Code(), ErrorInvalidFileFormat);
    EXPECT_EQ(source.Error().Description(), "Not a font file: " + path);
}

TEST(FreeTypeGlyphSource, SynthesisesBoldAndSlantWhenTheFamilyHasNoSuchFace) {
    // DejaVu Math TeX Gyre has a single regular face.
    Result<ResolvedFont> styled = ResolveFont({"DejaVu Math TeX Gyre", "", true, true});
    ASSERT_TRUE(styled.Ok());
    if (!styled.Value().Embolden || styled.Value().Matrix.XY == 0) {
        GTEST_SKIP() << "this fontconfig setup synthesises no styles";
    }
    auto plain = OpenFace({"DejaVu Math TeX Gyre", "", false, false});
    auto styledSource = FreeTypeGlyphSource::Open(styled.Value());
    ASSERT_TRUE(styledSource.Ok());
    GlyphOutline plainI = plain->ReadGlyph('I').value();
    GlyphOutline styledI = styledSource.Value()->ReadGlyph('I').value();
    EXPECT_GT(styledI.AdvanceX, plainI.AdvanceX);
    EXPECT_GT(styledI.Height, plainI.Height);
    // The slant moves the top of the letter to the right.
    EXPECT_NE(styledI.Polygons[0].Start.X, plainI.Polygons[0].Start.X);
}

} // namespace
} // namespace vexo
