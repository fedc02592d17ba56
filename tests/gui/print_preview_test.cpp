// Printing without a printer: the preview's box, placement and bitmap, Printer Setup, the PDF
// printer read back through poppler's pdftoppm, and Export as PDF and SVG.
#include <filesystem>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include "core/common/number_format.h"
#include "gui/drawing_export.h"
#include "gui/print_preview_dialog.h"
#include "gui/printer_setup_dialog.h"
#include "gui/qt_job_runner.h"
#include "gui/qt_text.h"
#include "support/scripted_ui.h"
#include "support/temp_dir.h"
#include "window_fixture.h"

namespace vexo::test {
namespace {

// These are the seven colours given to the preview and the exporter. One of them is pure red,
// which RedBox picks out of the printed page.
constexpr SceneColors Colors{{255, 255, 255}, {0, 0, 0},   {128, 128, 128}, {0, 128, 0},
                             {255, 0, 0},     {0, 0, 255}, {0, 255, 0}};

// The arc starts and ends at the same point, (radius, 0), with the origin as its third point, and
// it is used as a full circle. With radius 8, the PDF test expects it to be 16 units across.
GeoElement Circle(double radius) {
    return {ElementKind::ArcCCW, {radius, 0, 0}, {radius, 0, 0}, {0, 0, 0}};
}

// The drawing has one text holding the radius-8 circle and a background line along y = -9. Both
// lie inside the 20 by 20 view from (-10, -10) that Environment passes.
std::shared_ptr<const gui::PageSnapshot> CircleDrawing() {
    auto snapshot = std::make_shared<gui::PageSnapshot>();
    snapshot->Texts.resize(1);
    snapshot->Texts[0].Elements = {Circle(8)};
    snapshot->Background = {{ElementKind::Line, {-9, -9, 0}, {9, -9, 0}, {}}};
    return snapshot;
}

// The box of the pixels that are clearly red.
QRect RedBox(const QImage& image) {
    // The result is the union of one-pixel rectangles, so it stays an empty QRect when no pixel
    // passes the thresholds. The loose thresholds accept pixels that are not exactly (255, 0, 0).
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    return box;
}

// Each test gets its own temporary folder, in-memory settings store, print state and scripted UI.
// Environment bundles them with the title, the colours, the square view and the circle drawing.
class PrintTest : public ::testing::Test {
protected:
    gui::PrintPreviewEnvironment Environment() {
        return {store, state, &ui, "Vexograph", Colors, {-10, -10, 20, 20}, CircleDrawing()};
    }
    std::unique_ptr<gui::PrintPreviewDialog> OpenPreview() {
        auto preview = std::make_unique<gui::PrintPreviewDialog>(Environment(), nullptr);
        preview->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(preview.get()));
        return preview;
    }

