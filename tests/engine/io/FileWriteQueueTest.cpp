/*
 * Exercises a queue that writes files on a worker thread, checking order, whole writes, failure
 * reports and heap use. Callers hand over finished bytes or a function that makes them; the worker
 * writes them in queue order and reports through an optional completion. Flush() and the queue's
 * destructor both wait for what is queued, and the tests read files and shared results only after
 * such a wait. Completions that share a container or counter take a mutex.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/io/FileIo.h"
#include "engine/io/FileWriteQueue.h"
#include "support/HeapCounter.h"
#include "support/TempFolder.h"

using namespace engine;

namespace {
// A record big enough that a torn write would show.
std::string Record(int i) {
    // The number keeps records apart when the letter repeats after 26: Record(1) and Record(27)
    // are both filled with 'b'.
    return "record " + std::to_string(i) + " " + std::string(20000, 'a' + i % 26);
}
}  // namespace

TEST(FileWriteQueue, QuickWritesOfOneFileLandWholeAndInOrder) {
    TempFolder dir;
    const std::string path = dir.File("save.dat");
    FileWriteQueue queue;
    ASSERT_TRUE(queue.WriteNow(path, Record(0)));

    std::set<std::string> written;
    // Filled before the reader starts and not changed afterwards, so the reader can search it
    // without a lock.
    for (int i = 0; i <= 40; ++i) written.insert(Record(i));
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    std::thread reader([&] {
        while (!stop) {
            auto text = FileIo::ReadAll(path);
            // A failed read is skipped; text that matches no complete record counts as torn.
            if (text && !written.count(*text)) ++torn;
        }
    });

    std::vector<int> landed;
    std::mutex m;
    for (int i = 1; i <= 40; ++i)
        queue.Enqueue(path, Record(i), [&, i](bool ok, const std::string&) {
            std::lock_guard<std::mutex> lock(m);
            if (ok) landed.push_back(i);
        });
    // Flush() returns after the completions have run, so landed is final here. The reader must be
    // joined before any ASSERT can return early, because destroying a joinable std::thread ends
    // the process.
    queue.Flush();
    stop = true;
    reader.join();

    EXPECT_EQ(torn.load(), 0);
    EXPECT_EQ(FileIo::ReadAll(path).value_or(""), Record(40));
    std::lock_guard<std::mutex> lock(m);
    ASSERT_EQ(landed.size(), 40u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(landed[i], i + 1);
}

TEST(FileWriteQueue, ADirectWriteWaitsForTheQueuedOnesBeforeIt) {
    TempFolder dir;
    const std::string path = dir.File("save.dat");
    FileWriteQueue queue;
    std::mutex m;
    int landedBefore = 0;
    for (int i = 0; i < 10; ++i)
        queue.Enqueue(path, Record(i), [&](bool ok, const std::string&) {
            std::lock_guard<std::mutex> lock(m);
            landedBefore += ok ? 1 : 0;
        });
    // WriteNow() returns only once the ten earlier writes and their completions are done;
    // otherwise a queued record could land later and replace "direct".
    ASSERT_TRUE(queue.WriteNow(path, "direct"));
    {
        std::lock_guard<std::mutex> lock(m);
        EXPECT_EQ(landedBefore, 10);
    }
    EXPECT_EQ(FileIo::ReadAll(path).value_or(""), "direct");
}

TEST(FileWriteQueue, FailuresReachTheCompletionAndQueuedWritesFinishOnShutdown) {
    TempFolder dir;
    std::string error;
    // Starts as true so that a completion that never runs also fails the test.
    bool ok = true;
    {
        // The inner block ends the queue's life before the checks, while the locals its completion
        // writes to still exist.
        FileWriteQueue queue;
        queue.Enqueue(dir.File("missing/x.dat"), "x", [&](bool k, const std::string& e) {
            ok = k;
            error = e;
        });
        queue.Enqueue(dir.File("y.dat"), "y");
    }  // destroying the queue lets it finish first
    EXPECT_FALSE(ok);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(FileIo::ReadAll(dir.File("y.dat")).value_or(""), "y");
}

TEST(FileWriteQueue, ProducedBytesAreMadeOnTheWorkerInQueueOrderAndAThrowIsAFailure) {
    TempFolder dir;
    const std::string path = dir.File("save.dat");
    // A default id stands for no thread, so the two checks on it show that the producer ran and
    // that it did not run on the caller.
    std::thread::id producedOn;
    std::string error;
    bool thrownOk = true;
    {
        FileWriteQueue queue;
        queue.Enqueue(path, "first");
        queue.EnqueueProduced(path, [&] {
            producedOn = std::this_thread::get_id();
            return std::string("second");
        });
        // The exception's text becomes the completion's error, and no file is left behind.
        queue.EnqueueProduced(
            dir.File("broken.dat"), []() -> std::string { throw std::runtime_error("bad record"); },
            [&](bool ok, const std::string& e) {
                thrownOk = ok;
                error = e;
            });
        queue.Flush();
    }
    EXPECT_NE(producedOn, std::thread::id());
    EXPECT_NE(producedOn, std::this_thread::get_id());
    EXPECT_EQ(FileIo::ReadAll(path).value_or(""), "second");
    EXPECT_FALSE(thrownOk);
    EXPECT_NE(error.find("bad record"), std::string::npos);
    EXPECT_FALSE(FileIo::ReadAll(dir.File("broken.dat")).has_value());
}

TEST(FileWriteQueue, SlotsGrowWhileTheWorkerHoldsAJobAndEachJobLetsGoOfWhatItHeld) {
    TempFolder dir;
    std::mutex m;
    std::vector<int> landed;
    std::atomic<bool> release{false};
    // Each of the twenty completions below copies this pointer, so its use count shows whether a
    // finished job's captures were released.
    auto held = std::make_shared<int>(7);
    FileWriteQueue queue;
    // The first job waits on the worker until the rest are queued, so the queue wraps
    // its slots and grows while its oldest slot is not its first.
    std::atomic<bool> started{false};
    queue.EnqueueProduced(dir.File("f0.dat"), [&release, &started] {
        started = true;
        while (!release) std::this_thread::yield();
        return std::string("0");
    });
    while (!started) std::this_thread::yield();
    for (int i = 1; i <= 3; ++i)
        queue.Enqueue(dir.File("f" + std::to_string(i) + ".dat"), "x",
                      [&, i](bool ok, const std::string&) {
                          std::lock_guard<std::mutex> lock(m);
                          if (ok) landed.push_back(-i);
                      });
    for (int i = 1; i <= 20; ++i) {
        const std::string name = "g" + std::to_string(i % 5) + ".dat";
        queue.EnqueueProduced(
            dir.File(name), [i] { return std::to_string(i); },
            [&, i, held](bool ok, const std::string&) {
                std::lock_guard<std::mutex> lock(m);
                if (ok) landed.push_back(i);
            });
        // The worker is let go with five jobs waiting behind the held one: three plain writes and
        // two produced ones.
        if (i == 2) release = true;
    }
    queue.Flush();
    std::lock_guard<std::mutex> lock(m);
    // The held job has no completion, so the list starts with the three plain writes.
    std::vector<int> expected{-1, -2, -3};
    for (int i = 1; i <= 20; ++i) expected.push_back(i);
    EXPECT_EQ(landed, expected);
    // Jobs 16 to 20 are the last for their files: g1 ends with 16, since 16 + (1 + 4) % 5 is 16,
    // and g0 ends with 20.
    for (int g = 0; g < 5; ++g)  // the last write of each file is the one that stays
        EXPECT_EQ(FileIo::ReadAll(dir.File("g" + std::to_string(g) + ".dat")).value_or(""),
                  std::to_string(16 + (g + 4) % 5));
    EXPECT_EQ(held.use_count(), 1);  // no finished job still holds its completion
}

// A save on every drop: once the slots are warm, queuing one asks nothing of the heap on
// the caller's thread, not even a free (a save's bytes are let go of on the worker).
TEST(FileWriteQueue, SteadySavesNeitherAllocateNorFreeOnTheCallersThread) {
    TempFolder dir;
    FileWriteQueue queue;
    const std::string path = dir.File("save.dat");
    // The producer captures just an int and the record is built on the worker, so its 20000 bytes
    // are not allocated on the caller's thread. Flushing after each save keeps jobs from piling up
    // and making the slots grow.
    auto save = [&](int i) {
        queue.EnqueueProduced(path, [i] { return Record(i); });
        queue.Flush();
    };
    for (int i = 0; i < 8; ++i) save(i);  // every slot used once
    HeapCounter::Start();
    for (int i = 8; i < 40; ++i) save(i);
    // Counting stops before the checks, so that their own heap use is not included.
    const HeapCounts counts = HeapCounter::Stop();
    EXPECT_EQ(counts.allocations, 0);
    EXPECT_EQ(counts.frees, 0);
    EXPECT_EQ(FileIo::ReadAll(path).value_or(""), Record(39));
}
