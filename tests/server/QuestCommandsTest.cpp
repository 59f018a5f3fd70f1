/*
 * Checks the quest dialogue, the reward at its end, the chest whose contents go into the bag, and
 * the reader of quest books. Entering shows the player's current step; a reply gives the index of
 * one of its answers and moves to the step that answer names, which is kept in the account.
 * Reaching a step with a reward pays it into the inventory once. The dialogue tests use a small
 * book built in code, while the reader tests load the packaged book and broken ones from disk.
 */
#include "map/data/ItemId.h"
#include "network/APIResponse.h"
#include "network/responses/CraftResponses.h"
#include "network/responses/ItemResponses.h"
#include "network/responses/QuestResponses.h"
#include "platform/storage/AtomicFile.h"
#include "server/GameServerFixture.h"
#include "server/TestRules.h"
#include "server/TestWorld.h"
#include "server/inventory/InventoryStore.h"
#include "server/quests/QuestBookReader.h"
#include "server/rules/RulesLoader.h"
#include "server/world/ChestContents.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace TuvraServer {
namespace {

using Testing::TextOf;
using TuvraClient::Network::APIResponse;
using TuvraClient::Network::Responses::AtQuestResponse;
using TuvraClient::Network::Responses::GetItemResponse;
using TuvraClient::Network::Responses::ItemRow;
using TuvraClient::Network::Responses::MapResponse;

// gate -> (0) task -> (0) end with 20 gold; gate -> (1) about -> (0) task.
QuestBook TestBook() {
    QuestBook book;
    book.Nick = "Наставник";
    book.Start = "gate";
    // A step is its header, description, answers and reward. An answer pairs its text with the
    // name of the next step, and the empty last braces mean no reward. A step without answers is
    // an end.
    book.Steps["gate"] = {"Ворота",
                          "<img src=\"pics/quest_academy\">Здравствуй.",
                          {{"Помогу", "task"}, {"Что здесь?", "about"}},
                          {}};
    book.Steps["about"] = {"Академия", "Здесь учат.", {{"Какое дело?", "task"}}, {}};
    book.Steps["task"] = {"Дело", "Сходи в лес.", {{"Сходил", "end"}}, {}};
    book.Steps["end"] = {"Готово", "Спасибо.", {}, QuestReward{"gold", 20}};
    return book;
}

// A base class, listed before the fixture, so that the folder exists when the settings open the
// store in it.
struct StoreFolder {
    Testing::TempFolder storeFolder;
};

ServerSettings QuestSettings(const std::filesystem::path& folder, std::uint64_t seed) {
    ServerSettings settings = Testing::SmallWorldSettings(seed, std::chrono::seconds(90));
    GameRules rules = Testing::TestRules();
    rules.Quests = TestBook();
    settings.Rules = std::make_shared<const GameRules>(std::move(rules));
    settings.Inventory = std::make_shared<InventoryStore>(folder / "server.db");
    return settings;
}

class QuestCommandsTest : protected StoreFolder, public Testing::GameServerFixture {
protected:
    // The seed decides the world, so a derived fixture can ask for one with what its test needs.
    explicit QuestCommandsTest(std::uint64_t seed = 3)
        : GameServerFixture(QuestSettings(storeFolder.Path(), seed)) {}

