/*
 * Feeds literal server JSON to the response records and checks what arrives in their members.
 * Answers are read either straight from text with APIResponse::GetResponseOfType or through an
 * IncomingMessage, which parses once and then offers the envelope, the tree and typed reads. Many
 * samples mix quoted and bare numbers on purpose, because the declared type of a member decides
 * the result and not the JSON type. The last test goes the other way and writes a record, then
 * reads it back.
 */
#include "network/APIResponse.h"
#include "network/IncomingMessage.h"
#include "network/responses/BagResponse.h"
#include "network/responses/BattleStateResponse.h"
#include "network/responses/ClientNotifications.h"
#include "network/responses/CraftResponses.h"
#include "network/responses/MagicResponse.h"
#include "network/responses/QuestResponses.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace TuvraClient::Network {
namespace {

using namespace Responses;
using namespace ClientNotifications;

TEST(Responses, BagAnswerReadsItsListsAndLeavesTheRawBagObjectToTheTree) {
    // hp is a number and mana a text in the same answer, x is quoted among bare numbers, and the
    // two item ids differ in the same way. The assertions below show each converted to its
    // member's type.
    const IncomingMessage message(
        R"({"a":"bag","r":"1","hp":100,"mana":"50/60","types":["Оружие","Броня"],)"
        R"("wear":[{"name":"Меч","pos":{"h":64,"x":"10","w":32,"y":-4,"z":2},"pic":"s.png","type":1,"desc":"d","id":"901"}],)"
        R"("items":[{"name":"Лук","pic":"b.png","desc":"","type":"2","dhand":1,"id":902}],)"
        R"("bag":{"wood":5,"gold":[3,"Золото","/i/g.png"]}})");
    const auto bag = message.Read<BagResponse>();
    EXPECT_TRUE(bag.Success());
    // The number 100 becomes the text "100", since hp must also be able to hold forms like the
    // 50/60 of mana.
    EXPECT_EQ(bag.hp, "100");
    EXPECT_EQ(bag.mana, "50/60");
    EXPECT_EQ(bag.types, (std::vector<std::string>{"Оружие", "Броня"}));
    // ASSERT stops the test here if the list has the wrong size, because front() on an empty
    // vector is undefined.
    ASSERT_EQ(bag.wear->size(), 1u);
    const Wear& sword = bag.wear->front();
    EXPECT_EQ(sword.name, "Меч");
    ASSERT_TRUE(sword.pos.has_value());
    // Collecting the five numbers in a vector gives one comparison that prints them all on
    // failure. The quoted x arrives as 10, and y keeps its minus sign.
    EXPECT_EQ((std::vector<int>{sword.pos->h, sword.pos->x, sword.pos->w, sword.pos->y, sword.pos->z}),
              (std::vector<int>{64, 10, 32, -4, 2}));
    EXPECT_EQ(sword.id, 901);
    ASSERT_EQ(bag.items->size(), 1u);
    EXPECT_EQ(bag.items->front().type, 2);
    EXPECT_EQ(bag.items->front().dhand, "1");
    EXPECT_EQ(bag.items->front().id, 902);
    // The bag object has keys that vary and values of mixed shape, a number for wood and an array
    // for gold, so it is checked through the tree. Writing it out again must give the same text,
    // with the keys in the order received.
    EXPECT_EQ(message.Root().Find("bag")->ToJson(), R"({"wood":5,"gold":[3,"Золото","/i/g.png"]})");

    // An absent key gives an empty optional, both in the tree and in the record, and the read
    // itself succeeds.
    const IncomingMessage withoutBag(R"({"a":"bag","r":"1"})");
    EXPECT_FALSE(withoutBag.Root().Find("bag").has_value());
    EXPECT_FALSE(withoutBag.Read<BagResponse>().items.has_value());
}

// The keys inside the entries come in a different order from list to list, so members have to be
// matched by key and not by position.
TEST(Responses, MagicAnswerReadsItsFiveListsInOrder) {
    const auto magic = APIResponse::GetResponseOfType<MagicResponse>(
        R"({"a":"magic","r":"1","abils":[{"cid":7,"canuse":"1","cnt":2,"name":"Рывок","status":"","pid":"33"}],)"
        R"("magic":[{"max_dmg":10,"status":"ok","canuse":0,"id":"55","cnt":1,"name":"Огонь","min_dmg":"4","pic":"f.png"}],)"
        R"("knight":[],"bm_book":[{"id":"8","name":"Книга","status":"s","canuse":1,"cnt":3}],)"
        R"("mag_book":[{"pid":"2","canuse":1,"cid":"9","status":"","mana":15,"name":"Щит","cnt":1}]})");
    ASSERT_EQ(magic.abils->size(), 1u);
    // Conversion works in both directions within one entry: cid arrives as 7 and is kept as "7",
    // while canuse arrives as "1" and is kept as 1.
    EXPECT_EQ(magic.abils->front().cid, "7");
    EXPECT_EQ(magic.abils->front().canuse, 1);
    EXPECT_EQ(magic.abils->front().pid, "33");
    EXPECT_EQ(magic.magic->front().min_dmg, 4);
    EXPECT_EQ(magic.magic->front().id, "55");
    // An empty array is present but has no entries. That is not the same as an absent one, for
    // which the optional itself would be empty.
    EXPECT_TRUE(magic.knight->empty());
    EXPECT_EQ(magic.bm_book->front().cnt, 3);
    EXPECT_EQ(magic.mag_book->front().mana, 15);
}

TEST(Responses, BattleStateReadsFightersObstaclesAndLog) {
    const auto battle = APIResponse::GetResponseOfType<BattleStateResponse>(
        R"({"cmd":"battle_update","bid":"b1","log":[["12:00:01","Удар"],[5,"x"]],"type":12,)"
        R"("unbs":[{"pic":"p.png","nk":"Hero","id":"17","x":2,"y":"3","inj":[0,0,1,0,0],"mhp":100,"hp":80,)"
        R"("mmp":50,"mp":20,"sd":0,"lpc":"l.png","rpc":"r.png","freeze":1,"lvl":5,"lck":3,"rc":2,"acclvl":1,"astral":0.5}],)"
        R"("deads":[],"obsts":[{"pic":"rock.png","x":4,"y":5}],"fldx":10,"fldy":8,"round":"3","timer":25})");
    EXPECT_EQ(battle.bid, "b1");
    // A log line is a list of texts, so the number 5 in the second line becomes "5".
    EXPECT_EQ(battle.log, (std::vector<std::vector<std::string>>{{"12:00:01", "Удар"}, {"5", "x"}}));
    EXPECT_EQ(battle.type, 12);
    ASSERT_EQ(battle.unbs->size(), 1u);
    const Player& hero = battle.unbs->front();
    EXPECT_EQ(hero.nk, "Hero");
    EXPECT_EQ(hero.y, 3);
    // inj keeps its five positions, zeros included. Dropping the zeros would lose the place of the
    // 1.
    EXPECT_EQ(hero.inj, (std::vector<int>{0, 0, 1, 0, 0}));
    EXPECT_EQ(hero.freeze, 1);
    // 0.5 has an exact binary form, so comparing floats for equality is reliable here.
    EXPECT_EQ(hero.astral, 0.5f);
    EXPECT_TRUE(battle.deads->empty());
    EXPECT_EQ(battle.obsts->front().x, 4);
    EXPECT_EQ(battle.fldx, 10);
    // round is quoted in the sample while timer is not, and both end up as numbers.
    EXPECT_EQ(battle.round, 3);
    EXPECT_EQ(battle.timer, 25);
}

TEST(Responses, QuestChestAndCraftAnswers) {
    const auto quest = APIResponse::GetResponseOfType<AtQuestResponse>(
        R"({"a":"at_in","r":"1","quest":{"header":"Старик","description":"<img src=\"/q/1.png\"> Помоги",)"
        R"("replies":[[1,"Да"],["2","Нет"]],"nick":"npc"}})");
    // Guards the dereferences below, which are undefined on an empty optional.
    ASSERT_TRUE(quest.quest.has_value());
    EXPECT_EQ(quest.quest->description, "<img src=\"/q/1.png\"> Помоги");
    // The first reply has the bare number 1 and the second the quoted 2; after reading both are
    // texts.
    EXPECT_EQ(quest.quest->replies, (std::vector<std::vector<std::string>>{{"1", "Да"}, {"2", "Нет"}}));

