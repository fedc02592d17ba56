// A project naming a font this machine lacks: said once when it opens, drawn in the default font,
// and saved naming its own font until the user chooses another for an object.
#include <string>

#include <gtest/gtest.h>

#include "core/common/paths.h"
#include "core/fonts/font_library.h"
#include "editor_fixture.h"
#include "support/temp_dir.h"

namespace vexo::test {
namespace {

using MissingFontProject = EditorTest;

// The lines "Font = ..." of a project file, in order.
std::vector<std::string> FontLines(const std::string& file) {
    std::vector<std::string> fonts;
    for (std::size_t at = file.find("Font = "); at != std::string::npos;
         at = file.find("Font = ", at + 1)) {
        fonts.push_back(file.substr(at + 7, file.find('\r', at) - at - 7));
    }
    return fonts;
}

TEST_F(MissingFontProject, SaysSoOnceAndSavingKeepsTheFontItNames) {
    TempDir dir;
    const std::string gone = "/no/such/folder/block.chr";
    const std::string path = dir.Write(
        "plate.vxp", "[Vexograph Project File]\r\n\r\n"
                     "[Text Object]\r\nFont = " +
                         gone + "\r\nText = \"AB\"\r\n\r\n[Text Object]\r\nText = \"CD\"\r\n");
    ASSERT_TRUE(editor.OpenProjectFile(path));
    ASSERT_EQ(ui.Count("warn"), 1);
    EXPECT_EQ(ui.CallsOf("warn")[0].Text,
              "A font of this project is missing:\r\n" + gone +
                  "\r\n\r\nIts text is shown in default.chr instead. Saving the project keeps the "
                  "missing font's name; choose a font to replace it.");
    const std::string defaultFont = DefaultFontPath(settings.ProgramFolder);
    EXPECT_EQ(Object(1).Font, defaultFont);
    EXPECT_FALSE(Object(1).Elements.empty());

    // Other edits, saving and saving again keep the name and say nothing more.
    editor.SelectText(1, false);
    editor.NumberEdited(NumberField::Height, "2");
    editor.RecordPendingChange();
    ASSERT_TRUE(editor.SaveProject());
    EXPECT_EQ(FontLines(ReadBytes(path)), (std::vector<std::string>{gone, gone}));
    ASSERT_TRUE(editor.SaveProject());
    EXPECT_EQ(ui.Count("warn"), 1);

    // A font chosen for the first object replaces the name there only; Undo brings it back.
    const std::string chosen = settings.FontFiles.back();
    ASSERT_NE(chosen, defaultFont);
    editor.FontChosen(static_cast<int>(settings.FontFiles.size()) - 1);
    editor.RecordPendingChange();
    ASSERT_TRUE(editor.SaveProject());
    EXPECT_EQ(FontLines(ReadBytes(path)), (std::vector<std::string>{chosen, gone}));
    editor.Undo();
    ASSERT_TRUE(editor.SaveProject());
    EXPECT_EQ(FontLines(ReadBytes(path)), (std::vector<std::string>{gone, gone}));
    EXPECT_EQ(ui.Count("warn"), 1);
}

TEST_F(MissingFontProject, NamesEachMissingFontOnceAndNothingWhenAllAreFound) {
    TempDir dir;
    const std::string found = dir.Write(
        "found.vxp", "[Vexograph Project File]\r\n\r\n[Text Object]\r\nFont = /old/place/" +
                         GetFileName(settings.FontFiles.back()) + "\r\nText = \"A\"\r\n");
    ASSERT_TRUE(editor.OpenProjectFile(found));
    EXPECT_EQ(ui.Count("warn"), 0);
    EXPECT_EQ(Object(1).Font, settings.FontFiles.back());

    const std::string two = dir.Write("two.vxp", "[Vexograph Project File]\r\n\r\n"
                                                 "[Text Object]\r\nFont = /a/one.chr\r\n"
                                                 "[Text Object]\r\nFont = /a/two.chr\r\n"
                                                 "[Text Object]\r\nFont = /a/one.chr\r\n");
    ASSERT_TRUE(editor.OpenProjectFile(two));
    ASSERT_EQ(ui.Count("warn"), 1);
    EXPECT_EQ(ui.CallsOf("warn")[0].Text,
              "Fonts of this project are missing:\r\n/a/one.chr\r\n/a/two.chr\r\n\r\nTheir text "
              "is shown in default.chr instead. Saving the project keeps the missing fonts' names; "
              "choose a font to replace one.");
}

} // namespace
} // namespace vexo::test
