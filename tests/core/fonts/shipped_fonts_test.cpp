// The stroke fonts the build converts into the program folder.
#include <gtest/gtest.h>

#include "core/common/paths.h"
#include "core/fonts/char_geometry.h"
#include "core/fonts/char_writer.h"
#include "core/fonts/font_library.h"
#include "core/fonts/stroke_font.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

std::vector<std::string> ShippedFonts() {
    return ScanFonts({test::BuildProgramFolder(), JoinPath(test::BuildProgramFolder(), "Fonts")});
}

TEST(ShippedFonts, DefaultFontAndAtLeastTenFacesWithTheAcknowledgement) {
    const std::vector<std::string> fonts = ShippedFonts();
    ASSERT_GE(fonts.size(), 11u);
    EXPECT_EQ(fonts.front(), DefaultFontPath(test::BuildProgramFolder()));
    EXPECT_TRUE(PathExists(JoinPath(test::BuildProgramFolder(), "Fonts/HERSHEY-FONTS.txt")));
    EXPECT_TRUE(PathExists(JoinPath(test::BuildProgramFolder(), "Manuals/Release Notes.txt")));
}

TEST(ShippedFonts, EveryFontDefinesThePrintableAsciiCodesInStrokeCommandForm) {
    for (const std::string& path : ShippedFonts()) {
        StrokeFont font;
        ASSERT_TRUE(LoadFont(font, path).Ok()) << path;
        for (int code = 32; code <= 126; ++code) {
            const std::string& definition = font.Definitions[static_cast<std::size_t>(code)];
            ASSERT_FALSE(definition.empty()) << path << " code " << code;
            // Strokes are in stroke-command form; only a blank glyph ends right after its width.
            EXPECT_TRUE(definition.find('S') != std::string::npos || definition.ends_with(";"))
                << path << " code " << code;
        }
        EXPECT_EQ(font.Definitions[31], "") << path;
        EXPECT_EQ(font.Definitions[127], "") << path;
    }
}

TEST(ShippedFonts, CapitalAOfTheDefaultFontIsTwentyOneUnitsTall) {
    StrokeFont font;
    ASSERT_TRUE(LoadFont(font, DefaultFontPath(test::BuildProgramFolder())).Ok());
    ParsedGlyph a = ParseCharDefinition(font.Definitions['A']);
    ASSERT_EQ(a.Error, "");
    ASSERT_FALSE(a.Elements.empty());
    double low = a.Elements.front().StartPt.Y;
    double high = low;
    for (const GeoElement& e : a.Elements) {
        for (double y : {e.StartPt.Y, e.EndPt.Y}) {
            low = std::min(low, y);
            high = std::max(high, y);
        }
    }
    EXPECT_EQ(low, 0);   // on the baseline
    EXPECT_EQ(high, 21); // the cap height is the font unit
}

TEST(ShippedFonts, ReadingAndWritingAgainGivesTheSameLines) {
    // Every stroke survives the reader and the writer: the line written from what was read is the
    // line in the file.
    for (const std::string& path : ShippedFonts()) {
        StrokeFont font;
        ASSERT_TRUE(LoadFont(font, path).Ok());
        for (int code = 32; code <= 126; ++code) {
            const std::string& definition = font.Definitions[static_cast<std::size_t>(code)];
            ParsedGlyph glyph = ParseCharDefinition(definition);
            ASSERT_EQ(glyph.Error, "") << path << " code " << code;
            EXPECT_EQ(WriteCharLine(code, glyph.Elements, glyph.Width),
                      WriteCharLine(code, {}, 0).substr(0, 7) + definition)
                << path << " code " << code;
        }
    }
}

} // namespace
} // namespace vexo