    const auto chest = APIResponse::GetResponseOfType<GetItemResponse>(
        R"({"a":"get","r":"1","type":"s1","items":[{"pic":"g.png","pid":"1","name":"Золото","money":25,"cnt":1}]})");
    EXPECT_EQ(chest.type, "s1");
    EXPECT_EQ(chest.items->front().money, 25);

    const auto craft = APIResponse::GetResponseOfType<StartCraftResponse>(R"({"a":"start_craft","tm":"12"})");
    EXPECT_EQ(craft.tm, 12);
    // The sample has no type key, and its absence stays visible rather than turning into an empty
    // text.
    EXPECT_FALSE(craft.type.has_value());

    // Each reply has to be a list of its own. Bare numbers in that place make the whole read fail
    // at once, before a record is returned.
    EXPECT_THROW(APIResponse::GetResponseOfType<AtQuestResponse>(R"({"quest":{"replies":[1,2]}})"),
                 Platform::Json::JsonError);
}

TEST(Responses, RelayedUserMessagesReadAsTheirNotification) {
    const IncomingMessage update(
        R"({"cmd":"msg","fid":"17","msg":{"act":"upd","coords":["1.5","0","-2"],"target":[10,0,20.25],"action":3}})");
    std::optional<std::string> act;
    // The kind of a relayed message sits in msg.act, below the envelope. The call returns whether
    // it found one and puts it into act, by which a caller can choose the type for Read.
    ASSERT_TRUE(update.GetMessageResponseType(act));
    EXPECT_EQ(act, "upd");
    EXPECT_EQ(update.Envelope().fid, "17");
    const auto action = update.Read<PlayerActionMessage>();
    EXPECT_EQ(action.msg->coords, (std::vector<std::string>{"1.5", "0", "-2"}));
    // The sample sends target as numbers, and they turn into texts without gaining a fraction: 10
    // becomes "10" and not "10.0".
    EXPECT_EQ(action.msg->target, (std::vector<std::string>{"10", "0", "20.25"}));
    EXPECT_EQ(action.msg->action, 3);

    // Builds a message from a bare body, with no cmd or fid around it. The message is a temporary
    // that lives until the end of the full expression, long enough for the member reads chained
    // onto it.
    const auto body = [](const char* json) { return IncomingMessage(json); };
    EXPECT_EQ(body(R"({"msg":{"act":"chmap","map":"2"}})").Read<ChangeMapMessage>().msg->map, 2);
    EXPECT_EQ(body(R"({"msg":{"act":"mmode","mode":1}})").Read<MoveModeMessage>().msg->mode, 1);
    const auto craft =
        body(R"({"msg":{"act":"crstate","itemid":123456,"level":2,"done":1}})").Read<CraftStateMessage>();
    EXPECT_EQ((std::vector<int>{craft.msg->itemid, craft.msg->level, craft.msg->done}),
              (std::vector<int>{123456, 2, 1}));
    EXPECT_EQ(body(R"({"msg":{"act":"coll","itemid":-5}})").Read<ItemCollectedMessage>().msg->itemid, -5);
    // This notification carries nothing besides act, so the only thing to check is that msg is
    // present.
    EXPECT_TRUE(body(R"({"msg":{"act":"reqlst"}})").Read<ShouldRequestListMessage>().msg.has_value());
}

