// The worker thread behind the canvas's background layer and toolpath preview: only the latest
// request is computed and delivered, once, and destruction stops a running computation.
#include "gui/latest_request_worker.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include <QObject>
#include <QTest>
#include <gtest/gtest.h>

namespace vexo::gui {
namespace {

// The request type: Serial is the number the tests check in computed, announced and delivered, and
// Value is the input that the compute functions turn into Value * 10.
struct Job {
    int Value = 0;
    std::uint64_t Serial = 0;
};
using Worker = LatestRequestWorker<Job, int>;

// Request 1 is held inside its computation while requests 2 and 3 arrive, so request 2 is replaced
// before it starts. The expected trace is computed {1, 3}, announced {3} and delivered {(3, 30)},
// so the finished result of request 1 is neither announced nor delivered.
TEST(LatestRequestWorker, ComputesAndDeliversOnlyTheLatestRequestOnce) {
    std::mutex mutex;
    std::vector<std::uint64_t> computed;
    std::vector<std::uint64_t> announced;
    std::promise<void> firstStarted;
    std::future<void> firstStartedSeen = firstStarted.get_future();
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    QObject receiver;
    std::vector<std::pair<std::uint64_t, int>> delivered;
    {
        Worker worker(
            [&](const Job& job, const std::atomic<bool>*) -> std::optional<int> {
                {
                    const std::lock_guard lock(mutex);
                    computed.push_back(job.Serial);
                }
                // Only request 1 blocks. It reports that it has started, so the test can queue the
                // next requests while it runs, and then it waits until the gate opens.
                if (job.Serial == 1) {
                    firstStarted.set_value();
                    open.wait(); // finishes although superseded meanwhile
                }
                return job.Value * 10;
            },
            nullptr);
        // On the worker thread, before any event loop could let a superseded outcome fall away.
        QObject::connect(
            &worker, &LatestRequestSignals::finished, &worker,
            [&](quint64 serial) {
                const std::lock_guard lock(mutex);
                announced.push_back(serial);
            },
            Qt::DirectConnection);
        worker.Deliver(&receiver, [&](std::uint64_t serial, int outcome) {
            delivered.emplace_back(serial, outcome);
        });
        worker.Request({1, 1});
        // Without this wait, request 2 could replace request 1 before request 1 was picked up, and
        // computed would no longer contain 1.
        firstStartedSeen.wait();
        worker.Request({2, 2}); // replaced by the next one before it starts
        worker.Request({3, 3});
        gate.set_value();
        // qWaitFor runs the event loop for up to 10 s, so the delivery to receiver can reach the
        // lambda on this thread.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !delivered.empty(); }, 10000));
        EXPECT_EQ(worker.Take(3), std::nullopt); // delivered, so taken
    }
    // These checks come after the worker's scope has closed, so no computation can still be
    // appending to computed.
    EXPECT_EQ(computed, (std::vector<std::uint64_t>{1, 3}));
    EXPECT_EQ(announced, std::vector<std::uint64_t>{3});
    EXPECT_EQ(delivered, (std::vector<std::pair<std::uint64_t, int>>{{3, 30}}));
}

// The computation spins until the cancel flag is set or 10 s have passed. sawCancel ends up true
// only if destroying the worker set the flag before that deadline, and the deadline stops a
// missing cancel from hanging the test.
TEST(LatestRequestWorker, DestructionStopsTheRunningComputation) {
    std::promise<void> started;
    std::future<void> startedSeen = started.get_future();
    std::atomic<bool> sawCancel{false};
    {
        Worker worker(
            [&](const Job&, const std::atomic<bool>* cancel) -> std::optional<int> {
                started.set_value();
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
                while (!cancel->load() && std::chrono::steady_clock::now() < deadline) {
                    std::this_thread::yield();
                }
                sawCancel = cancel->load();
                return std::nullopt;
            },
            nullptr);
        worker.Request({1, 1});
        // Waiting for the start means the worker is destroyed during the computation, not before
        // it has picked up the request.
        startedSeen.wait();
    } // joins here
    EXPECT_TRUE(sawCancel);
}

} // namespace
} // namespace vexo::gui
