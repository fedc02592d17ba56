// Conversion of installed fonts: DejaVu Sans (TrueType outlines) and Cantarell (CFF outlines),
// both Debian packages the build installs, found by face name through fontconfig.
#include "core/truetype/truetype_conversion.h"

#include <gtest/gtest.h>
#include <ostream>

#include <algorithm>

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

TEST(ConvertTrueTypeFont, DejaVuSansGivesNinetySixLinesInCodeOrder) {
    test::TempDir dir;
    const std::string out = dir.File("dejavu.chr");
    ASSERT_TRUE(ConvertTrueTypeFont(DejaVuSans, out).Ok());

    const std::string bytes = test::ReadBytes(out);
    std::vector<std::string> lines = ReadAllLines(out).value();
    ASSERT_EQ(lines.size(), 96u);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 96);
    EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\r'), 96);
    const char* hex = "0123456789ABCDEF";
    for (int code = 32; code <= 127; ++code) {
        std::string head = std::string("NCHR_") + hex[code / 16] + hex[code % 16] + " ";
        EXPECT_TRUE(lines[static_cast<std::size_t>(code - 32)].starts_with(head)) << code;
    }
    // The capital A of DejaVu Sans is 1493 units tall and advances 1401: 19.706 gives 20 + 1.
    EXPECT_TRUE(lines[65 - 32].starts_with("NCHR_41 21.000; S"));
    EXPECT_EQ(lines[0], "NCHR_20 21.000;"); // the space: the width of A, no strokes
    EXPECT_EQ(lines[127 - 32], "NCHR_7F 0.000;");

    // The file loads back as a font.
    StrokeFont font;
    ASSERT_TRUE(LoadFont(font, out).Ok());
    EXPECT_EQ(font.Definitions[0x41], lines[65 - 32].substr(7));
    EXPECT_EQ(font.Definitions[0x20], " 21.000;");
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
