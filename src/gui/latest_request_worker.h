// A worker thread that computes the latest request only: a request still waiting is replaced by a
// newer one and one being computed is told to stop, so the user-interface thread never waits for
// a long computation and never receives an out-of-date outcome.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include <QObject>
#include <QPointer>

namespace vexo::gui {

// The signal of every LatestRequestWorker; a class template cannot declare signals of its own.
class LatestRequestSignals : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

signals:
    // The outcome of the request `serial` can be taken. Emitted on the worker thread, so a
    // receiver on another thread gets it queued.
    void finished(quint64 serial);
};

// Job carries a std::uint64_t Serial that names the request. The computation returns nothing when
// it saw the cancel flag set before it was finished.
template <typename Job, typename Outcome>
class LatestRequestWorker final : public LatestRequestSignals {
public:
    using Compute =
        std::function<std::optional<Outcome>(const Job& job, const std::atomic<bool>* cancel)>;

    LatestRequestWorker(Compute compute, QObject* parent)
        : LatestRequestSignals(parent), compute_(std::move(compute)), thread_([this] { Loop(); }) {}

    ~LatestRequestWorker() override {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
            pending_.reset();
            cancel_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }

    LatestRequestWorker(const LatestRequestWorker&) = delete;
    LatestRequestWorker& operator=(const LatestRequestWorker&) = delete;

    // Computes the job soon; a job still waiting is replaced and one being computed is stopped.
    void Request(Job job) {
        {
            const std::lock_guard lock(mutex_);
            pending_ = std::move(job);
            cancel_ = true; // the job being computed, if any, is out of date
        }
        wake_.notify_one();
    }

    // Hands each outcome to `arrived` on the receiver's thread, once, while both still exist.
    void Deliver(QObject* receiver, std::function<void(std::uint64_t serial, Outcome)> arrived) {
        QObject::connect(
            this, &LatestRequestSignals::finished, receiver,
            [self = QPointer(this), arrived = std::move(arrived)](quint64 serial) {
                if (self == nullptr) {
                    return;
                }
                if (std::optional<Outcome> outcome = self->Take(serial)) {
                    arrived(serial, std::move(*outcome));
                }
            },
            Qt::QueuedConnection);
    }

    // The outcome of that request once `finished` has been emitted; nothing for any other serial,
    // or once taken.
    std::optional<Outcome> Take(std::uint64_t serial) {
        const std::lock_guard lock(mutex_);
        if (!done_ || doneSerial_ != serial) {
            return std::nullopt;
        }
        std::optional<Outcome> outcome = std::move(done_);
        done_.reset();
        return outcome;
    }

private:
    void Loop() {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || pending_.has_value(); });
                if (stopping_) {
                    return;
                }
                job = std::move(*pending_);
                pending_.reset();
                cancel_ = false; // set again under the lock by any newer request
            }
            std::optional<Outcome> outcome;
            try {
                outcome = compute_(job, &cancel_);
            } catch (...) {
                // Out of memory for the outcome: nothing is shown for this job.
                continue;
            }
            {
                const std::lock_guard lock(mutex_);
                if (!outcome || cancel_) {
                    continue; // stopped, or a newer request supersedes it
                }
                done_ = std::move(outcome);
                doneSerial_ = job.Serial;
            }
            emit finished(job.Serial);
        }
    }

    Compute compute_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::optional<Job> pending_;
    std::optional<Outcome> done_;
    std::uint64_t doneSerial_ = 0;
    bool stopping_ = false;
    std::atomic<bool> cancel_{false};
    std::thread thread_; // last: it starts once everything it uses is there
};

} // namespace vexo::gui