    TempDir dir;
    MemorySettingsStore store;
    gui::PrintState state; // no printer chosen: the PDF file
    ScriptedUi ui;
};

TEST_F(PrintTest, SetupOpensOnOneCopyAndOnlyOkStores) {
    state.Options.PrintCopies = 7;
    state.Options.PrintBlackWhite = true;
    // The copies box opens at 1 even though the state says 7. Its range is 1 to 999, and the PDF
    // file entry is last in the printer list.
    gui::PrinterSetupDialog setup(state, store, nullptr);
    auto* copies = setup.findChild<QSpinBox*>("txtCopies");
    ASSERT_NE(copies, nullptr);
    EXPECT_EQ(copies->value(), 1);
    EXPECT_EQ(copies->maximum(), 999);
    EXPECT_EQ(copies->minimum(), 1);
    auto* printers = setup.findChild<QComboBox*>("cmbPrinters");
    EXPECT_EQ(printers->itemText(printers->count() - 1), gui::PdfPrinterEntry());
    EXPECT_EQ(setup.findChild<QLabel*>("lblNoPrinter")->isVisibleTo(&setup),
              !gui::HasInstalledPrinter());
    EXPECT_TRUE(setup.findChild<QRadioButton*>("optPortrait")->isChecked());

    // Black and white applies at once, Cancel keeps it but stores nothing.
    setup.findChild<QCheckBox*>("chkBlackWhite")->click();
    setup.findChild<QRadioButton*>("optLandscape")->click();
    setup.findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_FALSE(state.Options.PrintBlackWhite);
    EXPECT_EQ(state.Options.PrintOrientation, PortraitOrientation);
    EXPECT_EQ(state.Options.PrintCopies, 7);
    EXPECT_TRUE(store.Values.empty());

    gui::PrinterSetupDialog again(state, store, nullptr);
    EXPECT_EQ(again.findChild<QSpinBox*>("txtCopies")->value(), 1);
    again.findChild<QRadioButton*>("optLandscape")->click();
    again.findChild<QSpinBox*>("txtCopies")->setValue(3);
    again.findChild<QPushButton*>("cmdOK")->click();
    // After OK, landscape is stored as "2" and the cleared black-and-white box as "0".
    EXPECT_EQ(store.Read("Printer", "Print Viewport Orientation", ""), "2");
    EXPECT_EQ(store.Read("Printer", "Print Viewport BW", ""), "0");
    EXPECT_EQ(state.Options.PrintOrientation, LandscapeOrientation);
    EXPECT_EQ(state.Options.PrintCopies, 3);
}

TEST_F(PrintTest, PlacementIsRestoredAndWrittenOnClose) {
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    const QRect wanted(available.left() + 30, available.top() + 40, 500, 400);
    // Placement is stored at 15 units per pixel. The later check follows from this: after resizing
    // to 520 by 380, the stored width and height become 520 * 15 = 7800 and 380 * 15 = 5700.
    store.Write("Startup", "Print Preview Left", FormatInteger(wanted.left() * 15));
    store.Write("Startup", "Print Preview Top", FormatInteger(wanted.top() * 15));
    store.Write("Startup", "Print Preview Width", FormatInteger(wanted.width() * 15));
    store.Write("Startup", "Print Preview Height", FormatInteger(wanted.height() * 15));
    auto preview = OpenPreview();
    EXPECT_EQ(preview->geometry().size(), wanted.size());
    EXPECT_EQ(preview->geometry().topLeft(), wanted.topLeft());

    preview->resize(520, 380);
    QApplication::processEvents();
    preview->findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_EQ(store.Read("Startup", "Print Preview Width", ""), "7800");
    EXPECT_EQ(store.Read("Startup", "Print Preview Height", ""), "5700");
    EXPECT_FALSE(store.Read("Startup", "Print Preview Left", "").empty());
}

TEST_F(PrintTest, WithoutAStoredSizeThePageFillsMostOfTheScreen) {
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    auto preview = OpenPreview();
    EXPECT_TRUE(available.contains(preview->geometry()));
    // The page takes the dialog's height below the buttons and is large enough to judge.
    const QRect box = preview->BoxGeometry();
    // The page box must take at least half the available height and all but 45 pixels of the
    // dialog's height. The screenshot is saved in the build folder so it can be looked at.
    EXPECT_GE(box.height(), available.height() / 2) << box.height();
    EXPECT_GE(box.height(), preview->height() - 45);
    EXPECT_TRUE(preview->rect().contains(box));
    ASSERT_TRUE(preview->grab().save(QStringLiteral(VEXO_BUILD_DIR) +
                                     QStringLiteral("/print-preview.png")));
}

TEST_F(PrintTest, TheBoxKeepsThePagesShapeAndATinyWindowKeepsTheBox) {
    auto preview = OpenPreview();
    preview->resize(600, 500);
    QApplication::processEvents();
    const QRect box = preview->BoxGeometry();
    const DrawingRect page = preview->Job().Page;
    // The box's width-to-height ratio must match the page's within 0.02, and the rendered picture
    // must be exactly the size of the box.
    EXPECT_NEAR(double(box.width()) / box.height(), page.Width / page.Height, 0.02);
    EXPECT_GE(box.top(), 40); // below the buttons
    EXPECT_EQ(preview->Picture().size(), box.size());
    // A window whose box would be 1000 twips high or lower leaves the box as it was.
    preview->resize(600, 100);
    QApplication::processEvents();
    EXPECT_EQ(preview->BoxGeometry(), box);
}

TEST_F(PrintTest, SaveToFileWritesABitmapWhateverTheName) {
    auto preview = OpenPreview();
    // A name typed without an ending gets ".bmp"; one with an ending of its own is kept.
    for (auto [typed, written] : {std::pair{"page", "page.bmp"}, {"plate.png", "plate.png"}}) {
        ui.Files.push_back(dir.File(typed));
        preview->findChild<QPushButton*>("cmdSave")->click();
        const std::string bytes = ReadBytes(dir.File(written));
        ASSERT_GT(bytes.size(), 2u) << written;
        EXPECT_EQ(bytes.substr(0, 2), "BM") << written;
        const QImage read(gui::FromCorePath(dir.File(written)), "BMP");
        EXPECT_EQ(read.size(), preview->BoxGeometry().size()) << written;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.File("page")));
    EXPECT_EQ(ui.Count("warn"), 0);

