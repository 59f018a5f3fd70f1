/*
 * Tests the small parts a server host is put together from: a background file writer, a queue that
 * runs posted work on the thread calling it, and two text formatters. The writer tests ask for
 * writes, wait through Flush or the destructor, and only then read the files. The queue tests post
 * or stop from a second thread while the test's own thread runs the work, and join that thread
 * before the test ends.
 */
#include "server/ServerTestSupport.h"
#include "server/game/DecimalText.h"
#include "server/game/ServerClock.h"
#include "server/host/FileWriteBehind.h"
#include "server/host/TaskQueue.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

namespace TuvraServer {
namespace {

// A file that cannot be opened gives an empty text, so a missing file shows up as a failed
// comparison and not as an exception.
std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

constexpr auto Private = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;

TEST(FileWriteBehindTest, EachFileEndsWithTheNewestTextAskedFor) {
    Testing::TempFolder folder;
    const auto chat = folder.Path() / "chat.json";
    const auto other = folder.Path() / "other.json";
    FileWriteBehind writes;
    writes.Start();
    for (int i = 0; i < 200; ++i) {
        writes.Write(chat, "chat " + std::to_string(i), Private);
    }
    writes.Write(other, "other", Private);
    // The files may be read only after this returns, as Write does not promise that the text is on
    // disk yet. Earlier chat texts may be skipped or overwritten; what counts is that the last
    // one, number 199, is what remains.
    writes.Flush();
    EXPECT_EQ(FileText(chat), "chat 199");
    EXPECT_EQ(FileText(other), "other");
    EXPECT_EQ(std::filesystem::status(chat).permissions() & std::filesystem::perms::all, Private);
}

TEST(FileWriteBehindTest, AFailedWriteIsLoggedAndTheOthersStillLand) {
    Testing::TempFolder folder;
    const auto good = folder.Path() / "good.json";
    {
        FileWriteBehind writes;
        writes.Start();
        // The parent folder does not exist, so this write must fail. It is asked for first to show
        // that the failure does not stop the one behind it, and the folder must not be created to
        // make it succeed.
        writes.Write(folder.Path() / "no-such-folder" / "bad.json", "lost", Private);
        writes.Write(good, "kept", Private);
        // No Flush: going away writes what is still waiting.
    }
    EXPECT_EQ(FileText(good), "kept");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "no-such-folder"));
}

TEST(TaskQueueTest, RunsPostedWorkInOrderUntilStopped) {
    TaskQueue queue;
    std::vector<int> order;
    std::thread producer([&] {
        for (int i = 0; i < 100; ++i) {
            queue.Post([&order, i] { order.push_back(i); });
        }
        // Stopping is itself posted as the last piece of work, so the 100 before it run first. The
        // numbers are appended only by the thread inside Run, which is why the vector needs no
        // lock.
        queue.Post([&queue] { queue.Stop(); });
    });
    queue.Run();
    producer.join();
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(order[i], i);
    }
    // Work posted after the stop must not run: RunPending reports 0 and the -1 never reaches the
    // vector.
    queue.Post([&order] { order.push_back(-1); });
    EXPECT_EQ(queue.RunPending(), 0u);
    EXPECT_EQ(order.size(), 100u);
}

TEST(TaskQueueTest, StopFromAnotherThreadEndsAWaitingRun) {
    TaskQueue queue;
    // The stop may land before Run begins or while it is waiting, and Run has to return in both
    // cases. If it missed an early stop, this test would hang.
    std::thread stopper([&] { queue.Stop(); });
    queue.Run();
    stopper.join();
    EXPECT_TRUE(queue.IsStopped());
}

// The host's loop waits for work only until its next timer: a wait with nothing posted ends on time,
// one with work posted ends at once, and a stopped queue says so.
TEST(TaskQueueTest, RunForWaitsNoLongerThanAskedAndReportsAStop) {
    TaskQueue queue;
    EXPECT_TRUE(queue.RunFor(std::chrono::milliseconds(20)));

    int ran = 0;
    std::thread producer([&] { queue.Post([&ran] { ++ran; }); });
    // Joining first makes sure the work is already queued when RunFor starts. The ten minute limit
    // is there to be noticed: a queue that slept through waiting work would stall the test.
    producer.join();
    EXPECT_TRUE(queue.RunFor(std::chrono::minutes(10)));
    EXPECT_EQ(ran, 1);

    std::thread stopper([&] { queue.Stop(); });
    EXPECT_FALSE(queue.RunFor(std::chrono::minutes(10)));
    stopper.join();
}

TEST(DecimalTextTest, AlwaysFixedWithAPointAndAFraction) {
    // The smallest and largest values are the ones that default formatting would write with an
    // exponent. Whole numbers must still end in ".0".
    const std::pair<double, const char*> cases[] = {{0.0, "0.0"},
                                                    {30.0, "30.0"},
                                                    {12.5, "12.5"},
                                                    {-20.25, "-20.25"},
                                                    {0.00001, "0.00001"},
                                                    {2500.0, "2500.0"},
                                                    {1e21, "1000000000000000000000.0"}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(DecimalText(value), text);
    }
}

TEST(MoscowTimeTextTest, IsHoursAndMinutesThreeHoursAheadOfUtc) {
    using namespace std::chrono;
    // 09:05:59 UTC becomes 12:05, with the seconds cut off and not rounded up. 21:30 passes
    // midnight into the next day, and the next month, as 00:30, while 20:59 gives 23:59, the last
    // minute before the wrap.
    const sys_days day = year{2024} / 1 / 31;
    EXPECT_EQ(MoscowTimeText(day + hours(9) + minutes(5) + seconds(59)), "12:05");
    EXPECT_EQ(MoscowTimeText(day + hours(21) + minutes(30)), "00:30");
    EXPECT_EQ(MoscowTimeText(day + hours(20) + minutes(59)), "23:59");
}

} // namespace
} // namespace TuvraServer
