// The toolpath preview in the main window: the View menu's check mark, the moves drawn over the
// canvas in the cut colour, and their figures in the message pane, kept up to date with the text
// and the G-code settings.
#include <QApplication>
#include <QImage>
#include <QTest>

#include "core/editor/status_model.h"
#include "core/output/toolpath_stats.h"
#include "core/view/scene_passes.h"
#include "gui/canvas_widget.h"
#include "gui/qt_text.h"
#include "window_fixture.h"

namespace vexo::test {
namespace {

class ToolpathPreviewTest : public WindowTest {
protected:
    // Pixels of the canvas in the cut colour. The paint asks for the toolpath, whose figures
    // reach the message pane as an event of their own.
    int CutPixels() {
        QApplication::processEvents();
        const QImage image =
            Window().Canvas().grab().toImage().convertToFormat(QImage::Format_RGB32);
        QApplication::processEvents();
        const SceneColor cut = SceneColors{}.ToolpathCut;
        const QRgb wanted = qRgb(cut.R, cut.G, cut.B);
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                count += image.pixel(x, y) == wanted ? 1 : 0;
            }
        }
        return count;
    }
    // The figures --stats reports for the window's text and settings, as the pane shows them.
    QString MeasuredFigures() {
        const Result<ToolpathStats> stats =
            MeasureToolpath(Model().Document().TextObjects, state.Settings.GCode);
        EXPECT_TRUE(stats.Ok());
        return gui::FromCore(ToolpathFiguresText(stats.Value(), false));
    }
};

TEST_F(ToolpathPreviewTest, DrawsTheCutsAndShowsTheFiguresOfTheCurrentProgram) {
    Open();
    Window().resize(1000, 700);
    Trigger("miInsertNewText");
    Trigger("miZoomExtents");
    EXPECT_EQ(CutPixels(), 0);
    EXPECT_FALSE(Action("miShowToolpath")->isChecked());

    Trigger("miShowToolpath");
    EXPECT_TRUE(Action("miShowToolpath")->isChecked());
    const int shown = CutPixels();
    EXPECT_GT(shown, 100);
    EXPECT_TRUE(Message().startsWith(QStringLiteral("Cut length: "))) << Message().toStdString();
    EXPECT_EQ(Message(), MeasuredFigures());

    // A second object and other settings: new moves and figures, without touching the command.
    const QString before = Message();
    Trigger("miDuplicateSelectedText");
    Window().Model().PlaceTexts({{2, 0, -3}}, 2);
    state.Settings.GCode.Feedrate *= 2;
    Window().Run([] {});
    CutPixels();
    EXPECT_NE(Message(), before);
    EXPECT_EQ(Message(), MeasuredFigures());

    // A click elsewhere empties the message, and the figures come back in its place.
    Window().Model().ShowMessage("Nothing here");
    Window().Run([] {});
    EXPECT_EQ(Message(), QStringLiteral("Nothing here"));
    Window().Model().ShowMessage({});
    Window().Run([] {});
    EXPECT_EQ(Message(), MeasuredFigures());

    Trigger("miShowToolpath");
    EXPECT_FALSE(Action("miShowToolpath")->isChecked());
    EXPECT_EQ(CutPixels(), 0);
    EXPECT_EQ(Message(), QString());
}

TEST_F(ToolpathPreviewTest, SettingsWithoutAProgramSayWhy) {
    Open();
    Trigger("miInsertNewText");
    state.Settings.GCode.EnableZStep = FlagOn;
    state.Settings.GCode.ThreeAxisOutput = FlagOn;
    state.Settings.GCode.ZStep = 0;
    Trigger("miShowToolpath");
    EXPECT_EQ(CutPixels(), 0);
    EXPECT_TRUE(Message().startsWith(QStringLiteral("No toolpath: "))) << Message().toStdString();
}

} // namespace
} // namespace vexo::test