    // Saving into a folder that does not exist gives exactly one warning, and the warning names
    // the path.
    ui.Files.push_back(dir.File("missing/page.bmp"));
    preview->findChild<QPushButton*>("cmdSave")->click();
    ASSERT_EQ(ui.Count("warn"), 1);
    EXPECT_NE(ui.CallsOf("warn")[0].Text.find("missing/page.bmp"), std::string::npos);

    ui.Files.push_back(std::nullopt); // Cancel: silent
    preview->findChild<QPushButton*>("cmdSave")->click();
    EXPECT_EQ(ui.Count("warn"), 1);
}

TEST_F(PrintTest, ThePdfPrinterWritesOnePageWithARoundCircleWhereTheViewIs) {
    // Black-and-white is set off before the preview opens, so the preview reads the setting and
    // prints the circle in red.
    store.Write("Printer", "Print Viewport BW", "0"); // the circle red, the rest not
    auto preview = OpenPreview();
    const std::string pdf = dir.File("page.pdf");
    ui.Files.push_back(dir.File("page")); // typed without the ending: ".pdf" is added
    preview->findChild<QPushButton*>("cmdPrint")->click();
    // Written in a worker thread behind a progress dialog over the preview.
    ASSERT_TRUE(preview->Jobs().Busy());
    ASSERT_NE(preview->Jobs().Dialog(), nullptr);
    EXPECT_EQ(preview->Jobs().Dialog()->parentWidget(), preview.get());
    ASSERT_TRUE(QTest::qWaitFor([&preview] { return !preview->Jobs().Busy(); }, 20000));
    const std::string bytes = ReadBytes(pdf);
    ASSERT_EQ(bytes.substr(0, 4), "%PDF");
    std::size_t pages = 0;
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos;
         at = bytes.find("/Type /Page", at + 1)) {
        // Every "/Type /Pages" tree node also matches "/Type /Page", so any match whose 12
        // characters read "/Type /Pages" is skipped. Only leaf pages are counted.
        pages += bytes.compare(at, 12, "/Type /Pages") != 0 ? 1 : 0;
    }
    EXPECT_EQ(pages, 1u);

    const QString png = gui::FromCorePath(dir.File("page"));
    // pdftoppm renders at 100 dpi with anti-aliasing off, so the circle's edge pixels stay clearly
    // red. With -singlefile it writes to the given name plus ".png".
    ASSERT_EQ(QProcess::execute(
                  QStringLiteral("pdftoppm"),
                  {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                   QStringLiteral("-singlefile"), QStringLiteral("-aa"), QStringLiteral("no"),
                   QStringLiteral("-aaVector"), QStringLiteral("no"), gui::FromCorePath(pdf), png}),
              0);
    const QImage image(png + QStringLiteral(".png"));
    ASSERT_FALSE(image.isNull());
    const QRect red = RedBox(image);
    ASSERT_FALSE(red.isEmpty());
    // The square view fills the printable width; the circle is 16 of its 20 units across, in
    // the middle of the page (equal margins).
    const QPageLayout layout = gui::PageLayoutOf(state);
    const double printableMm = layout.paintRect(QPageLayout::Millimeter).width();
    // The expected width is printable millimetres * 16 / 20, converted to inches and then to
    // pixels at 100 dpi. For example, 190 mm printable gives 152 mm, which is about 5.98 in and
    // about 598 pixels.
    const double expected = printableMm * 16 / 20 / 25.4 * 100;
    EXPECT_NEAR(red.width() / expected, 1, 0.01);
    // The width and height must agree within 0.5%, so the circle is printed round and not
    // stretched by the page's shape.
    EXPECT_NEAR(double(red.width()) / red.height(), 1, 0.005);
    EXPECT_NEAR(red.center().x(), image.width() / 2.0, 3);
    EXPECT_NEAR(red.center().y(), image.height() / 2.0, 3);
    EXPECT_EQ(ui.Count("warn"), 0);
}

