/*
 * Drives the process-wide HTTP request pool against a loopback server. Each test queues tasks with
 * AddRequest or AddTask, then pumps the event loop until the completion callbacks have filled an
 * Outcome. It then checks the state, code, body and which callbacks fired. SetUp registers the
 * routes and allows one concurrent worker, so queued tasks wait behind a busy one. TearDown
 * releases the blocking routes before the pool singletons are terminated.
 */
#include "HTTPManager.h"
#include "HTTPWorker.h"

#include "EventWait.h"
#include "LoopbackServer.h"
#include "TestCompression.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

// Records what a done callback saw. done stays false if the task never reported completion, which
// is how the tests tell a cancel from a finish.
struct Outcome {
    bool done = false;
    TTaskState state = TTaskState::tsUnknown;
    int code = -1;
    QByteArray body;
};

class RequestPool : public ::testing::Test {
protected:
    void SetUp() override
    {
        server.Server().Get("/page", [this](const httplib::Request &, httplib::Response &res) {
            ++hits;
            res.set_content("hello", "text/plain");
        });
        server.Server().Get("/missing", [](const httplib::Request &, httplib::Response &res) {
            res.status = 404;
            res.set_content("not here", "text/plain");
        });
        server.Server().Get("/deflate", [](const httplib::Request &, httplib::Response &res) {
            res.set_header("Content-Encoding", "deflate");
            res.set_content(Compress("compressed body", TTestWrapper::Zlib).toStdString(), "text/plain");
        });
        server.Server().Get("/broken", [](const httplib::Request &, httplib::Response &res) {
            res.set_header("Content-Encoding", "deflate");
            res.set_content("this is not deflate data", "text/plain");
        });
        server.Server().Get("/slow", [this](const httplib::Request &, httplib::Response &res) {
            // Streams 1 KiB every 20 ms for as long as stopSlow is false, so the transfer never
            // finishes on its own.
            res.set_chunked_content_provider("application/octet-stream", [this](size_t, httplib::DataSink &sink) {
                if (stopSlow)
                    return false;
                const std::string chunk(1024, 'x');
                sink.write(chunk.data(), chunk.size());
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                return true;
            });
        });
        server.Server().Get("/silent", [this](const httplib::Request &, httplib::Response &res) {
            silentAsked = true;
            // Holds the response back without sending a byte for up to 1000 sleeps of 10 ms, about
            // 10 s, or until stopSlow is set.
            for (int waited = 0; !stopSlow && waited < 10'000; waited += 10)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            res.set_content("late", "text/plain");
        });
        server.Start();
        // With one concurrent worker, a single running task keeps every later task queued, which
        // the queueing tests rely on.
        HTTPPool().SetConcurrentWorkersCount(1);
        HTTPPool().SetSpareWorkersCount(1);
    }
    void TearDown() override
    {
        // Set first, so the /slow and /silent handlers can return before the pool singletons are
        // torn down.
        stopSlow = true;
        TPoolManager::TerminateSingletonInstances(true);
    }

    TAnonymousNotifyEvent Recorder(Outcome &o)
    {
        // Captures the Outcome by reference, so the Outcome must outlive any call of this
        // callback.
        return [&o](TPoolTask &task) {
            // The pool passes a base TPoolTask. Every task queued in these tests is a THTTPTask,
            // so the downcast can read the response fields.
            auto &http = static_cast<THTTPTask &>(task);
            o = Outcome{true, task.State(), http.ResponseCode, http.ResponseData};
        };
    }
    QString Url(const char *path) const { return QString::fromStdString(server.Url(path)); }

    LoopbackServer server;
    std::atomic<int> hits{0};
    std::atomic<bool> stopSlow{false};
    std::atomic<bool> silentAsked{false};
};

TEST_F(RequestPool, AnErrorStatusIsASuccessfulTaskWithoutBody)
{
    Outcome page, missing;
    HTTPPool().AddRequest(this, Url("/page"), std::nullopt, 3, 1, Recorder(page));
    HTTPPool().AddRequest(this, Url("/missing"), std::nullopt, 3, 1, Recorder(missing));
    // Both callbacks must fire. A 404 still counts as success and keeps its code, but its error
    // page is not kept as the body.
    ASSERT_TRUE(ProcessEventsUntil([&] { return page.done && missing.done; }));
    EXPECT_EQ(page.state, TTaskState::tsSuccess);
    EXPECT_EQ(page.code, 200);
    EXPECT_EQ(page.body, "hello");
    EXPECT_EQ(missing.state, TTaskState::tsSuccess);
    EXPECT_EQ(missing.code, 404);
    EXPECT_TRUE(missing.body.isEmpty());
}

TEST_F(RequestPool, EncodedBodiesAreDecodedAndABrokenOneFailsWithoutHarmingTheWorker)
{
    Outcome deflated, broken, after;
    HTTPPool().AddRequest(this, Url("/deflate"), std::nullopt, 3, 1, Recorder(deflated));
    HTTPPool().AddRequest(this, Url("/broken"), std::nullopt, 3, 1, Recorder(broken));
    ASSERT_TRUE(ProcessEventsUntil([&] { return deflated.done && broken.done; }));
    EXPECT_EQ(deflated.body, "compressed body");
    // The /broken body cannot be decoded, so its task ends in error and drops the body.
    EXPECT_EQ(broken.state, TTaskState::tsError);
    EXPECT_TRUE(broken.body.isEmpty());

    // A request after that failure shows the same single worker is still serving.
    HTTPPool().AddRequest(this, Url("/page"), std::nullopt, 3, 1, Recorder(after));
    ASSERT_TRUE(ProcessEventsUntil([&] { return after.done; }));
    EXPECT_EQ(after.body, "hello");
}

TEST_F(RequestPool, IdenticalRequestsQueuedTogetherRunOnce)
{
    Outcome blocker, first, second;
    // The /slow task occupies the only worker, so the two /page requests below sit in the queue
    // together.
    HTTPPool().AddRequest(this, Url("/slow"), std::nullopt, 3, 7, Recorder(blocker)); // keeps the one worker busy
    ASSERT_TRUE(ProcessEventsUntil([&] { return HTTPPool().ConcurrentWorkersCount() == 1; }));
    // Gives the worker time to start on /slow before the duplicates are queued.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    HTTPPool().AddRequest(this, Url("/page"), std::nullopt, 3, 1, Recorder(first));
    HTTPPool().AddRequest(this, Url("/page"), std::nullopt, 3, 1, Recorder(second));
    // Releasing /slow lets the worker move on to the queued pages.
    stopSlow = true;
    ASSERT_TRUE(ProcessEventsUntil([&] { return first.done && second.done; }));
    // Two requests cause only one hit: identical queued requests share a single fetch, yet both
    // callbacks receive the body.
    EXPECT_EQ(hits.load(), 1);
    EXPECT_EQ(first.body, "hello");
    EXPECT_EQ(second.body, "hello");
}

TEST_F(RequestPool, CancellingARunningDownloadBreaksItOffAndFiresOnCancelOnly)
{
    Outcome outcome;
    bool cancelled = false;
    std::int64_t progressed = 0;
    HTTPPool().AddRequest(
        this, Url("/slow"), std::nullopt, 3, 1, Recorder(outcome), {},
        [&](TPoolTask &, std::int64_t count, std::int64_t) { progressed = count; }, {}, {},
        [&](TPoolTask &) { cancelled = true; });
    // More than 2048 bytes means at least three 1 KiB chunks have arrived, so the transfer is
    // running when it is cancelled.
    ASSERT_TRUE(ProcessEventsUntil([&] { return progressed > 2048; }));
    HTTPPool().CancelTasksByOwner(this);
    ASSERT_TRUE(ProcessEventsUntil([&] { return cancelled; }));

    // the worker gave up the transfer and serves the next request
    Outcome next;
    HTTPPool().AddRequest(this, Url("/page"), std::nullopt, 3, 1, Recorder(next));
    ASSERT_TRUE(ProcessEventsUntil([&] { return next.done; }, 5000));
    // Cancelling fired only OnCancel; the done callback never ran.
    EXPECT_FALSE(outcome.done);
}

TEST_F(RequestPool, ABodyFileTakesTheBodyAsItArrivesAndABrokenTransferLeavesNone)
{
    QTemporaryDir folder;
    const auto Queue = [&](const char *Path, const QString &File, Outcome &Into) {
        auto task = std::make_unique<THTTPTask>(this);
        task->FURL = Url(Path);
        // With FBodyFile set, the body goes to that file and ResponseData stays empty.
        task->FBodyFile = File;
        task->SetOnDone(Recorder(Into));
        HTTPPool().AddTask(std::move(task));
    };
    const QString page = folder.filePath("page"), missing = folder.filePath("missing"),
                  encoded = folder.filePath("encoded");
    Outcome pageDone, missingDone, encodedDone;
    Queue("/page", page, pageDone);
    Queue("/missing", missing, missingDone);
    Queue("/deflate", encoded, encodedDone);
    ASSERT_TRUE(ProcessEventsUntil([&] { return pageDone.done && missingDone.done && encodedDone.done; }));
    const auto Read = [](const QString &File) {
        QFile file(File);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    };
    EXPECT_EQ(pageDone.state, TTaskState::tsSuccess);
    EXPECT_TRUE(pageDone.body.isEmpty()) << "nothing held in memory";
    EXPECT_EQ(Read(page), "hello");
    EXPECT_EQ(missingDone.code, 404);
    EXPECT_EQ(Read(missing), "not here") << "an error page is an answer: its reader decides";
    // A body the file's reader could not use is no body: the transfer fails and leaves nothing.
    EXPECT_EQ(encodedDone.state, TTaskState::tsError);
    // The file is removed when its body cannot be decoded.
    EXPECT_FALSE(QFile::exists(encoded));

    // Broken off half-way: the worker removes what it wrote.
    const QString slow = folder.filePath("slow");
    bool cancelled = false;
    std::int64_t progressed = 0;
    auto task = std::make_unique<THTTPTask>(this);
    task->FURL = Url("/slow");
    task->FBodyFile = slow;
    task->FOnDownloadStatus = [&](TPoolTask &, std::int64_t count, std::int64_t) { progressed = count; };
    task->SetOnCancel([&](TPoolTask &) { cancelled = true; });
    HTTPPool().AddTask(std::move(task));
    // Waits until part of the body is on disk, so the cancel below interrupts a file that already
    // exists.
    ASSERT_TRUE(ProcessEventsUntil([&] { return progressed > 2048; }));
    EXPECT_TRUE(QFile::exists(slow));
    HTTPPool().CancelTasksByOwner(this);
    // The partial file must be gone once the cancel is reported.
    ASSERT_TRUE(ProcessEventsUntil([&] { return cancelled && !QFile::exists(slow); }));
}

// A server that takes a download and says nothing holds the download lane only: requests
// of the interactive lane pass it, the next download waits for it, and cancelling it
// frees the lane.
TEST_F(RequestPool, ASilentDownloadHoldsOnlyItsOwnLane)
{
    // Raises the worker limit to THTTPManager::LaneWorkers, so both lanes can run at the same
    // time.
    HTTPPool().SetConcurrentWorkersCount(THTTPManager::LaneWorkers);
    // Only the address of this variable is used, as a distinct owner, so cancelling by it hits the
    // silent task alone.
    const int download = 0;
    const auto Queue = [this](const void *Owner, const char *Path, int Lane, Outcome &Into, bool *Cancelled = nullptr) {
        auto task = std::make_unique<THTTPTask>(Owner);
        task->FURL = Url(Path);
        task->SetLane(Lane);
        task->SetOnDone(Recorder(Into));
        if (Cancelled)
            task->SetOnCancel([Cancelled](TPoolTask &) { *Cancelled = true; });
        HTTPPool().AddTask(std::move(task));
    };
    Outcome silent, nextDownload, search, route;
    bool cancelled = false;
    Queue(&download, "/silent", HttpLaneDownload, silent, &cancelled);
    // Waits until the server holds the silent request, so the download worker is taken before the
    // other tasks are queued.
    ASSERT_TRUE(ProcessEventsUntil([&] { return silentAsked.load(); }));
    Queue(this, "/page?next", HttpLaneDownload, nextDownload);
    Queue(this, "/page?search", HttpLaneInteractive, search);
    Queue(this, "/missing", HttpLaneInteractive, route);
    ASSERT_TRUE(ProcessEventsUntil([&] { return search.done && route.done; }, 3000));
    EXPECT_EQ(search.body, "hello");
    EXPECT_EQ(route.code, 404);
    // Gives the queued download 200 ms to show that it does not start while its lane is held.
    ProcessEventsFor(std::chrono::milliseconds(200));
    EXPECT_FALSE(nextDownload.done) << "the download lane has one worker, held by the silent server";

    HTTPPool().CancelTasksByOwner(&download);
    // Cancelling the silent download frees the lane for the queued download.
    ASSERT_TRUE(ProcessEventsUntil([&] { return cancelled && nextDownload.done; }, 5000));
    EXPECT_EQ(nextDownload.body, "hello");
    // The silent task was cancelled, not completed, so its done callback never ran.
    EXPECT_FALSE(silent.done);
}

TEST_F(RequestPool, WorkersTakeTheirClientSettingsFromTheAccessConfiguration)
{
    std::string agent;
    server.Server().Get("/agent", [&agent](const httplib::Request &req, httplib::Response &res) {
        agent = req.get_header_value("User-Agent");
        res.set_content("ok", "text/plain");
    });
    Outcome outcome;
    HTTPPool().AddRequest(this, Url("/agent"), std::nullopt, 3, 1, Recorder(outcome));
    ASSERT_TRUE(ProcessEventsUntil([&] { return outcome.done; }));
    // The expected agent joins a prefix with the build's version macro by string literal
    // concatenation. The pool sends it without the test configuring anything.
    EXPECT_EQ(agent, "Torvix/" TORVIX_VERSION);
}

} // namespace
