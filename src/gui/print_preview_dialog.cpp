/*
 * Shows the page as it will print, in a modal dialog that keeps a rendered image and lays it out
 * and renders it again on each show and resize. Its normal geometry is stored when it closes.
 * Setup reopens the printer setup and recomputes the page rectangle. Print hands the page to
 * PrintJob, which prints on an installed printer or, when the named printer is absent, writes a
 * PDF. Save to File writes the kept image as a BMP. The page snapshot is shared by pointer, so
 * jobs draw the same content the preview shows.
 */
#include "gui/print_preview_dialog.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScreen>

#include "core/common/atomic_file_writer.h"
#include "core/editor/save_name.h"
#include "gui/printer_setup_dialog.h"
#include "gui/qt_job_runner.h"
#include "gui/qt_text.h"
#include "gui/qt_user_interface.h"
#include "gui/window_placement.h"

namespace vexo::gui {

// The page picture, drawn from the kept image.
class PreviewBoxWidget final : public QWidget {
public:
    // picture_ refers to the dialog's image, so each new image assigned in LayoutPreview appears
    // at the next paint without being handed over.
    PreviewBoxWidget(const QImage& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
        setObjectName(QStringLiteral("picPreview"));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        // The image is drawn unscaled at the origin because it is rendered at the box's own size.
        painter.drawImage(QPoint(0, 0), picture_);
    }

private:
    const QImage& picture_;
};

namespace {

constexpr std::string_view PlacementPrefix = "Print Preview";

int Twips(int pixels) {
    return pixels * TwipsPerPixel;
}

// Without a stored size the preview opens over most of the screen: the design size leaves a page
// too small to judge on today's screens. Never smaller than the design size.
QSize DefaultSizeTwips(const QRect& available) {
    // Example: an available area of 1920 by 1040 gives a height of 832 and a width of min(1728,
    // 1109) = 1109 pixels, converted to twips and then grown to the design size if smaller.
    const int height = available.height() * 4 / 5;
    const int width = std::min(available.width() * 9 / 10, height * 4 / 3);
    return QSize(Twips(width), Twips(height))
        .expandedTo(QSize(PreviewDesignWidthTwips, PreviewDesignHeightTwips));
}

QPushButton* Button(const QString& caption, const char* name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(name));
    // As in the preferences dialog, Enter does not press these buttons.
    button->setAutoDefault(false);
    return button;
}

} // namespace

PrintPreviewDialog::PrintPreviewDialog(PrintPreviewEnvironment environment, QWidget* parent)
    : QDialog(parent), store_(environment.Store), state_(environment.State),
      ownUi_(environment.Ui == nullptr ? std::make_unique<QtUserInterface>(this) : nullptr),
      ui_(environment.Ui != nullptr ? *environment.Ui : *ownUi_),
      appTitle_(std::move(environment.AppTitle)), colors_(environment.Colors),
      view_(environment.View), content_(std::move(environment.Content)) {
    setObjectName(QStringLiteral("frmPrintPreview"));
    setWindowTitle(tr("Print Preview"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, true);
    setModal(true);

    print_ = Button(tr("&Print"), "cmdPrint", this);
    setup_ = Button(tr("&Setup"), "cmdSetup", this);
    save_ = Button(tr("S&ave to File"), "cmdSave", this);
    cancel_ = Button(tr("&Cancel"), "cmdCancel", this);
    connect(print_, &QPushButton::clicked, this, &PrintPreviewDialog::Print);
    connect(setup_, &QPushButton::clicked, this, &PrintPreviewDialog::Setup);
    connect(save_, &QPushButton::clicked, this, &PrintPreviewDialog::SaveToFile);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    // The buttons are placed by hand from x = 8 with 6-pixel gaps; the final x is the width of the
    // row plus a margin, and it becomes the minimum width passed to ClampOntoScreen with a height
    // of 120.
    int x = 8;
    for (QPushButton* button : {print_, setup_, save_, cancel_}) {
        button->move(x, 8);
        x += button->sizeHint().width() + 6;
    }
    box_ = new PreviewBoxWidget(picture_, this);
    // The box starts empty; the first show or resize sizes it.
    box_->setGeometry(0, 0, 0, 0);

    // The screen is the parent's if it has one, else the primary screen, and with no screen at all
    // an 800 by 600 area is assumed.
    const QScreen* screen = parent != nullptr && parent->screen() != nullptr
                                ? parent->screen()
                                : QGuiApplication::primaryScreen();
    const QRect available = screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const QRect stored =
        StoredPlacement(store_, available, PlacementPrefix, DefaultSizeTwips(available));
    setGeometry(ClampOntoScreen(stored, available, QSize(x, 120)));
    placement_ = geometry();

    // The print options are read before the page rectangle is computed from the same state.
    ReadPrintOptions(store_, PrinterOwnOrientation(state_), state_.Options);
    page_ = PageRectOf(state_, view_);
    // The job's completion only tells the user of a failure; nothing it throws leaves the slot.
    jobs_ = std::make_unique<QtJobRunner>(this, [](const std::function<void()>& finish) {
        try {
            finish();
        } catch (...) {
        }
    });
}

PrintPreviewDialog::~PrintPreviewDialog() = default;

PageJob PrintPreviewDialog::Job() const {
    // The two trues are ZeroLines and BackgroundDrawing, on for both the preview and the printout.
    return {content_, page_, colors_, state_.Options.PrintBlackWhite, true, true};
}

QRect PrintPreviewDialog::BoxGeometry() const {
    return box_->geometry();
}

void PrintPreviewDialog::LayoutPreview() {
    // While minimized, nothing is laid out or rendered; the next resize or show does it.
    if (isMinimized()) {
        return;
    }
    const std::optional<PreviewBox> box =
        vexo::LayoutPreview(Twips(width()), Twips(height()), page_.Width / page_.Height);
    // When no box fits, the old geometry stays and the image is still rendered at that size.
    if (box) {
        box_->setGeometry(static_cast<int>(box->X / TwipsPerPixel),
                          static_cast<int>(box->Y / TwipsPerPixel),
                          static_cast<int>(box->Width / TwipsPerPixel),
                          static_cast<int>(box->Height / TwipsPerPixel));
    }
    RememberPreviewPlacement();
    // Rendering runs here on the user interface thread at every resize, on the palette's Base
    // colour as paper.
    picture_ = RenderPreviewImage(box_->size(), palette().color(QPalette::Base), Job());
    box_->update();
}

void PrintPreviewDialog::RememberPreviewPlacement() {
    const Qt::WindowStates special =
        Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;
    // Only geometry in the normal state is remembered, so closing while maximized stores the last
    // normal rectangle.
    if (!(windowState() & special)) {
        placement_ = geometry();
    }
}

void PrintPreviewDialog::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    LayoutPreview();
}