TEST_F(PrintTest, ExportWritesTheDrawingAtTrueSizeAndCancelWritesNothing) {
    Project project;
    project.TextObjects.resize(1);
    project.TextObjects[0].Elements = {Circle(10)};
    project.BackgroundDrawing = {{ElementKind::Line, {0, 0, 0}, {500, 0, 0}, {}}};
    // The circle is 20 mm across, and the background line runs from x = 0 to 500 mm.
    const gui::DrawingExport what{project, Colors, DrawingUnit::Millimetre, "Vexograph"};

    // The scripted answers and file names are used in order. This first No answers the question
    // about including the background.
    ui.Answers.push_back(Answer::No); // without the background
    ui.Files.push_back(dir.File("drawing"));
    gui::ExportDrawing(ui, ui, what, gui::ExportFormat::Svg);
    const std::string svg = ReadBytes(dir.File("drawing.svg"));
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("width=\"30mm\""), std::string::npos) << svg.substr(0, 400);
    // Typed again, the name with its added ending is a file to replace: No keeps it.
    ui.Answers = {Answer::No, Answer::No};
    ui.Files.push_back(dir.File("drawing"));
    gui::ExportDrawing(ui, ui, what, gui::ExportFormat::Svg);
    EXPECT_NE(ui.Calls.back().Text.find("drawing.svg already exists."), std::string::npos)
        << ui.Calls.back().Text;
    EXPECT_EQ(ReadBytes(dir.File("drawing.svg")), svg);

    ui.Answers.push_back(Answer::Yes);
    ui.Files.push_back(dir.File("drawing.pdf"));
    gui::ExportDrawing(ui, ui, what, gui::ExportFormat::Pdf);
    EXPECT_EQ(ReadBytes(dir.File("drawing.pdf")).substr(0, 4), "%PDF");
    // 520 mm by 30 mm of paper (whole points in the file): the background is in.
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {gui::FromCorePath(dir.File("drawing.pdf"))});
    ASSERT_TRUE(info.waitForFinished());
    const QString text = QString::fromUtf8(info.readAllStandardOutput());
    // 520 mm is 520 / 25.4 * 72, about 1474 points, and 30 mm is about 85 points. That is the
    // circle plus the 500 mm line, so the background was included.
    EXPECT_TRUE(text.contains(QStringLiteral("1474 x 85 pts"))) << text.toStdString();

    // Cancel in the question, the chooser or the job writes nothing and says nothing.
    const std::string old = dir.Write("old.svg", "old drawing");
    // This first case writes nothing because the job itself is cancelled. The next case writes
    // nothing because the background question is answered with Cancel, and the last because the
    // file chooser returns no name.
    ui.CancelJobs = true;
    ui.Answers.push_back(Answer::No);
    ui.Files.push_back(old);
    gui::ExportDrawing(ui, ui, what, gui::ExportFormat::Svg);
    EXPECT_EQ(ReadBytes(old), "old drawing");
    EXPECT_EQ(ui.CallsOf("job").back().Title, "Exporting SVG...");
    ui.CancelJobs = false;
    ui.Answers.push_back(Answer::Cancel);
    gui::ExportDrawing(ui, ui, what, gui::ExportFormat::Pdf);
    ui.Answers.push_back(Answer::Yes);
    ui.Files.push_back(std::nullopt);
    gui::ExportDrawing(ui, ui, what, gui::ExportFormat::Svg);
    EXPECT_EQ(ui.Count("warn"), 0);
    // Empty queues show that each export asked exactly the scripted questions and choosers, no
    // more and no fewer.
    EXPECT_TRUE(ui.Answers.empty());
    EXPECT_TRUE(ui.Files.empty());
}

using PrintCommandTest = WindowTest;

TEST_F(PrintCommandTest, PrintAndExportAreOffered) {
    Open();
    // Right after opening, printing and both exports are enabled.
    for (const char* id : {"miPrint", "miExportPDF", "miExportSVG"}) {
        EXPECT_TRUE(Action(id)->isEnabled()) << id;
    }
}

TEST_F(PrintCommandTest, ExportRunsInAWorkerThreadBehindTheWindowsProgressDialog) {
    Open();
    // A new text is inserted so the export has elements to write.
    Trigger("miInsertNewText");
    ASSERT_FALSE(Model().Document().TextObjects.at(0).Elements.empty());
    const std::string svg = home.File("window.svg");
    ui.Files.push_back(svg);
    Trigger("miExportSVG");
    // The job is checked as busy straight after the trigger, so the test can read the window's
    // progress dialog and its label before waiting for the job to end.
    ASSERT_TRUE(Window().Jobs().Busy());
    ASSERT_NE(Window().Jobs().Dialog(), nullptr);
    EXPECT_EQ(Window().Jobs().Dialog()->labelText(), QStringLiteral("Exporting SVG..."));
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Window().Jobs().Busy(); }, 20000));
    EXPECT_NE(ReadBytes(svg).find("<svg"), std::string::npos);
    EXPECT_EQ(ui.Count("warn"), 0);
}

} // namespace
} // namespace vexo::test