    AtQuestResponse Ask(ConnectionId who, const std::string& request) {
        Send(who, request);
        const std::vector<std::string> sent = link.Take(who);
        // One request must bring one text: a reward or a saved step adds no extra message.
        EXPECT_EQ(sent.size(), 1u);
        return APIResponse::GetResponseOfType<AtQuestResponse>(sent.at(0));
    }
    AtQuestResponse Enter(ConnectionId who) { return Ask(who, R"({"cmd":"at_in","ch":"1"})"); }
    AtQuestResponse Reply(ConnectionId who, const std::string& idx) {
        return Ask(who, R"({"cmd":"at_reply","idx":")" + idx + R"(","ch":"1"})");
    }
    // A refusal has no quest and gives an empty header, which no step of the test book has.
    static std::string Header(const AtQuestResponse& answer) {
        return answer.quest ? answer.quest->header.value_or("") : "";
    }
    std::int64_t Gold(std::string_view login) { return settings.Inventory->Count(login, "gold"); }
};

TEST_F(QuestCommandsTest, TheQuestIsAnsweredToItsEndAndRewardsOnce) {
    LogIn(Bob, "bob", "bob-pw", "4321");
    const AtQuestResponse gate = Enter(Bob);
    ASSERT_TRUE(gate.Success());
    EXPECT_EQ(gate.a, "at_in");
    ASSERT_TRUE(gate.quest.has_value());
    EXPECT_EQ(gate.quest->header, "Ворота");
    EXPECT_EQ(gate.quest->description, "<img src=\"pics/quest_academy\">Здравствуй.");
    EXPECT_EQ(gate.quest->nick, "Наставник");
    // Each answer is listed as its index, written as text, and its words; `Reply` sends that index
    // back.
    EXPECT_EQ(gate.quest->replies,
              (std::vector<std::vector<std::string>>{{"0", "Помогу"}, {"1", "Что здесь?"}}));

    // The long way round: gate, about, task, end. At the gate answer 1 leads to about, and from
    // there answer 0 is the only one each time.
    EXPECT_EQ(Header(Reply(Bob, "1")), "Академия");
    EXPECT_EQ(Header(Reply(Bob, "0")), "Дело");
    const AtQuestResponse end = Reply(Bob, "0");
    EXPECT_EQ(end.a, "at_reply");
    EXPECT_EQ(Header(end), "Готово");
    EXPECT_TRUE(end.quest->replies->empty());
    EXPECT_EQ(Gold("bob"), 20);

    // Coming back shows the end again, and nothing more is given.
    EXPECT_EQ(Header(Enter(Bob)), "Готово");
    EXPECT_EQ(Gold("bob"), 20);
    EXPECT_EQ(Gold("alice"), 0);
}

TEST_F(QuestCommandsTest, ProgressIsKeptWithTheAccountAndOutlivesALogin) {
    LogIn(Bob, "bob", "bob-pw", "4321");
    Enter(Bob);
    Reply(Bob, "0");
    EXPECT_EQ(accounts.FindByLogin("bob")->QuestStep, "task");
    // A player who has not answered anything has no step at all, rather than the name of the first
    // one.
    EXPECT_FALSE(accounts.FindByLogin("alice")->QuestStep.has_value());

    Disconnect(Bob);
    link.Forget();
    LogIn(Bob, "bob", "bob-pw", "4321");
    EXPECT_EQ(Header(Enter(Bob)), "Дело");
    // A new store on the same file shows that the step was saved to disk and not just held by the
    // server.
    AccountStore reread(accounts.File());
    ASSERT_TRUE(reread.Load());
    EXPECT_EQ(reread.FindByLogin("bob")->QuestStep, "task");
}

TEST_F(QuestCommandsTest, AnswersTheStepDoesNotHaveAreRefusedAndChangeNothing) {
    LogIn(Bob, "bob", "bob-pw", "4321");
    Enter(Bob);
    // The gate has answers 0 and 1, so 2 is the first index too high. "0 " shows that the whole
    // text must be a number: a valid digit with something behind it is refused too.
    for (const char* idx : {"2", "-1", "x", "", "0 "}) {
        const AtQuestResponse refused = Reply(Bob, idx);
        EXPECT_FALSE(refused.Success()) << idx;
        EXPECT_EQ(refused.err, "Такого ответа нет") << idx;
    }
    Send(Bob, R"({"cmd":"at_reply","ch":"1"})");
    EXPECT_EQ(TextOf(link.TakeOne(Bob), "err"), "Такого ответа нет");
    // Still empty although Bob entered the quest: showing the first step stores nothing, only an
    // accepted answer does.
    EXPECT_FALSE(accounts.FindByLogin("bob")->QuestStep.has_value());
}

TEST_F(QuestCommandsTest, LeavingSucceedsAndNothingIsAnsweredBeforeLogin) {
    LogIn(Bob, "bob", "bob-pw", "4321");
    Send(Bob, R"({"cmd":"at_out","ch":"1"})");
    const Platform::Json::Node out = link.TakeOne(Bob);
    EXPECT_EQ(TextOf(out, "a"), "at_out");
    EXPECT_EQ(TextOf(out, "r"), "1");

    // Carol never logged in on this connection.
    Send(Carol, R"({"cmd":"at_in","ch":"1"})");
    EXPECT_NE(TextOf(link.TakeOne(Carol), "r"), "1");
}

// The chest of the forest chunk puts its money and its find into the bag.
class ChestIntoBagTest : public QuestCommandsTest {
protected:
    // Picks a seed whose forest chunk has an item of kind 's', the chest the test looks for.
    ChestIntoBagTest() : QuestCommandsTest(Testing::SeedWithKindInForest('s')) {}
};

TEST_F(ChestIntoBagTest, AChestsContentsAnswerAndGoIntoTheBag) {
    LogIn(Bob, "bob", "bob-pw", "4321");
    // The map request makes the server list the items near this place, which gives the chest's
    // position.
    Send(Bob, R"({"cmd":"map","ch":"1","id":0,"pos":[-2,0,-2]})");
    const auto map = APIResponse::GetResponseOfType<MapResponse>(link.Take(Bob).at(0));
    std::vector<ItemRow> rows;
    for (const ItemRow& row : map.Items()) {
        rows.push_back(row);
    }
    const auto chest =
        std::find_if(rows.begin(), rows.end(), [](const ItemRow& row) { return row.type[0] == 's'; });
    ASSERT_NE(chest, rows.end());
    // What Bob held before (a newcomer's kit, if the bag gives one).
    auto heldOf = [this](std::string_view kind) {
        std::int64_t held = settings.Inventory->Count("bob", kind);
        for (const StoredItem& item : settings.Inventory->Items("bob")) {
            held += item.Kind == kind ? item.Count : 0;
        }
        return held;
    };
    // Everything is counted before the chest is taken, so the differences below are what the chest
    // gave. A find of a kind not listed here makes `before.at` throw.
    const std::int64_t goldBefore = heldOf("gold");
    std::map<std::string, std::int64_t> before;
    for (const std::string_view kind : {"herb", "ore", "potion_health", "potion_mana"}) {
        before[std::string(kind)] = heldOf(kind);
    }
    // The row's x and y are the ground plane, so y goes into the third place of the position and
    // the height is 0.
    Send(Bob, R"({"cmd":"get","pos":[)" + std::to_string(chest->x) + ",0," + std::to_string(chest->y) +
                  R"(],"id":0,"ch":"1"})");
    const auto taken = APIResponse::GetResponseOfType<GetItemResponse>(link.Take(Bob).at(0));
    ASSERT_TRUE(taken.Success());
    // The money comes first and the find second.
    ASSERT_TRUE(taken.items && taken.items->size() == 2u);
    const auto& money = taken.items->at(0);
    const auto& find = taken.items->at(1);
    EXPECT_GT(money.money, 0);
    EXPECT_EQ(money.pic, "pics/coins");
    ASSERT_TRUE(find.pid.has_value());
    EXPECT_EQ(find.pic, "pics/" + *find.pid);
    EXPECT_EQ(heldOf("gold") - goldBefore, money.money);
    // Gives the key under which the find is kept, which is what the bag is searched for.
    const auto place = ChestContents::PlaceOf(find);
    ASSERT_TRUE(place.has_value()) << *find.pid;
    EXPECT_EQ(heldOf(place->Key) - before.at(std::string(place->Key)), find.cnt);
    EXPECT_EQ(settings.Inventory->Count("alice", "gold"), 0);
}

TEST(QuestBookReaderTest, ThePackagedQuestCanBeAnsweredToAnEnd) {
    const QuestBook book = RulesLoader::Load(RulesLoader::FindFolder(TUVRA_BIN_DIR)).Quests;
    // Walking the first answer of every step reaches a step without answers that rewards.
    std::string at = book.Start;
    // The limit of 20 steps stops the walk if first answers lead in a circle; the check after it
    // then fails, as the step reached is no end.
    for (int steps = 0; steps < 20 && !book.Find(at)->IsEnd(); ++steps) {
        at = book.Find(at)->Replies.front().Next;
    }
    ASSERT_TRUE(book.Find(at)->IsEnd());
    EXPECT_TRUE(book.Find(at)->Reward.has_value());
    EXPECT_NE(book.Find(book.Start)->Description.find("<img src=\"pics/quest_"), std::string::npos);
}

TEST(QuestBookReaderTest, BrokenBooksNameTheirField) {
    // Each book has one mistake: an answer to a step that doesn't exist, a start that is no step,
    // a missing description and a reward of zero. The error must name the path of that field, so
    // the book's writer can find it.
    const struct {
        const char* Text;
        const char* Error;
    } cases[] = {
        {R"({"nick":"n","start":"a","steps":{"a":{"header":"h","description":"d","replies":[{"text":"t","next":"b"}]}}})",
         "steps.a.replies"},
        {R"({"nick":"n","start":"z","steps":{"a":{"header":"h","description":"d","replies":[]}}})", "start"},
        {R"({"nick":"n","start":"a","steps":{"a":{"header":"h","replies":[]}}})", "steps.a.description"},
        {R"({"nick":"n","start":"a","steps":{"a":{"header":"h","description":"d","replies":[],"reward":{"resource":"gold","count":0}}}})",
         "steps.a.reward.count"},
    };
    for (const auto& c : cases) {
        // A new folder for each case, so no earlier book is left in it.
        Testing::TempFolder folder;
        ASSERT_TRUE(Platform::Storage::AtomicFile::Write(folder.Path() / "quests.json", c.Text));
        try {
            QuestBookReader::Read(folder.Path());
            // Reached only if the broken book was accepted.
            ADD_FAILURE() << c.Text;
        } catch (const RulesError& error) {
            EXPECT_NE(std::string(error.what()).find(c.Error), std::string::npos) << error.what();
        }
    }
}

} // namespace
} // namespace TuvraServer