void PrintPreviewDialog::moveEvent(QMoveEvent* event) {
    QDialog::moveEvent(event);
    // Geometry set before the dialog is shown is not taken here; the constructor records
    // placement_ itself.
    if (isVisible()) {
        RememberPreviewPlacement();
    }
}

void PrintPreviewDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    LayoutPreview();
}

void PrintPreviewDialog::done(int result) {
    RememberPreviewPlacement();
    // done covers Cancel, accept and closing the window, so the placement is stored on every way
    // out.
    StorePlacement(store_, placement_, PlacementPrefix);
    QDialog::done(result);
}

void PrintPreviewDialog::Setup() {
    PrinterSetupDialog dialog(state_, store_, this);
    dialog.exec();
    // The page rectangle is recomputed from the state the setup dialog edited, then the image is
    // laid out again.
    page_ = PageRectOf(state_, view_);
    LayoutPreview();
}

void PrintPreviewDialog::Print() {
    // The page is recomputed before the job is built, so the print uses the current state.
    page_ = PageRectOf(state_, view_);
    PrintJob(*jobs_, ui_, appTitle_, state_, Job());
}

void PrintPreviewDialog::SaveToFile() {
    const std::optional<std::string> path = ChooseFileToSaveAs(
        ui_, "Save As", {{"Bitmap Image File", {"*.bmp", "*.BMP"}}, {"All Files", {"*"}}}, "",
        "bmp");
    if (!path) {
        return;
    }
    std::string error;
    // The saved picture is the preview image at the box's pixel size, not the printer's
    // resolution.
    if (!SaveBitmap(picture_, *path, &error)) {
        Warn("The picture could not be saved as " + *path + "\r\n" + error);
    }
}

void PrintPreviewDialog::Warn(const std::string& text) {
    ui_.Warn(appTitle_, text);
}

void PrintJob(JobRunner& jobs, UserInterface& ui, const std::string& appTitle,
              const PrintState& state, const PageJob& job) {
    const QPageLayout layout = PageLayoutOf(state);
    const QString printerName = state.PrinterName;
    // A job goes to a printer only when the name is non-empty and installed; otherwise it becomes
    // a PDF file, and a cancelled chooser starts no job.
    const bool toPrinter =
        !printerName.isEmpty() && QPrinterInfo::availablePrinterNames().contains(printerName);
    std::string path;
    if (!toPrinter) {
        const std::optional<std::string> chosen = ChooseFileToSaveAs(
            ui, "Print to PDF File", {{"PDF File", {"*.pdf", "*.PDF"}}}, "", "pdf");
        if (!chosen) {
            return;
        }
        path = *chosen;
    }
    const int copies = CopiesToPrint(state.Options.PrintCopies);
    // What to tell the user; nothing when the page went out or the job was cancelled.
    auto message = std::make_shared<std::string>();
    // Everything the worker needs is captured by value, so it never reads the dialog.
    auto work = [layout, printerName, toPrinter, path, copies, job, message](Progress& progress) {
        std::string notSent;
        const std::string failure = FailureOf([&] {
            if (!toPrinter) {
                const std::optional<QByteArray> pdf = RenderPdf(layout, job, progress);
                std::string error;
                // A Cancel until the file is replaced keeps the old one.
                if (pdf && progress.Report(1, 1) &&
                    !WriteFileAtomically(path, std::string_view(pdf->constData(), pdf->size()),
                                         &error)) {
                    notSent = "The PDF file could not be written: " + path + "\r\n" + error;
                }
                return;
            }
            QPrinter printer(QPrinterInfo::printerInfo(printerName), QPrinter::HighResolution);
            printer.setPageLayout(layout);
            printer.setCopyCount(copies);
            QPainter painter;
            if (!painter.begin(&printer)) {
                // The thrown text is caught by FailureOf and reported under "Error in PrintPage!".
                throw std::runtime_error("The printer " + ToCore(printerName) +
                                         " could not be opened.");
            }
            const bool drawn =
                RenderPage(painter, QSize(printer.width(), printer.height()), job, progress, false);
            if (!drawn) {
                // On cancel the printer job is aborted, and a failing end() is then not reported
                // because drawn is false.
                printer.abort();
            }
            if (!painter.end() && drawn) {
                notSent = "The page could not be sent to the printer.";
            }
        });
        *message = failure.empty() ? notSent : "Error in PrintPage!\r\n" + failure;
    };
    auto done = [&ui, appTitle, message](JobEnd) {
        // An empty message, meaning the page went out or was cancelled, shows nothing.
        if (!message->empty()) {
            ui.Warn(appTitle, *message);
        }
    };
    jobs.Run("Printing...", std::move(work), std::move(done));
}

} // namespace vexo::gui
