// The window as a whole: its placement, what closing writes, drag and drop, the manual and the
// release notes, and a picture of it.
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMimeData>
#include <QScreen>
#include <QTest>
#include <QUrl>

#include <QTextBrowser>

#include "gui/canvas_widget.h"
#include "gui/help_window.h"
#include "gui/window_placement.h"
#include "window_fixture.h"

namespace vexo::test {
namespace {

using WindowShellTest = WindowTest;

// One placement case: a label for failure output, the stored rectangle, and the rectangle expected
// after clamping.
struct ClampCase {
    const char* What;
    QRect Stored;
    QRect Expected;
};

class PlacementTest : public ::testing::TestWithParam<ClampCase> {};

TEST_P(PlacementTest, LandsOnTheScreen) {
    // The usable area starts 30 pixels down, so a window can never be placed above y = 30. The
    // last argument is the smallest allowed size.
    const QRect available(0, 30, 1280, 990);
    EXPECT_EQ(gui::ClampOntoScreen(GetParam().Stored, available, QSize(480, 360)),
              GetParam().Expected)
        << GetParam().What;
}

// Far off to the right, x is pulled back to 1280 − 800 = 480. A zero size becomes the 480×360
// minimum at the same spot. A rectangle larger than the area shrinks to the whole area.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementTest,
    ::testing::Values(
        ClampCase{"inside stays", {100, 100, 800, 600}, {100, 100, 800, 600}},
        ClampCase{"another screen's right", {3000, 200, 800, 600}, {480, 200, 800, 600}},
        ClampCase{"above the top", {10, -500, 800, 600}, {10, 30, 800, 600}},
        ClampCase{"zero size", {100, 100, 0, 0}, {100, 100, 480, 360}},
        ClampCase{"larger than the screen", {-50, 0, 4000, 3000}, {0, 30, 1280, 990}}));

TEST(StoredPlacement, ReadsTwipsAndCentresTheDesignSizeWhenAbsent) {
    MemorySettingsStore store;
    const QRect available(0, 0, 1000, 800);
    // An empty store gives the 749×522 design size centred in 1000×800: left (1000 − 749) / 2 =
    // 125, top (800 − 522) / 2 = 139.
    EXPECT_EQ(gui::StoredPlacement(store, available), QRect(125, 139, 749, 522));
    // Stores in twips at 15 per pixel, so 10 becomes 150, 20 becomes 300 and 300 becomes 4500.
    // Reading them back gives the same pixels.
    gui::StorePlacement(store, QRect(10, 20, 300, 200));
    EXPECT_EQ(store.Read("Startup", "Window Left", ""), "150");
    EXPECT_EQ(store.Read("Startup", "Window Top", ""), "300");
    EXPECT_EQ(store.Read("Startup", "Window Width", ""), "4500");
    EXPECT_EQ(gui::StoredPlacement(store, available), QRect(10, 20, 300, 200));
    // An out-of-range width is not used. The placement falls back to the 749 design width.
    store.Write("Startup", "Window Width", "1e999");
    EXPECT_EQ(gui::StoredPlacement(store, available).width(), 749);
}

TEST_F(WindowShellTest, ClosingWritesTheSettingsAndCancelWritesNothing) {
    {
        // Scoped so this store is gone before Open opens the same file. The left edge lies far off
        // any screen and the width is 0, so both must be clamped.
        QtSettingsStore seed(iniPath);
        seed.Write("Startup", "Window Left", "150000"); // from a wider screen
        seed.Write("Startup", "Window Width", "0");
    }
    Open();
    const QRect available = Window().screen()->availableGeometry();
    EXPECT_TRUE(available.contains(Window().geometry())) << Window().geometry().x();
    EXPECT_GE(Window().width(), 480);

    Trigger("miInsertNewText");
    const std::string before = ReadIni();
    // The inserted text makes the close ask about saving. Cancel is queued as the scripted answer
    // to that question.
    ui.Answers = {Answer::Cancel};
    EXPECT_FALSE(Close());
    EXPECT_TRUE(Window().isVisible());
    EXPECT_EQ(ReadIni(), before);

    // No closes without saving the project, but the settings are still written.
    ui.Answers = {Answer::No};
    ASSERT_TRUE(Close());
    QtSettingsStore written(iniPath);
    for (auto [section, key] : {std::pair{"Startup", "Window Top"},
                                {"Startup", "Window Width"},
                                {"G Code Settings", "Z Retract"},
                                {"G Code Settings", "GHeader"},
                                {"General", "Grid X"},
                                {"Colors", "Background Color"},
                                {"Fonts", "Font Folder 01"},
                                {"Recent Files", "File00"},
                                {"Recent Files", "File20"}}) {
        EXPECT_NE(written.Read(section, key, "absent"), "absent") << section << "/" << key;
    }
    // Numbers in the G-code section are written with five decimals.
    EXPECT_EQ(written.Read("G Code Settings", "Z Retract", ""), "2.00000");
    // The width is written in twips: the remembered pixel width times 15.
    EXPECT_EQ(written.Read("Startup", "Window Width", ""),
              std::to_string(Window().RememberedPlacement().width() * 15));
}

// The project file holds only its header line, so opening it leaves an empty document.
TEST_F(WindowShellTest, DroppedProjectOpensThroughTheSaveQuestion) {
    const std::string path = home.Write("dropped.vxp", "[Vexograph Project File]\r\n");
    Open();
    Trigger("miInsertNewText");
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QString::fromStdString(path))});
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Window(), &enter);
    // The drag must be accepted, or Qt would never deliver the drop.
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    ui.Answers = {Answer::No};
    QApplication::sendEvent(&Window(), &drop);
    // QTRY_COMPARE polls, because the open may finish after sendEvent returns.
    QTRY_COMPARE(QString::fromStdString(Model().Document().ProjectPath),
                 QString::fromStdString(path));
    EXPECT_EQ(ui.Count("ask"), 1);

    // Dropped on the text box, which takes text drops itself, the project still opens.
    Trigger("miInsertNewText");
    // A second text is inserted first so the drop again raises the save question.
    QWidget* box = Window().findChild<QWidget*>(QStringLiteral("txtString"));
    QDragEnterEvent onBox(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(box, &onBox);
    EXPECT_TRUE(onBox.isAccepted());
    QDropEvent dropOnBox(QPointF(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    ui.Answers = {Answer::No};
    QApplication::sendEvent(box, &dropOnBox);
    QTRY_COMPARE(ui.Count("ask"), 2);
    QTRY_VERIFY(Model().Document().TextObjects.empty());
    EXPECT_TRUE(Model().Panel().Text.empty());

    // A file that is not a project is refused at drag-enter, so no drop would follow.
    QMimeData text;
    text.setUrls({QUrl::fromLocalFile(home.File("notes.txt").c_str())});
    QDragEnterEvent refused(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&Window(), &refused);
    EXPECT_FALSE(refused.isAccepted());
}

// Receives every file URL that QDesktopServices would hand to an outside program. The slot name
// must match the "Open" string passed to setUrlHandler.
class UrlRecorder : public QObject {
    Q_OBJECT
public slots:
    void Open(const QUrl& url) { Urls << url; }

public:
    QList<QUrl> Urls;
};

TEST_F(WindowShellTest, HelpAndReleaseNotesShowInTheBuiltInViewerAndEscClosesThem) {
    Open();
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &recorder, "Open");
    Trigger("miVexographHelp");
    Trigger("miReleaseNotes");
    // Unset before the recorder goes out of scope, so the handler never points at a destroyed
    // object.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_TRUE(recorder.Urls.isEmpty()) << "no outside viewer";
    EXPECT_EQ(ui.Count("warn"), 0);

    // The help windows are children of the main window, found by object name, and are reused when
    // reopened.
    auto* help = Window().findChild<gui::HelpWindow*>(QStringLiteral("frmHelp"));
    auto* notes = Window().findChild<gui::HelpWindow*>(QStringLiteral("frmReleaseNotes"));
    ASSERT_NE(help, nullptr);
    ASSERT_NE(notes, nullptr);
    EXPECT_TRUE(help->Browser()->source().toLocalFile().endsWith(
        QStringLiteral("/Manuals/Vexograph Help.html")));
    EXPECT_TRUE(help->Browser()->toPlainText().contains(QStringLiteral("Insert New Text")));
    // The text file keeps its lines.
    EXPECT_TRUE(notes->Browser()->toPlainText().startsWith(
        QStringLiteral("Vexograph v2.61 release notes\n")))
        << notes->Browser()->toPlainText().left(80).toStdString();
    EXPECT_EQ(notes->windowTitle(), QStringLiteral("Vexograph Release Notes"));

    // Each window must be active for Escape in its browser to reach it. Escape hides the window
    // rather than destroying it, which is why the same pointers are checked again after reopening.
    for (gui::HelpWindow* window : {help, notes}) {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        QTest::keyClick(window->Browser(), Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    }
    Trigger("miVexographHelp");
    Trigger("miReleaseNotes");
    EXPECT_TRUE(help->isVisible() && notes->isVisible()) << "opened again";
    // Closing the main window also hides both help windows.
    ASSERT_TRUE(Close());
    EXPECT_FALSE(help->isVisible());
    EXPECT_FALSE(notes->isVisible());
}

TEST_F(WindowShellTest, NewShowsTheStartViewSoANewTextIsOnScreen) {
    Open();
    Trigger("miInsertNewText");
    // Forty zoom-ins shrink the view below one unit, so the new text fills more than the whole
    // view.
    for (int i = 0; i < 40; ++i) {
        Trigger("miZoomIn");
    }
    // The reference is read again after New, so the test relies on the canvas keeping the same
    // ViewTransform object.
    const ViewTransform& view = Window().Canvas().View();
    ASSERT_LT(view.ViewWidth(), 1); // "New Text 1" is 1 unit high and wider than the view
    ui.Answers = {Answer::No};
    Trigger("miNewProject");
    // New resets to the start view: 20 units wide, centred on the origin.
    EXPECT_DOUBLE_EQ(view.ViewWidth(), 20);
    EXPECT_NEAR(view.ViewCenterX(), 0, 1e-9);
    EXPECT_NEAR(view.ViewCenterY(), 0, 1e-9);
}

TEST_F(WindowShellTest, PictureOfTheWindow) {
    Open();
    Window().resize(1000, 640);
    Trigger("miInsertNewText");
    const QString folder = QStringLiteral(VEXO_BUILD_DIR);
    // Saves a picture of the window into the build folder for inspection. It asserts only that the
    // save succeeded.
    ASSERT_TRUE(Window().grab().save(folder + QStringLiteral("/main-window.png")));
}

} // namespace
} // namespace vexo::test

#include "window_test.moc"
