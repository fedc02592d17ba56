#include "gui/qt_job_runner.h"

#include <atomic>
#include <exception>
#include <utility>

#include <QProgressBar>
#include <QProgressDialog>
#include <QThread>

#include "gui/qt_text.h"

namespace vexo::gui {

namespace {
constexpr int Steps = 1000;
} // namespace

// What the worker and the user-interface thread both touch.
struct QtJobRunner::Shared {
    std::atomic<bool> Cancelled{false};
    std::atomic<bool> Failed{false};
    std::atomic<int> Shown{-1}; // the last step sent to the dialog
};

namespace {

// Answers the worker from the Cancel flag and sends each new step of 1000 to the dialog as a
// queued call, so a fast reader does not flood the event loop.
class WorkerProgress final : public Progress {
public:
    WorkerProgress(QObject* receiver, std::function<void(int)> show,
                   const std::atomic<bool>& cancelled, std::atomic<int>& shown)
        : receiver_(receiver), show_(std::move(show)), cancelled_(cancelled), shown_(shown) {}

    bool Report(std::uint64_t done, std::uint64_t total) override {
        if (total > 0) {
            const std::uint64_t clamped = done < total ? done : total;
            const int step = static_cast<int>(clamped * Steps / total);
            if (shown_.exchange(step) != step) {
                QMetaObject::invokeMethod(
                    receiver_, [show = show_, step] { show(step); }, Qt::QueuedConnection);
            }
        }
        return !cancelled_.load();
    }

private:
    QObject* receiver_;
    std::function<void(int)> show_;
    const std::atomic<bool>& cancelled_;
    std::atomic<int>& shown_;
};

} // namespace

QtJobRunner::QtJobRunner(QWidget* owner, Deliver deliver)
    : owner_(owner), deliver_(std::move(deliver)) {}

QtJobRunner::~QtJobRunner() {
    if (thread_ != nullptr) {
        shared_->Cancelled = true;
        thread_->wait();
        delete thread_;
        thread_ = nullptr;
    }
    CloseDialog();
}

void QtJobRunner::Run(std::string title, std::function<void(Progress&)> work,
                      std::function<void(JobEnd)> done) {
    if (Busy()) {
        done(JobEnd::Cancelled);
        return;
    }
    shared_ = std::make_shared<Shared>();
    done_ = std::move(done);

    dialog_ = new QProgressDialog(owner_);
    dialog_->setObjectName(QStringLiteral("jobProgress"));
    dialog_->setWindowTitle(FromCore(title));
    dialog_->setLabelText(FromCore(title));
    // Steps go to a bar of our own: the dialog's setValue processes events when it is modal,
    // which would run the job's completion inside a progress update.
    auto* bar = new QProgressBar(dialog_);
    bar->setRange(0, Steps);
    bar->setValue(0);
    dialog_->setBar(bar);
    dialog_->setCancelButtonText(QObject::tr("&Cancel"));
    // Wide enough that the bar reads as one, whatever the title's length.
    dialog_->setMinimumWidth(dialog_->fontMetrics().horizontalAdvance(QLatin1Char('M')) * 25);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(0);
    dialog_->setWindowModality(Qt::WindowModal);
    connect(dialog_, &QProgressDialog::canceled, this,
            [shared = shared_] { shared->Cancelled = true; });
    dialog_->open();

    QPointer<QProgressBar> shownBar = bar;
    auto show = [shownBar](int step) {
        if (shownBar != nullptr) {
            shownBar->setValue(step);
        }
    };
    thread_ = QThread::create([shared = shared_, work = std::move(work), show, this] {
        WorkerProgress progress(this, show, shared->Cancelled, shared->Shown);
        try {
            work(progress);
        } catch (...) {
            shared->Failed = true;
        }
    });
    thread_->setObjectName(QStringLiteral("vexo-job"));
    connect(thread_, &QThread::finished, this, &QtJobRunner::Finish);
    thread_->start();
}

void QtJobRunner::Finish() {
    if (thread_ == nullptr) {
        return;
    }
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    CloseDialog();
    const JobEnd end = shared_->Cancelled ? JobEnd::Cancelled
                       : shared_->Failed  ? JobEnd::Failed
                                          : JobEnd::Finished;
    std::function<void(JobEnd)> done = std::move(done_);
    done_ = nullptr;
    if (done) {
        deliver_([&done, end] { done(end); });
    }
}

void QtJobRunner::CloseDialog() {
    if (dialog_ != nullptr) {
        dialog_->disconnect(this);
        dialog_->close();
        dialog_->deleteLater();
        dialog_ = nullptr;
    }
}

} // namespace vexo::gui