TEST(Responses, AServerAnswerWrittenFromARecordReadsBackTheSame) {
    BattleStateResponse battle;
    battle.cmd = "battle_init";
    battle.bid = "b1";
    battle.log = std::vector<std::vector<std::string>>{{"t", "Начало"}};
    // A default fighter is enough, as the test is about the round trip and not about game values.
    battle.unbs = std::vector<Player>{Player{}};
    battle.unbs->front().nk = "Hero";
    battle.unbs->front().astral = 1.0f;
    battle.fldx = 10;
    const std::string text = Platform::Json::ToJson(battle);
    // rfind with a start position of 0 can match only at the beginning, so a result of 0 means
    // that the text starts with this prefix. It shows type written as 0 although it was never set,
    // and nk as the first key of the fighter.
    EXPECT_EQ(
        text.rfind(R"({"cmd":"battle_init","bid":"b1","log":[["t","Начало"]],"type":0,"unbs":[{"nk":"Hero",)",
                   0),
        0u)
        << text;
    // Covers what the prefix leaves out: reading the text and writing it again must reproduce it
    // to the last character.
    EXPECT_EQ(Platform::Json::ToJson(APIResponse::GetResponseOfType<BattleStateResponse>(text)), text);
}

} // namespace
} // namespace TuvraClient::Network
