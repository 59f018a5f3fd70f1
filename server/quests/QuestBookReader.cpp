/*
 * Builds the quest book from quests.json through RulesFile, which words and throws the errors.
 * Read takes the speaker and the start id, then turns each member of the steps object into a
 * QuestStep with its replies and optional reward. Links are checked last, on the finished book, so
 * a book that is returned has no reply or start that Find would answer with null.
 */
#include "server/quests/QuestBookReader.h"

#include "server/rules/RulesFile.h"

#include <string>

namespace TuvraServer {
namespace {

constexpr int LargestReward = 1000000;

std::vector<QuestReply> ReadReplies(const RulesFile& file, const Platform::Json::Value& step,
                                    const std::string& where) {
    const Platform::Json::Value replies = file.Member(step, where, "replies");
    const std::string field = RulesFile::Path(where, "replies");
    if (!replies.IsArray()) {
        file.Fail(field, "expected an array of answers");
    }
    std::vector<QuestReply> read;
    int index = 0;
    // The index serves only the error text: a bad first answer of step "hello" is reported under
    // "steps.hello.replies[0]". An empty array runs no turn and gives a step that ends the quest.
    for (const Platform::Json::Value reply : replies.Elements()) {
        const std::string at = field + "[" + std::to_string(index++) + "]";
        read.push_back({file.Text(reply, at, "text"), file.Text(reply, at, "next")});
    }
    return read;
}

std::optional<QuestReward> ReadReward(const RulesFile& file, const Platform::Json::Value& step,
                                      const std::string& where) {
    // Find rather than file.Member, which would throw: an absent or null reward means the step
    // gives none. Once a reward is there, both its fields are required, and a count of 0 is
    // refused.
    const std::optional<Platform::Json::Value> reward = step.Find("reward");
    if (!reward || reward->IsNull()) {
        return std::nullopt;
    }
    const std::string at = RulesFile::Path(where, "reward");
    return QuestReward{file.Text(*reward, at, "resource"),
                       file.Integer(*reward, at, "count", 1, LargestReward)};
}

// Runs after all steps are in the map because a reply may name a step that stands later in the
// file. Steps may lead back to each other; only a missing id fails.
void CheckLinks(const RulesFile& file, const QuestBook& book) {
    if (book.Find(book.Start) == nullptr) {
        file.Fail("start", "names no step");
    }
    for (const auto& [id, step] : book.Steps) {
        for (const QuestReply& reply : step.Replies) {
            if (book.Find(reply.Next) == nullptr) {
                file.Fail("steps." + id + ".replies", "\"" + reply.Next + "\" names no step");
            }
        }
    }
}

} // namespace

QuestBook QuestBookReader::Read(const std::filesystem::path& folder) {
    const RulesFile file(folder, "quests.json");
    QuestBook book;
    book.Nick = file.Text(file.Root(), "", "nick");
    book.Start = file.Text(file.Root(), "", "start");
    const Platform::Json::Value steps = file.Member(file.Root(), "", "steps");
    if (!steps.IsObject()) {
        file.Fail("steps", "expected an object of steps by id");
    }
    for (const Platform::Json::Value::Member member : steps.Members()) {
        const std::string where = "steps." + std::string(member.Key);
        QuestStep step;
        step.Header = file.Text(member.Item, where, "header");
        step.Description = file.Text(member.Item, where, "description");
        step.Replies = ReadReplies(file, member.Item, where);
        step.Reward = ReadReward(file, member.Item, where);
        book.Steps.emplace(std::string(member.Key), std::move(step));
    }
    CheckLinks(file, book);
    return book;
}

} // namespace TuvraServer
