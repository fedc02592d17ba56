// The editor's Import DXF and the command line's --import-dxf make the same project: the editor's
// import saved to a file equals, byte for byte, what the real executable writes for that drawing.
#include <gtest/gtest.h>

#include "core/editor/editor.h"
#include "core/layout/text_layout.h"
#include "core/settings/startup.h"
#include "support/dxf_test_support.h"
#include "support/run_program.h"
#include "support/scripted_ui.h"

namespace vexo::test {
namespace {

class QuietCanvas final : public CanvasView {
public:
    void Invalidate() override {}
    void ZoomToExtents() override {}
    void CenterOn(double, double) override {}
    void ShowStartView() override {}
};

TEST(EditorImportMatchesCommandLine, SavedProjectsAreEqual) {
    TempDir home;
    TempDir work;
    const std::string drawing =
        work.Write("plate.dxf",
                   EntitiesFile({{0, "LINE"},     {10, "1.5"}, {20, "2"},        {11, "3"},
                                 {21, "-4.25"},   {0, "TEXT"}, {1, "Serial No"}, {10, "5"},
                                 {20, "6"},       {40, "2"},   {50, "15"},       {0, "TEXT"},
                                 {1, "mirrored"}, {10, "8"},   {20, "1"},        {40, "1.5"},
                                 {230, "-1"},     {0, "ARC"},  {10, "7"},        {20, "8"},
                                 {40, "0.5"},     {50, "30"},  {51, "200"},      {0, "LWPOLYLINE"},
                                 {70, "1"},       {10, "0"},   {20, "0"},        {42, "1"},
                                 {10, "10"},      {20, "0"},   {10, "10"},       {20, "5"},
                                 {0, "CIRCLE"},   {10, "7"},   {20, "8"},        {40, "0.5"}}));
    const ProgramRun run =
        RunVexograph({"--import-dxf", "plate.dxf", "cli.vxp"}, home.Path(), work.Path());
    ASSERT_EQ(run.Status, 0) << run.Err;

    MemorySettingsStore store;
    StartupState state = RunStartup(store, BuildProgramFolder());
    MessageQueue messages;
    TextLayout layout(state.Font, messages);
    ScriptedUi ui;
    QuietCanvas canvas;
    Editor editor(
        EditorEnvironment{state.Settings, state.Font, layout, store, ui, canvas, messages, &ui});
    editor.Start();
    const std::string saved = work.File("editor.vxp");
    ui.Files = {drawing, saved};
    editor.RunCommand("miImportDXF");
    editor.RunCommand("miSaveProjectAs");
    EXPECT_EQ(ui.Count("warn"), 0);
    ASSERT_EQ(editor.Document().TextObjects.size(), 2u);

    const std::string fromCli = ReadBytes(work.File("cli.vxp"));
    ASSERT_FALSE(fromCli.empty());
    EXPECT_EQ(ReadBytes(saved), fromCli);
}

} // namespace
} // namespace vexo::test
