// Import DXF through the editor with scripted answers: the save question, the chooser, refusals,
// the merge (background replaced, texts appended as one undo step, zoom, EDIT), the one summary
// message for many faulty entities, and Cancel leaving everything as it was.
#include <string>

#include "core/common/number_format.h"
#include "core/dxfimport/dxf_import_job.h"
#include "core/fonts/font_library.h"
#include "editor_fixture.h"
#include "support/dxf_test_support.h"

namespace vexo::test {
namespace {

constexpr std::string_view SaveQuestion =
    "The current project has changed!\r\nDo you want to save the current project?";

const Pairs Plate{{0, "LINE"},   {10, "0"},  {20, "0"},  {11, "40"}, {21, "0"},
                  {0, "TEXT"},   {1, "abc"}, {10, "5"},  {20, "6"},  {40, "2"},
                  {0, "CIRCLE"}, {10, "20"}, {20, "10"}, {40, "5"},  {0, "TEXT"},
                  {1, "No 7"},   {10, "5"},  {20, "12"}, {40, "3"}};

const Pairs Frame{{0, "LINE"}, {10, "-1"}, {20, "-1"}, {11, "1"}, {21, "1"},
                  {0, "TEXT"}, {1, "xyz"}, {10, "0"},  {20, "0"}, {40, "1"}};

// Many LINEs, so the reader asks the progress more than once.
Pairs ManyLines(int count) {
    Pairs pairs;
    for (int i = 0; i < count; ++i) {
        pairs.insert(pairs.end(), {{0, "LINE"}, {11, FormatInteger(i)}});
    }
    return pairs;
}

class DxfImport : public EditorTest {
protected:
    std::string Write(const std::string& name, const Pairs& entities) {
        return dir.Write(name, EntitiesFile(entities));
    }
    const GeometryList& Background() const { return editor.Document().BackgroundDrawing; }

    TempDir dir;
};

TEST_F(DxfImport, MergesBackgroundAndTextsAsOneUndoStep) {
    InsertTexts(1);
    ui.Answers = {Answer::No};
    ui.Files = {Write("plate.dxf", Plate)};
    editor.RunCommand("miImportDXF");

    ASSERT_EQ(ui.CallsOf("ask").size(), 1u);
    EXPECT_EQ(ui.CallsOf("ask")[0].Text, SaveQuestion);
    const auto choosers = ui.CallsOf("open");
    ASSERT_EQ(choosers.size(), 1u);
    EXPECT_EQ(choosers[0].Title, "Open DXF Drawing File");
    EXPECT_EQ(choosers[0].Text, "") << "no name preset";
    EXPECT_EQ(ui.Count("job"), 1);
    EXPECT_EQ(ui.Count("warn"), 0);

    ASSERT_EQ(Background().size(), 2u);
    EXPECT_EQ(Background()[1].CenterPt, (Point3{20, 10, 0}));
    ASSERT_EQ(Objects().size(), 3u);
    EXPECT_EQ(Object(2).Text, "abc");
    EXPECT_EQ(Object(3).Text, "No 7");
    EXPECT_EQ(Object(2).Font, DefaultFontPath(settings.ProgramFolder));
    EXPECT_EQ(Object(2).Elements, FreshLayout(Object(2)));
    EXPECT_FALSE(Object(2).Elements.empty());
    EXPECT_EQ(canvas.ZoomedToExtents, 1);
    EXPECT_EQ(editor.StatusBar().Edit, "EDIT");
    EXPECT_TRUE(editor.IsModified());

    editor.Undo(); // the background and both texts go in one step
    EXPECT_EQ(Objects().size(), 1u);
    EXPECT_TRUE(Background().empty());
    editor.Redo();
    EXPECT_EQ(Objects().size(), 3u);
    EXPECT_EQ(Background().size(), 2u);
}

TEST_F(DxfImport, ImportingTwiceReplacesTheBackgroundAndKeepsBothTexts) {
    ui.Files = {Write("plate.dxf", Plate), Write("frame.dxf", Frame)};
    editor.RunCommand("miImportDXF");
    EXPECT_EQ(ui.Count("ask"), 0) << "an unmodified project is not asked about";
    ui.Answers = {Answer::No};
    editor.RunCommand("miImportDXF");

    ASSERT_EQ(Background().size(), 1u);
    EXPECT_EQ(Background()[0].StartPt, (Point3{-1, -1, 0}));
    ASSERT_EQ(Objects().size(), 3u);
    EXPECT_EQ(Object(3).Text, "xyz");
    EXPECT_EQ(canvas.ZoomedToExtents, 2);
}

TEST_F(DxfImport, RefusalsChangeNothing) {
    const std::string binary = dir.Write("binary.dxf", "AutoCAD Binary DXF\r\n\x1a");
    const std::string missing = dir.File("missing.dxf");
    const std::string notDxf = dir.Write("notes.dxf", "hello\r\nworld\r\n");
    // A drawing cut off inside its LINE, after the group code 11 on line 11.
    const std::string frame = EntitiesFile(Frame);
    const std::string cut = dir.Write("cut.dxf", frame.substr(0, frame.find(" 11\r\n") + 5));
    struct Case {
        std::string Path;
        std::string Message;
        bool Read; // refused only after reading
    };
    for (const Case& c :
         {Case{binary, BinaryDxfMessage(binary), false},
          Case{missing, "Error in LoadDXFFile!\r\n", false},
          Case{notDxf, "Error in LoadDXFFile!\r\nThe file \"" + notDxf + "\" is not a DXF file",
               true},
          Case{cut,
               "Error in LoadDXFFile!\r\nThe file \"" + cut +
                   "\" ends early at line 11; it may be cut off. Nothing was imported.",
               true}}) {
        ui.Calls.clear();
        ui.Files = {c.Path};
        editor.RunCommand("miImportDXF");
        ASSERT_EQ(ui.CallsOf("warn").size(), 1u) << c.Path;
        EXPECT_EQ(ui.CallsOf("warn")[0].Text, c.Message);
        EXPECT_EQ(ui.CallsOf("warn")[0].Title, settings.AppTitle);
        EXPECT_EQ(ui.Count("job"), c.Read ? 1 : 0);
    }
    EXPECT_TRUE(Background().empty());
    EXPECT_TRUE(Objects().empty());
    EXPECT_FALSE(editor.IsModified());
    EXPECT_EQ(canvas.ZoomedToExtents, 0);
}

TEST_F(DxfImport, ManyFaultyEntitiesGiveOneMessage) {
    // Half of them with a number too large, half skipped for coordinates out of range.
    Pairs faulty;
    for (int i = 0; i < 2500; ++i) {
        faulty.insert(faulty.end(), {{0, "CIRCLE"},
                                     {40, "1e999"},
                                     {0, "ELLIPSE"},
                                     {11, "1e308"},
                                     {40, "1e308"},
                                     {41, "0"},
                                     {42, "1"}});
    }
    ui.Files = {Write("faulty.dxf", faulty)};
    editor.RunCommand("miImportDXF");
    const auto warnings = ui.CallsOf("warn");
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].Text.rfind("Error in LoadDXFBackGroundFile!\r\nOverflow", 0), 0u)
        << warnings[0].Text;
    EXPECT_NE(warnings[0].Text.find(
                  "2500 entities with coordinates out of range were skipped, the first at line "),
              std::string::npos)
        << warnings[0].Text;
    EXPECT_EQ(Background().size(), 2500u) << "the faults are reported, the drawing still merged";
}

