#include "core/fonts/stroke_font.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace vexo {
namespace {

using test::TempDir;

TEST(LoadFont, ReadsBothPrefixesIntoOneTableAndTheLaterLineWins) {
    TempDir dir;
    const std::string path = dir.Write("a.chr", "' comment\r\n"
                                                "CHR_41 16 0,0,8,21\r\n"
                                                "NCHR_41 18.000; S0,0 L9,21\r\n"
                                                "\r\n"
                                                "NCHR_62 7;\r\n"
                                                "NCHR_63\r\n"
                                                "chr_44 lower-case prefix\r\n"
                                                " CHR_45 leading blank\r\n");
    StrokeFont font;
    EXPECT_TRUE(LoadFont(font, path).Ok());
    EXPECT_EQ(font.Definitions[0x41], " 18.000; S0,0 L9,21");
    EXPECT_EQ(font.Definitions[0x62], " 7;");
    EXPECT_EQ(font.Definitions[0x63], ""); // a line that ends after its code defines nothing
    EXPECT_EQ(font.Definitions[0x44], "");
    EXPECT_EQ(font.Definitions[0x45], "");
}

TEST(LoadFont, CodeFieldIsReadAsHexUpToTheFirstInvalidDigit) {
    TempDir dir;
    const std::string path = dir.Write("codes.chr", "CHR_4G four\nCHR_ZZ zero\rNCHR_fe lower\n"
                                                    "CHR_ A blank\nCHR_7");
    StrokeFont font;
    EXPECT_TRUE(LoadFont(font, path).Ok());
    EXPECT_EQ(font.Definitions[4], " four");
    EXPECT_EQ(font.Definitions[0], " zero"); // a lone CR also ends a line
    EXPECT_EQ(font.Definitions[0xFE], " lower");
    EXPECT_EQ(font.Definitions[0x0A], " blank"); // blanks are skipped as in every number
    EXPECT_EQ(font.Definitions[7], "");          // a one-digit code at the end of the file
}

TEST(LoadFont, KeepsEarlierCharactersAndEmptiesEverythingOnFailure) {
    TempDir dir;
    const std::string a = dir.Write("a.chr", "NCHR_41 A\r\nNCHR_42 B\r\n");
    const std::string b = dir.Write("b.chr", "NCHR_42 b\r\n");
    StrokeFont font;
    ASSERT_TRUE(LoadFont(font, a).Ok());
    ASSERT_TRUE(LoadFont(font, b).Ok());
    EXPECT_EQ(font.Definitions[0x41], " A"); // B does not define A: the earlier shape stays
    EXPECT_EQ(font.Definitions[0x42], " b");

    const auto generation = font.Generation;
    EXPECT_EQ(LoadFont(font, dir.File("missing.chr")).Kind(), StatusKind::NotFound);
    EXPECT_GT(font.Generation, generation);
    for (const std::string& definition : font.Definitions) {
        EXPECT_EQ(definition, "");
    }
    ASSERT_TRUE(LoadFont(font, a).Ok());
    // A folder cannot be read as a font.
    EXPECT_EQ(LoadFont(font, dir.Path()).Kind(), StatusKind::Input);
    EXPECT_EQ(font.Definitions[0x41], "");
}

} // namespace
} // namespace vexo
