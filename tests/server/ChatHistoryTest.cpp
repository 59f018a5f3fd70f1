/*
 * Checks that a chat log kept in a file survives restarts, stays within its capacity, hides
 * private lines and copes with damaged or unwritable files. A test adds lines through one
 * ChatHistory and, where the disk matters, loads a second one from the same path. No test calls a
 * save method, because Add alone has to put the line on disk. The fixture gives each test its own
 * temporary folder, so no lines carry over.
 */
#include "server/chat/ChatHistory.h"

#include "platform/storage/AtomicFile.h"
#include "server/ServerTestSupport.h"

#include <gtest/gtest.h>

namespace TuvraServer {
namespace {

using Testing::TempFolder;

// A recipient of "0" makes the line public and leaves its nick empty. Otherwise nicks are built
// from the ids, so sender 101 becomes "nick101".
ChatLine Line(std::string message, std::string from, std::string to = "0") {
    ChatLine line;
    line.Time = "12:05";
    line.Message = std::move(message);
    line.FromId = from;
    line.FromNick = "nick" + from;
    line.ToId = to;
    line.ToNick = to == "0" ? "" : "nick" + to;
    return line;
}

std::vector<std::string> Messages(const std::vector<ChatLine>& lines) {
    std::vector<std::string> texts;
    for (const ChatLine& line : lines) {
        texts.push_back(line.Message);
    }
    return texts;
}

class ChatHistoryTest : public ::testing::Test {
protected:
    TempFolder folder;
    // Built from folder, so it has to be declared after it: members are initialized in declaration
    // order.
    std::filesystem::path file = folder.Path() / "chat.json";
};

TEST_F(ChatHistoryTest, ARestartKeepsEveryLineAndGoesOnNumbering) {
    {
        ChatHistory chat(file);
        // No file exists yet, and Load must count that as success, not as damage.
        ASSERT_TRUE(chat.Load());
        EXPECT_EQ(chat.Add(Line("Привет, \"мир\"\n", "101")).Id, "1");
        EXPECT_EQ(chat.Add(Line("secret", "101", "102")).Id, "2");
    }
    ChatHistory restarted(file);
    std::string error;
    ASSERT_TRUE(restarted.Load(&error)) << error;
    ASSERT_EQ(restarted.Lines().size(), 2u);
    const ChatLine& first = restarted.Lines().front();
    EXPECT_EQ(first.Message, "Привет, \"мир\"\n");
    EXPECT_EQ(first.FromNick, "nick101");
    EXPECT_EQ(first.Time, "12:05");
    EXPECT_TRUE(first.IsPublic());
    EXPECT_EQ(restarted.Lines().back().ToNick, "nick102");
    EXPECT_EQ(restarted.Add(Line("third", "102")).Id, "3");
}

TEST_F(ChatHistoryTest, KeepsOnlyTheNewestLinesUpToItsCapacity) {
    {
        ChatHistory chat(file, 3);
        for (int i = 1; i <= 5; ++i) {
            chat.Add(Line("m" + std::to_string(i), "101"));
        }
        EXPECT_EQ(Messages(chat.VisibleTo("101")), (std::vector<std::string>{"m3", "m4", "m5"}));
    }
    // The file holds the bounded list too, and a smaller capacity on load trims it further.
    ChatHistory smaller(file, 2);
    ASSERT_TRUE(smaller.Load());
    EXPECT_EQ(Messages(smaller.VisibleTo("101")), (std::vector<std::string>{"m4", "m5"}));
    // Numbering goes on from the last id, not from the number of lines held: two lines are left
    // here, yet the next id is 6.
    EXPECT_EQ(smaller.Add(Line("m6", "101")).Id, "6");
}

TEST_F(ChatHistoryTest, PrivateLinesAreSeenOnlyBySenderAndRecipient) {
    ChatHistory chat(file);
    chat.Add(Line("public", "101"));
    chat.Add(Line("to bob", "101", "102"));
    chat.Add(Line("to alice", "103", "101"));
    EXPECT_EQ(Messages(chat.VisibleTo("101")), (std::vector<std::string>{"public", "to bob", "to alice"}));
    EXPECT_EQ(Messages(chat.VisibleTo("102")), (std::vector<std::string>{"public", "to bob"}));
    EXPECT_EQ(Messages(chat.VisibleTo("104")), (std::vector<std::string>{"public"}));
}

TEST_F(ChatHistoryTest, EverySaveReplacesTheWholeFileAndLeavesNoTemporaryFiles) {
    ChatHistory chat(file);
    for (int i = 0; i < 3; ++i) {
        chat.Add(Line("line " + std::to_string(i), "101"));
        // Loading through a second object while the first is still alive proves that Add itself
        // wrote the file and did not leave it to a destructor.
        ChatHistory reader(file);
        ASSERT_TRUE(reader.Load()) << "after line " << i;
        EXPECT_EQ(reader.Lines().size(), static_cast<std::size_t>(i + 1));
    }
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{"chat.json"});
}

TEST_F(ChatHistoryTest, ADamagedFileIsReportedAndAFailedSaveKeepsTheChatGoing) {
    // The row stops after three fields, too few for a line, so Load must refuse the file and name
    // it in the error.
    ASSERT_TRUE(Platform::Storage::AtomicFile::Write(file, R"({"lines":[["1","12:00","short row"]]})"));
    ChatHistory damaged(file);
    std::string error;
    EXPECT_FALSE(damaged.Load(&error));
    EXPECT_NE(error.find("chat.json"), std::string::npos) << error;

    // A folder where the file should be makes every save fail; the lines are still served.
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    ChatHistory chat(file);
    chat.Add(Line("kept in memory", "101"));
    EXPECT_EQ(Messages(chat.VisibleTo("101")), std::vector<std::string>{"kept in memory"});
}

} // namespace
} // namespace TuvraServer
