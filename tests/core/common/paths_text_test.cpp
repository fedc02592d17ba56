/*
 * Tests path helpers and text helpers. Each row of the path table feeds the same path to
 * ChangeExtension, GetExtension and GetFileName, with both backslash and slash paths. The text
 * tests cover CR LF endings, the caret-M form of line breaks, round trips between Windows-1252 and
 * UTF-8 with "?" for what cannot be converted, stepwise UTF-8 decoding, and inserting the named
 * character into messages that mention "U+" code points.
 */
#include <gtest/gtest.h>

#include "core/common/cp1252.h"
#include "core/common/paths.h"
#include "core/common/text.h"

namespace vexo {
namespace {

// One row: the path, the new extension, then the expected results of ChangeExtension, GetExtension
// and GetFileName.
struct PathCase {
    const char* Path;
    const char* Ext;
    const char* Changed;
    const char* Extension;
    const char* FileName;
};

// Lets gtest name a failing row by its path.
void PrintTo(const PathCase& c, std::ostream* os) {
    *os << '"' << c.Path << '"';
}

class PathRoutinesTest : public testing::TestWithParam<PathCase> {};

TEST_P(PathRoutinesTest, SplitOnBothSeparators) {
    const PathCase& c = GetParam();
    EXPECT_EQ(ChangeExtension(c.Path, c.Ext), c.Changed);
    EXPECT_EQ(GetExtension(c.Path), c.Extension);
    EXPECT_EQ(GetFileName(c.Path), c.FileName);
}

// The rows show that an extension is looked for only after the last separator of either kind, so
// "/home/u.v/readme" has none, and that an empty new extension removes the old one along with its
// point.
INSTANTIATE_TEST_SUITE_P(
    Table, PathRoutinesTest,
    testing::Values(
        PathCase{"C:\\JOBS\\SIGN.VXP", "nc", "C:\\JOBS\\SIGN.nc", "VXP", "SIGN.VXP"},
        PathCase{"/home/u/jobs/sign.vxp", "nc", "/home/u/jobs/sign.nc", "vxp", "sign.vxp"},
        PathCase{"/home/u.v/readme", "txt", "/home/u.v/readme.txt", "", "readme"},
        PathCase{"C:\\a.b\\file", "", "C:\\a.b\\file", "", "file"},
        PathCase{"name.tar.gz", "", "name.tar", "gz", "name.tar.gz"},
        PathCase{"  spaced.vxp  ", "nc", "spaced.nc", "vxp", "  spaced.vxp  "}, // untrimmed
        PathCase{"point.", "nc", "point.nc", "", "point."},
        PathCase{"C:\\Fonts\\block.chr", "chr", "C:\\Fonts\\block.chr", "chr", "block.chr"},
        PathCase{"dir/", "x", "dir/.x", "", "dir/"}));

TEST(PathRoutines, GetFileNameWithoutSeparatorReturnsInputUntrimmed) {
    EXPECT_EQ(GetFileName(" plain.chr "), " plain.chr ");
}

TEST(PathRoutines, ExistsAndTempFiles) {
    EXPECT_FALSE(PathExists(""));
    EXPECT_FALSE(PathExists("/no/such/path/really"));
    // Both paths must differ and the first must already exist, so NewTempFilePath creates the file
    // as well as naming it.
    std::string a = NewTempFilePath("trx");
    std::string b = NewTempFilePath("trx");
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    EXPECT_TRUE(PathExists(a));
    EXPECT_NE(GetFileName(a).find("trx"), std::string::npos);
    // Removes both files created above.
    std::remove(a.c_str());
    std::remove(b.c_str());
}

TEST(TextConventions, EnsureTrailingCRLF) {
    EXPECT_EQ(EnsureTrailingCRLF(""), "");
    EXPECT_EQ(EnsureTrailingCRLF("G90"), "G90\r\n");
    EXPECT_EQ(EnsureTrailingCRLF("G90\r\n"), "G90\r\n");
    EXPECT_EQ(EnsureTrailingCRLF("\r\n"), "\r\n\r\n"); // exactly one CR LF becomes two
    // A lone CR does not count as a line end, so CR LF still follows it.
    EXPECT_EQ(EnsureTrailingCRLF("A\r"), "A\r\r\n");
}

TEST(TextConventions, CaretMRoundTrip) {
    // Each CR LF becomes "^M" and each "^M" becomes CR LF again; the round trip below shows that a
    // lone LF or a lone CR passes through unchanged.
    EXPECT_EQ(EncodeCaretM("M03\r\nG04 P1"), "M03^MG04 P1");
    EXPECT_EQ(DecodeCaretM("M03^MG04 P1^M"), "M03\r\nG04 P1\r\n");
    EXPECT_EQ(DecodeCaretM(EncodeCaretM("a\r\nb\nc\r")), "a\r\nb\nc\r");
}

TEST(TextConventions, Windows1252RoundTrip) {
    std::string all;
    // Every byte value from 1 to 255 must survive the round trip.
    for (int c = 1; c < 256; ++c) {
        all.push_back(static_cast<char>(c));
    }
    EXPECT_EQ(Utf8ToCp1252(Cp1252ToUtf8(all)), all);
    EXPECT_EQ(Cp1252ToUtf8("\x80"), "\xE2\x82\xAC"); // euro sign
    EXPECT_EQ(Utf8ToCp1252("\xC3\xA9t\xC3\xA9"), "\xE9t\xE9");
    EXPECT_EQ(Utf8ToCp1252("\xE4\xB8\xAD"), "?"); // not in the code page
    EXPECT_EQ(Utf8ToCp1252("\xC3"), "?");         // truncated sequence
    // Over-long forms and surrogates are no characters: they never smuggle in a byte.
    EXPECT_EQ(Utf8ToCp1252("\xC1\x81"), "??");
    // Each byte of a rejected sequence becomes its own "?", so three bytes give three.
    EXPECT_EQ(Utf8ToCp1252("\xE0\x80\xA2"), "???");
    EXPECT_EQ(Utf8ToCp1252("\xED\xA0\x80"), "???");
}

TEST(TextConventions, Utf8CodePointsAndTheirNames) {
    // i is a byte offset that NextUtf8CodePoint moves past the decoded sequence, 4 bytes here, and
    // leaves unchanged when it returns nullopt.
    std::size_t i = 0;
    EXPECT_EQ(NextUtf8CodePoint("\xF0\x9F\x98\x80!", i), U'\U0001F600');
    EXPECT_EQ(i, 4u);
    EXPECT_EQ(NextUtf8CodePoint("\xF4\x90\x80\x80", i = 0), std::nullopt); // beyond U+10FFFF
    EXPECT_EQ(i, 0u);
    EXPECT_TRUE(IsUtf8("plain \xC3\xA9"));
    EXPECT_FALSE(IsUtf8("\xE9t\xE9"));
    // The name has at least four upper-case hex digits after "U+" and more only when the value
    // needs them.
    EXPECT_EQ(CodePointName(0x7F), "U+007F");
    EXPECT_EQ(CodePointName(0x1F600), "U+1F600");
}

// At the Unicode edges a character named in a message is shown beside its name.
TEST(TextConventions, NamedCharactersAreShownWhereTheyAreVisible) {
    struct Case {
        const char* Message;
        const char* Shown;
    };
    // The rows show the rule: an upper-case "U+" name with four to six hex digits, not glued to a
    // letter before or a digit after, and a valid non-surrogate value, gets its character inserted
    // before it, even inside parentheses.
    const Case cases[] = {
        {"the character U+0141 cannot", "the character \xC5\x81 (U+0141) cannot"},
        {"Character (U+2116) refused", "Character \xE2\x84\x96 (U+2116) refused"},
        {"at the end U+1F600", "at the end \xF0\x9F\x98\x80 (U+1F600)"},
        {"two: U+00E9, U+0152.", "two: \xC3\xA9 (U+00E9), \xC5\x92 (U+0152)."},
        // Written already, or invisible on its own: left as it stands.
        {"\xC5\x81 (U+0141)", "\xC5\x81 (U+0141)"},
        {"U+0009 (1), U+00A0 (2), U+200B, U+FEFF", "U+0009 (1), U+00A0 (2), U+200B, U+FEFF"},
        // Not a name: too few or too many digits, lower case, part of a longer word.
        {"U+41 U+0041123 u+0041 XU+0041 AU+0041", "U+41 U+0041123 u+0041 XU+0041 AU+0041"},
        {"U+D800 U+110000", "U+D800 U+110000"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShowNamedCharacters(c.Message), c.Shown) << c.Message;
    }
}

} // namespace
} // namespace vexo
