// Accented letters composed from a font's own letters: the placement rules on a small made-up
// font, and the whole set on every Hershey face the program ships.
#include "core/fonts/accented_letters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/common/text_file.h"
#include "core/fonts/hershey_font.h"

namespace vexo {
namespace {

GeometryList Box(double x0, double y0, double x1, double y1) {
    return Polyline({{x0, y0, 0}, {x0, y1, 0}, {x1, y1, 0}, {x1, y0, 0}, {x0, y0, 0}});
}

GeometryList Joined(GeometryList a, const GeometryList& b) {
    AppendStrokes(a, b);
    return a;
}

// Small letters 14 units tall, capitals 21; "i" with its dot above the x-height. slant leans
// every upright stroke (dx per unit of height); a heavy font draws its period twice.
StrokeGlyphs MadeUpFont(double slant = 0, bool heavy = false) {
    const auto leaned = [slant](const GeometryList& strokes) {
        return Transformed(strokes, {.Shear = slant});
    };
    StrokeGlyphs glyphs;
    const auto add = [&](char c, double advance, const GeometryList& strokes) {
        glyphs[static_cast<unsigned char>(c)] = StrokeGlyph{advance, leaned(strokes)};
    };
    add('x', 12, Polyline({{1, 0, 0}, {11, 14, 0}}));
    add('H', 16, Joined(Polyline({{2, 0, 0}, {2, 21, 0}}), Polyline({{14, 0, 0}, {14, 21, 0}})));
    add('u', 12, Box(1, 0, 11, 14));
    add('E', 14, Box(2, 0, 12, 21));
    add('i', 6, Joined(Polyline({{3, 0, 0}, {3, 14, 0}}), Box(2.5, 17, 3.5, 18)));
    add('.', 6, heavy ? Joined(Box(2, 0, 4, 2), Box(2.5, 0.5, 3.5, 1.5)) : Box(2, 0, 4, 2));
    add('~', 20, Polyline({{2, 6, 0}, {8, 10, 0}, {14, 6, 0}, {20, 10, 0}}));
    return glyphs;
}

// The strokes the letter has beyond its base letter's.
GeometryList Added(const StrokeGlyphs& glyphs, unsigned char letter, char base) {
    const GeometryList& all = glyphs[letter]->Strokes;
    const std::size_t own = glyphs[static_cast<unsigned char>(base)]->Strokes.size();
    return GeometryList(all.begin() + static_cast<std::ptrdiff_t>(own), all.end());
}

TEST(AccentedLetters, MarksSitCentredAFixedGapAboveTheLetter) {
    StrokeGlyphs glyphs = MadeUpFont();
    AddAccentedLetters(glyphs);

    // ü: the font's own period twice, 2 units above the "u", evenly about its middle (x 6).
    ASSERT_TRUE(glyphs[0xFC]);
    EXPECT_EQ(glyphs[0xFC]->Advance, 12);
    const StrokeBounds dots = *BoundsOf(Added(glyphs, 0xFC, 'u'));
    EXPECT_DOUBLE_EQ(dots.MinY, 16);
    EXPECT_DOUBLE_EQ(dots.MinX + dots.MaxX, 12);
    EXPECT_DOUBLE_EQ(dots.MaxY - dots.MinY, 2); // the period's own size

    // É: 1.5 units above the capital, and flatter than over a small letter (ú).
    const StrokeBounds capital = *BoundsOf(Added(glyphs, 0xC9, 'E'));
    const StrokeBounds small = *BoundsOf(Added(glyphs, 0xFA, 'u'));
    EXPECT_DOUBLE_EQ(capital.MinY, 22.5);
    EXPECT_DOUBLE_EQ(capital.MaxY - capital.MinY, 0.75 * (small.MaxY - small.MinY));
    EXPECT_DOUBLE_EQ(capital.MinX + capital.MaxX, 14);

    // í: the dot of the "i" makes way for the accent; nothing else is above the x-height.
    const GeometryList& i = glyphs[0xED]->Strokes;
    const std::size_t above = std::count_if(i.begin(), i.end(), [](const GeoElement& e) {
        return e.StartPt.Y > 14.5 && e.EndPt.Y > 14.5;
    });
    EXPECT_EQ(above, 1u); // the acute's one line
    EXPECT_DOUBLE_EQ(BoundsOf(i)->MinY, 0);

    // ñ and ç need an "n" and a "c", which this font lacks.
    EXPECT_FALSE(glyphs[0xF1]);
    EXPECT_FALSE(glyphs[0xE7]);
}

TEST(AccentedLetters, MarksFollowTheSlantAndTheWeightOfTheFont) {
    constexpr double Slant = 0.25;
    StrokeGlyphs upright = MadeUpFont();
    StrokeGlyphs leaning = MadeUpFont(Slant);
    StrokeGlyphs heavy = MadeUpFont(0, true);
    for (StrokeGlyphs* glyphs : {&upright, &leaning, &heavy}) {
        AddAccentedLetters(*glyphs);
    }
    // The mark stays on the letter's leaning middle line: at its own bottom (y 22.5) that line
    // lies 22.5 * slant to the right of the upright one.
    const StrokeBounds straight = *BoundsOf(Added(upright, 0xCA, 'E')); // Ê
    const StrokeBounds slanted = *BoundsOf(Added(leaning, 0xCA, 'E'));
    EXPECT_DOUBLE_EQ(slanted.MinY, straight.MinY);
    EXPECT_NEAR((slanted.MinX + slanted.MaxX) / 2 - (straight.MinX + straight.MaxX) / 2,
                Slant * 22.5, 1e-9);

    // A heavy font's drawn marks have two lines for each one; its dots are its own period.
    EXPECT_EQ(Added(heavy, 0xCA, 'E').size(), 2 * Added(upright, 0xCA, 'E').size());
    EXPECT_EQ(Added(heavy, 0xFC, 'u').size(), 2 * heavy['.']->Strokes.size());
}

TEST(AccentedLetters, KeepWhatTheFontDefinesAndAddNothingWithoutBases) {
    StrokeGlyphs glyphs = MadeUpFont();
    glyphs[0xFC] = StrokeGlyph{9, Box(0, 0, 1, 1)};
    AddAccentedLetters(glyphs);
    EXPECT_EQ(glyphs[0xFC]->Advance, 9);
    EXPECT_EQ(glyphs[0xFC]->Strokes, Box(0, 0, 1, 1));

    StrokeGlyphs empty;
    AddAccentedLetters(empty);
    EXPECT_TRUE(std::none_of(empty.begin(), empty.end(), [](const auto& g) { return g; }));
}

// Every letter of Windows-1252 beyond ASCII, and the two signs among them.
const std::string ComposedCodes =
    "\x8A\x8C\x8E\x9A\x9C\x9E\x9F"
    "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB\xCC\xCD\xCE\xCF"
    "\xD0\xD1\xD2\xD3\xD4\xD5\xD6\xD7\xD8\xD9\xDA\xDB\xDC\xDD\xDE\xDF"
    "\xE0\xE1\xE2\xE3\xE4\xE5\xE6\xE7\xE8\xE9\xEA\xEB\xEC\xED\xEE\xEF"
    "\xF0\xF1\xF2\xF3\xF4\xF5\xF6\xF7\xF8\xF9\xFA\xFB\xFC\xFD\xFE\xFF";

StrokeGlyphs HersheyFace(const std::string& name) {
    const std::string text =
        ReadFileBytes(std::string(VEXO_HERSHEY_DIR) + "/" + name + ".jhf").value();
    HersheyFont font = ParseHersheyFont(text);
    EXPECT_TRUE(font.Stopped.Ok());
    StrokeGlyphs glyphs;
    for (std::size_t i = 0; i < 95 && i < font.Glyphs.size(); ++i) {
        glyphs[32 + i] = StrokeGlyph{font.Glyphs[i].Advance, font.Glyphs[i].Strokes};
    }
    return glyphs;
}

class ShippedFace : public testing::TestWithParam<const char*> {};

// The Latin faces get the whole set, each letter drawn beyond its base letter and within a
// sensible box; the ASCII glyphs stay as they were.
TEST_P(ShippedFace, GetsEveryAccentedLetter) {
    const StrokeGlyphs original = HersheyFace(GetParam());
    StrokeGlyphs glyphs = original;
    AddAccentedLetters(glyphs);
    for (std::size_t code = 32; code < 127; ++code) {
        ASSERT_EQ(glyphs[code].has_value(), original[code].has_value());
        if (glyphs[code]) {
            EXPECT_EQ(glyphs[code]->Strokes, original[code]->Strokes);
        }
    }
    for (char c : ComposedCodes) {
        const auto code = static_cast<unsigned char>(c);
        ASSERT_TRUE(glyphs[code]) << GetParam() << " " << int{code};
        const StrokeBounds box = *BoundsOf(glyphs[code]->Strokes);
        EXPECT_GT(box.MaxY, -12) << int{code};
        EXPECT_LT(box.MaxY, 30) << int{code};
        EXPECT_GT(glyphs[code]->Advance, 0) << int{code};
    }
    EXPECT_EQ(std::count_if(glyphs.begin() + 127, glyphs.end(), [](const auto& g) { return g; }),
              static_cast<long>(ComposedCodes.size()));
}

INSTANTIATE_TEST_SUITE_P(Latin, ShippedFace,
                         testing::Values("futural", "futuram", "rowmans", "rowmand", "rowmant",
                                         "timesr", "timesrb", "timesi", "timesib", "scripts",
                                         "scriptc", "cursive", "gothiceng", "gothicger",
                                         "gothicita"));

// The Greek faces draw Greek letters on the Latin keys and leave some keys empty: a letter is
// composed only on a base they draw.
TEST(AccentedLetters, GreekFacesComposeOnTheKeysTheyDraw) {
    for (const char* name : {"greeks", "greekc"}) {
        StrokeGlyphs glyphs = HersheyFace(name);
        const StrokeGlyphs original = glyphs;
        AddAccentedLetters(glyphs);
        EXPECT_TRUE(glyphs[0xFC] && glyphs[0xE9] && glyphs[0xDF]) << name; // ü é ß
        const bool drawsY = original['y'] && !original['y']->Strokes.empty();
        EXPECT_EQ(glyphs[0xFF].has_value(), drawsY) << name; // ÿ
    }
}

} // namespace
} // namespace vexo
