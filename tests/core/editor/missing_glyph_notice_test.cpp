// The message pane names the characters the current object's font lacks, and takes the notice
// back when they are gone, without hiding other messages.
#include <string>

#include <gtest/gtest.h>

#include "core/common/paths.h"
#include "core/common/text.h"
#include "editor_fixture.h"

namespace vexo::test {
namespace {

using MissingGlyphNotice = EditorTest;

// The shipped default font holds printable ASCII and the accented letters only: "©" (A9) and "€"
// (80) are not in it.
TEST_F(MissingGlyphNotice, NamesTheCurrentObjectsLackingCharactersWhileTheyAreThere) {
    InsertTexts(1);
    editor.FontChosen(FindFontIndex(settings.FontFiles, font.Path) - 1);
    ASSERT_EQ(Object(1).Font, font.Path);
    const std::string notice = "3 characters are not in the font " +
                               ToUpperAscii(GetFileName(font.Path)) +
                               " and left blank: \"\x80\" (1), \"\xA9\" (2)";

    editor.TextEdited("\xA9t\xA9 \x80");
    EXPECT_EQ(editor.StatusBar().Message, notice);
    EXPECT_EQ(Object(1).MissingGlyphMarks.size(), 12u); // a box of four sides for each

    editor.KeyTyped('a'); // another message stays until the notice changes
    editor.TextEdited("\xA9t\xA9 \x80"
                      "a");
    EXPECT_EQ(editor.StatusBar().Message, "97");
    editor.TextEdited("ete");
    EXPECT_EQ(editor.StatusBar().Message, "97");
    EXPECT_TRUE(Object(1).MissingGlyphMarks.empty());

    editor.TextEdited("\x80");
    EXPECT_EQ(editor.StatusBar().Message, "1 character is not in the font " +
                                              ToUpperAscii(GetFileName(font.Path)) +
                                              " and left blank: \"\x80\" (1)");
    editor.ClearSelection(); // no current object: the notice goes
    EXPECT_EQ(editor.StatusBar().Message, "");
    editor.SelectText(1, false);
    EXPECT_EQ(editor.StatusBar().Message.substr(0, 11), "1 character");
    editor.ShowMessage({}); // the canvas empties the pane on a click; the notice comes back
    editor.SelectText(1, false);
    EXPECT_EQ(editor.StatusBar().Message.substr(0, 11), "1 character");
}

} // namespace
} // namespace vexo::test