TEST_F(DxfImport, CancelLeavesTheProjectAsItWas) {
    ui.Files = {Write("frame.dxf", Frame)};
    editor.RunCommand("miImportDXF");
    editor.RecordPendingChange();
    const Project before = editor.Document();
    const bool modifiedBefore = editor.IsModified();
    const int zooms = canvas.ZoomedToExtents;

    ui.CancelJobs = true;
    ui.Answers = {Answer::No};
    ui.Files = {Write("many.dxf", ManyLines(500))};
    editor.RunCommand("miImportDXF");
    EXPECT_EQ(ui.Count("job"), 2);
    EXPECT_EQ(Background(), before.BackgroundDrawing);
    ASSERT_EQ(Objects().size(), before.TextObjects.size());
    EXPECT_EQ(Objects()[0], before.TextObjects[0]);
    EXPECT_EQ(editor.IsModified(), modifiedBefore);
    EXPECT_EQ(canvas.ZoomedToExtents, zooms);
    EXPECT_EQ(ui.Count("warn"), 0);
    editor.Undo(); // the only step is the first import's
    EXPECT_TRUE(Objects().empty());
    EXPECT_TRUE(Background().empty());
}

TEST_F(DxfImport, ACutOffDrawingKeepsTheBackgroundAndAddsNoStep) {
    ui.Files = {Write("frame.dxf", Frame)};
    editor.RunCommand("miImportDXF");
    const GeometryList before = Background();
    // Cut inside the ENTITIES section after the LINE's last pair, on line 14: the TEXT and the
    // end markers are missing.
    const std::string whole = EntitiesFile(Frame);
    ui.Answers = {Answer::No};
    ui.Files = {dir.Write("cut.dxf", whole.substr(0, whole.find("  0\r\nTEXT")))};
    editor.RunCommand("miImportDXF");
    ASSERT_EQ(ui.Count("warn"), 1);
    EXPECT_NE(ui.CallsOf("warn")[0].Text.find("ends early at line 14"), std::string::npos)
        << ui.CallsOf("warn")[0].Text;
    EXPECT_EQ(Background(), before);
    EXPECT_EQ(Objects().size(), 1u);
    editor.Undo();
    EXPECT_TRUE(Background().empty()) << "the one step is still the first import";
}

struct SaveCase {
    const char* Name;
    Answer Reply;
    bool SaveFails;
    bool Imports;
};

class DxfImportSaveQuestion : public DxfImport, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(DxfImportSaveQuestion, ImportGoesOnOnlyWhenTheProjectIsSafe) {
    const SaveCase& c = GetParam();
    InsertTexts(1);
    ui.Answers = {c.Reply};
    if (c.Reply == Answer::Yes) {
        ui.Files.push_back(c.SaveFails ? dir.Write("plain", "x") + "/saved.vxp"
                                       : dir.File("saved.vxp"));
    }
    const std::string drawing = Write("frame.dxf", Frame);
    if (c.Imports) {
        ui.Files.push_back(drawing);
    }
    editor.RunCommand("miImportDXF");
    EXPECT_TRUE(ui.Files.empty());
    EXPECT_EQ(ui.Count("open"), c.Imports ? 1 : 0);
    EXPECT_EQ(Objects().size(), c.Imports ? 2u : 1u);
    const auto warnings = ui.CallsOf("warn");
    ASSERT_EQ(warnings.size(), c.SaveFails ? 1u : 0u);
    if (c.SaveFails) {
        EXPECT_EQ(warnings[0].Text.rfind("Error writing file!", 0), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DxfImportSaveQuestion,
                         ::testing::Values(SaveCase{"No", Answer::No, false, true},
                                           SaveCase{"Cancel", Answer::Cancel, false, false},
                                           SaveCase{"YesSaved", Answer::Yes, false, true},
                                           SaveCase{"YesSaveFails", Answer::Yes, true, false}),
                         [](const ::testing::TestParamInfo<SaveCase>& param) {
                             return std::string(param.param.Name);
                         });

} // namespace
} // namespace vexo::test
