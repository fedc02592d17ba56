// The font manager over real folders, the stroke-font conversion of the LibreCAD fixture, and the
// TrueType conversion with installed fonts (DejaVu Sans with TrueType outlines, Cantarell with CFF
// outlines) and a per-user folder in a temporary XDG_DATA_HOME.
#include "core/dialogs/font_manager_model.h"

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "core/common/paths.h"
#include "core/common/text_file.h"
#include "core/common/user_folders.h"
#include "core/fonts/stroke_font_conversion.h"
#include "support/scripted_pickers.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"

namespace vexo {
namespace {

using test::TempDir;

class FontManagerTest : public ::testing::Test {
protected:
    FontManagerTest() {
        EXPECT_EQ(::setenv("XDG_DATA_HOME", data.Path().c_str(), 1), 0);
        a.Write("one.chr", "NCHR_41 5;\r\n");
        a.Write("two.CHR", "NCHR_41 5;\r\n");
        b.Write("three.chr", "NCHR_41 5;\r\n");
        settings.AppTitle = "Vexograph v2.61";
        settings.FontFolders = {a.Path(), b.Path()};
        model.Rescan();
    }

    TempDir data;
    TempDir a;
    TempDir b;
    AppSettings settings;
    test::ScriptedUi ui;
    test::ScriptedPickers pickers;
    FontManagerModel model{settings, ui, pickers};
};

TEST_F(FontManagerTest, AFolderAddedTwiceListsItsFontsTwice) {
    pickers.Folders = {b.Path(), std::nullopt};
    model.AddFolder();
    EXPECT_EQ(model.Folders(), (std::vector<std::string>{a.Path(), b.Path(), b.Path()}));
    EXPECT_EQ(model.Fonts(), (std::vector<std::string>{a.File("one.chr"), a.File("two.CHR"),
                                                       b.File("three.chr"), b.File("three.chr")}));
    model.AddFolder(); // cancelled
    EXPECT_EQ(model.Folders().size(), 3u);
    EXPECT_EQ(pickers.Count("folder"), 2);
}

TEST_F(FontManagerTest, RemovingSelectedFoldersAsksFirstAndRescans) {
    settings.FontFolders.push_back(a.Path());
    // No keeps every folder, and asks about every selected one by its path.
    ui.Answers = {Answer::No, Answer::Yes, Answer::Yes};
    EXPECT_FALSE(model.RemoveFolders({2, 0, 99})); // any order; a row past the end is ignored
    EXPECT_EQ(model.Folders().size(), 3u);
    ASSERT_EQ(ui.Count("yesno"), 1);
    EXPECT_EQ(ui.Calls.back().Title, "Vexograph v2.61");
    EXPECT_EQ(ui.Calls.back().Text, "Remove these 2 font folders from the list?\r\n" + a.Path() +
                                        "\r\n" + a.Path() +
                                        "\r\n\r\nTheir fonts will no longer be offered; the "
                                        "folders and their files stay on the disk.");

    EXPECT_TRUE(model.RemoveFolders({2, 0, 99}));
    EXPECT_EQ(model.Folders(), std::vector<std::string>{b.Path()});
    EXPECT_EQ(model.Fonts(), std::vector<std::string>{b.File("three.chr")});

    model.RemoveFolders({0});
    EXPECT_TRUE(ui.Calls.back().Text.starts_with("Remove this font folder from the list?\r\n" +
                                                 b.Path() + "\r\n"))
        << ui.Calls.back().Text;
    EXPECT_TRUE(model.Folders().empty());
    EXPECT_TRUE(model.Fonts().empty());
    EXPECT_TRUE(PathExists(b.File("three.chr")));
}

TEST_F(FontManagerTest, RemovingWithoutASelectionStillRescans) {
    b.Write("late.chr", "NCHR_41 5;\r\n");
    EXPECT_TRUE(model.RemoveFolders({}));
    EXPECT_EQ(model.Folders().size(), 2u);
    EXPECT_EQ(model.Fonts().size(), 4u);
    EXPECT_EQ(ui.Count("yesno"), 0);
}

TEST_F(FontManagerTest, DejaVuSansBecomesAFontListedAtOnce) {
    settings.FontFolders.push_back(UserFontFolder());
    ASSERT_FALSE(PathExists(UserFontFolder()));
    const std::string out = JoinPath(UserFontFolder(), "dejavu.chr");
    pickers.Fonts = {FontPick{"DejaVu Sans", false, false, 12}};
    ui.Files = {out};
    model.ConvertTrueTypeFont();

    EXPECT_EQ(ui.Count("warn"), 0);
    // a and b are writable, so the chooser starts in the first of them.
    EXPECT_EQ(ui.CallsOf("save").front().Text, a.Path() + "/");
    EXPECT_EQ(ui.CallsOf("save").front().Title, "Save As");
    const std::vector<std::string> lines = ReadAllLines(out).value_or(std::vector<std::string>{});
    // Codes 32-127, then the characters beyond that the font has.
    ASSERT_GT(lines.size(), 96u);
    EXPECT_TRUE(lines.front().starts_with("NCHR_20 ")) << lines.front();
    EXPECT_TRUE(lines[95].starts_with("NCHR_7F 0")) << lines[95];
    EXPECT_TRUE(lines.back().starts_with("NCHR_FF ")) << lines.back();
    EXPECT_EQ(model.Fonts().back(), out);

    // The next run offers the font and the file name chosen before.
    pickers.Fonts = {std::nullopt};
    model.ConvertTrueTypeFont();
    EXPECT_EQ(pickers.CallsOf("font").back().Text, "DejaVu Sans");
}

TEST_F(FontManagerTest, CancellingEitherChooserWritesNothingAndSaysNothing) {
    pickers.Fonts = {std::nullopt, FontPick{"DejaVu Sans"}, FontPick{"   "}};
    ui.Files = {std::nullopt};
    model.ConvertTrueTypeFont(); // font chooser cancelled
    model.ConvertTrueTypeFont(); // save chooser cancelled
    model.ConvertTrueTypeFont(); // a blank face name
    EXPECT_EQ(ui.Count("save"), 1);
    EXPECT_EQ(ui.Count("warn"), 0);
    EXPECT_EQ(model.Fonts().size(), 3u);
}

TEST_F(FontManagerTest, ACffFontIsUnsupportedBeforeAnythingIsAsked) {
    pickers.Fonts = {FontPick{"Cantarell"}};
    model.ConvertTrueTypeFont();
    EXPECT_EQ(ui.Count("save"), 0);
    ASSERT_EQ(ui.Count("warn"), 1);
    EXPECT_EQ(ui.CallsOf("warn").front().Title, "Vexograph v2.61");
    // In words, without the internal error number.
    EXPECT_TRUE(ui.CallsOf("warn").front().Text.starts_with("Unsupported Font Style. Please see"))
        << ui.CallsOf("warn").front().Text;
}

TEST_F(FontManagerTest, AFailedWriteShowsTheReason) {
    pickers.Fonts = {FontPick{"DejaVu Sans"}};
    ui.Files = {a.File("missing/folder/x.chr")};
    model.ConvertTrueTypeFont();
    ASSERT_EQ(ui.Count("warn"), 1);
    EXPECT_EQ(ui.CallsOf("warn").front().Text,
              "No such file or directory: " + a.File("missing/folder/x.chr"));
    EXPECT_FALSE(PathExists(a.File("missing/folder/x.chr")));
}

TEST_F(FontManagerTest, AStrokeFontIsConvertedIntoTheFirstWritableFolderAndListed) {
    const std::string font = test::DataFile("fonts/handmade.lff");
    const std::string out = b.File("strokes.chr");
    ui.Files = {font, out};
    EXPECT_TRUE(model.ConvertStrokeFont());

    EXPECT_EQ(ui.Count("warn"), 0);
    ASSERT_EQ(ui.Count("open"), 1);
    EXPECT_EQ(ui.CallsOf("open").front().Title, "Convert Font");
    EXPECT_EQ(ui.CallsOf("open").front().Text, "");
    // The chooser starts in the first writable folder with the font's own name.
    EXPECT_EQ(ui.CallsOf("save").front().Text, a.File("handmade.chr"));
    EXPECT_EQ(ui.CallsOf("save").front().Title, "Save As");
    const Result<std::string> expected = StrokeFontFileToChr(font);
    ASSERT_TRUE(expected.Ok());
    EXPECT_EQ(test::ReadBytes(out), expected.Value());
    EXPECT_EQ(model.Fonts(),
              (std::vector<std::string>{a.File("one.chr"), a.File("two.CHR"), b.File("strokes.chr"),
                                        b.File("three.chr")}));

    // The next run shows the font chosen before.
    ui.Files = {std::nullopt};
    EXPECT_FALSE(model.ConvertStrokeFont());
    EXPECT_EQ(ui.CallsOf("open").back().Text, font);
}

TEST_F(FontManagerTest, StrokeFontFailuresShowTheFileAndReasonAndWriteNothing) {
    const std::string font = test::DataFile("fonts/handmade.lff");
    const std::string copy = b.Write("copy.lff", test::ReadBytes(font));
    struct Case {
        const char* Name;
        std::vector<std::optional<std::string>> Files; // the open and save choosers' answers
        std::string_view Shown;                        // empty: nothing is said
        std::string Detail;
    };
    const std::vector<Case> cases = {
        {"open cancelled", {std::nullopt}, "", ""},
        {"save cancelled", {font, std::nullopt}, "", ""},
        {"no font",
         {a.Write("notes.lff", "[zz]\n")},
         StrokeFontNotConverted,
         a.File("notes.lff") + ": Invalid glyph header in line 1"},
        {"not a stroke font",
         {a.File("one.chr")},
         StrokeFontNotConverted,
         a.File("one.chr") + ": not a Hershey (.jhf) or LibreCAD (.lff) font"},
        {"missing",
         {a.File("gone.jhf")},
         StrokeFontNotConverted,
         a.File("gone.jhf") + ": no such font file"},
        {"unwritable", {font, a.File("no/such/x.chr")}, ChrFontNotSaved, a.File("no/such/x.chr")},
        {"over its own font",
         {copy, copy},
         ChrFontNotSaved,
         copy + ": it would replace the font it is made from"},
    };
    for (const Case& c : cases) {
        ui.Calls.clear();
        ui.Files.assign(c.Files.begin(), c.Files.end());
        EXPECT_FALSE(model.ConvertStrokeFont()) << c.Name;
        EXPECT_TRUE(ui.Files.empty()) << c.Name; // the save chooser opens only for a real font
        if (c.Shown.empty()) {
            EXPECT_EQ(ui.Count("warn"), 0) << c.Name;
            continue;
        }
        ASSERT_EQ(ui.Count("warn"), 1) << c.Name;
        const test::ScriptedUi::Call shown = ui.CallsOf("warn").front();
        EXPECT_EQ(shown.Title, "Vexograph v2.61");
        EXPECT_TRUE(shown.Text.starts_with(std::string(c.Shown) + "\r\n\r\n" + c.Detail))
            << c.Name << ": " << shown.Text;
    }
    EXPECT_EQ(test::ReadBytes(copy), test::ReadBytes(font));
    EXPECT_EQ(model.Fonts().size(), 3u);
}

TEST(ChrSaveFolder, CreatesTheListedPerUserFolderAndFallsBackToIt) {
    TempDir data;
    ASSERT_EQ(::setenv("XDG_DATA_HOME", data.Path().c_str(), 1), 0);
    const std::string user = data.File("Vexograph/Fonts");
    EXPECT_EQ(ChrSaveFolder({data.File("gone"), user}), user);
    EXPECT_TRUE(std::filesystem::is_directory(user));
    std::filesystem::remove(user);
    EXPECT_EQ(ChrSaveFolder({data.File("gone")}), user);
    EXPECT_TRUE(std::filesystem::is_directory(user));
}

} // namespace
} // namespace vexo
