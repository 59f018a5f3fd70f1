/*
 * Plays the magic commands against a test server: listing what can be used, casting in and out of
 * battle, using a battle book spell as an item, and teleporting. The settings are built first,
 * from the test rules with a small spell catalog and an inventory in a temporary folder, and the
 * fixture starts from them. Most tests then start a duel, send a request as JSON and read the
 * answer and the battle state behind it. Expected health and mana follow from the catalog's
 * numbers, with fighters starting at 100 health and 50 mana.
 */
#include "network/APIResponse.h"
#include "network/responses/AuthResponse.h"
#include "network/responses/BattleStateResponse.h"
#include "network/responses/MagicResponse.h"
#include "server/GameServerFixture.h"
#include "server/TestRules.h"
#include "server/inventory/InventoryStore.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace TuvraServer {
namespace {

using Testing::MoveText;
using TuvraClient::Network::APIResponse;
using TuvraClient::Network::Responses::AuthResponse;
using TuvraClient::Network::Responses::BattleStateResponse;
using TuvraClient::Network::Responses::MagicResponse;
using TuvraClient::Network::Responses::Player;
using namespace std::chrono_literals;

// Builds a battle spell. The pid and name are stored twice, in the kind and in its battle part,
// and must agree. A `uses` of 1 is listed as count 1 and drops to 0 after the cast.
SpellKind Spell(std::string pid, SpellKind::List list, BattleSpell::Effect effect, BattleSpell::Target aim,
                int mana, int power, int uses = -1) {
    SpellKind spell;
    spell.Pid = pid;
    spell.Name = "spell " + pid;
    spell.In = list;
    spell.Where = SpellKind::Place::Battle;
    spell.Battle = BattleSpell{pid, spell.Name, effect, aim, mana, power, 1, uses};
    return spell;
}

// Players enter battles with 50 mana (the account's). A fire cell spell (10 mana, 12 damage), a
// lightning at an enemy (8 mana, 10 damage, once a battle), a freeze at an enemy, the limits and tactic
// abilities, a heal of the battle book too dear for what is left after a few casts, a spell learnt from a
// scroll, and the teleport, the only world spell, to three towns.
SpellCatalog TestSpells() {
    using List = SpellKind::List;
    using Effect = BattleSpell::Effect;
    using Target = BattleSpell::Target;
    std::vector<SpellKind> spells{
        Spell("10004", List::MagicBook, Effect::Damage, Target::Cell, 10, 12),
        Spell("10010", List::MagicBook, Effect::Damage, Target::Enemy, 8, 10, 1),
        Spell("10008", List::MagicBook, Effect::Freeze, Target::Enemy, 12, 0),
        Spell("10011", List::Abilities, Effect::LiftLimits, Target::Self, 5, 0, 2),
        Spell("10023", List::Abilities, Effect::Tactic, Target::Self, 0, 0, 3),
        Spell("10019", List::BattleBook, Effect::Heal, Target::Self, 45, 15),
        Spell("10005", List::MagicBook, Effect::Damage, Target::Enemy, 10, 14),
    };
    // This must come before the teleport is added, while `back()` is still 10005. Without the
    // default mark a spell is neither listed nor castable until the account has learnt it.
    spells.back().Default = false;
    SpellKind teleport;
    teleport.Pid = "10027";
    teleport.Name = "Телепорт";
    teleport.In = List::Abilities;
    teleport.Where = SpellKind::Place::World;
    teleport.Teleport = true;
    teleport.Battle.Mana = 10;
    spells.push_back(teleport);
    // The towns have ids 1 to 3, so a request for town 4 names one that does not exist.
    return SpellCatalog(std::move(spells), {Town{"1", "Ковчег", SpawnPlace{0, 0.0, 0.0, 0.0}},
                                            Town{"2", "Среднеморье", SpawnPlace{0, -455.0, 0.0, -400.0}},
                                            Town{"3", "Утес дракона", SpawnPlace{0, 300.0, 0.0, 580.0}}});
}

// The rules are copied and given the test spells before they are shared as const, since they can't
// be changed through the settings afterwards.
ServerSettings MagicSettings(const std::filesystem::path& folder) {
    ServerSettings settings = Testing::SmallWorldSettings(3, std::chrono::seconds(90));
    GameRules rules = Testing::TestRules();
    rules.Spells = TestSpells();
    settings.Rules = std::make_shared<const GameRules>(std::move(rules));
    settings.Inventory = std::make_shared<InventoryStore>(folder / "server.db");
    return settings;
}

// Holds the folder in a base class because bases are built in the order they are listed, and
// before any member. The path is therefore ready when the fixture's constructor needs it, and the
// folder is removed only after the fixture is gone. As a member of the test class it would be used
// before it exists.
struct BagFolder {
    Testing::TempFolder bagFolder;
};

// An entry of any list of the answer: whether it is listed and can be used, and its count.
struct Listed {
    bool Present = false;
    int CanUse = 0;
    int Count = 0;
};

// Looks through one list of the answer; `key` is a pointer to the member that holds the id, as
// some entries are known by `pid` and others by `id`. A missing list or entry gives all zeros, so
// `CanUse` 0 alone does not tell an unlisted spell from one that can't be used now; check
// `Present` for that.
template <class Entry, class Key>
Listed Find(const std::optional<std::vector<Entry>>& list, Key key, const std::string& id) {
    if (list) {
        for (const Entry& entry : *list) {
            if ((entry.*key).value_or("") == id) {
                return {true, entry.canuse, entry.cnt};
            }
        }
    }
    return {};
}

// The pointer leads into `state`, so the state must outlive it. It is null when the state has no
// fighters or none with this id.
const Player* FighterIn(const BattleStateResponse& state, std::string_view id) {
    if (state.unbs) {
        for (const Player& player : *state.unbs) {
            if (player.id == id) {
                return &player;
            }
        }
    }
    return nullptr;
}

// Alice (uid 100) and Bob (uid 101) under the test battle rules and the spells above.
class MagicCommandsTest : protected BagFolder, public Testing::GameServerFixture {
protected:
    MagicCommandsTest() : GameServerFixture(MagicSettings(bagFolder.Path())) {}

    // Alice at (2, 2) attacks Bob at (4, 2) in battle "b1".
    void StartDuel() {
        // Bob's account also asks for a digit code, hence the fourth argument.
        LogIn(Alice, "alice", "alice-pw");
        LogIn(Bob, "bob", "bob-pw", "4321");
        Send(Alice, MoveText(0.0f, 5.0f));
        Send(Alice, R"({"cmd":"attack","tid":"101","ch":"1"})");
        // Drops the texts of the logins and the battle's start, so the first text a test takes is
        // the answer to its own request.
        link.Forget();
    }

    // Relies on nothing else waiting for this player, as the first text is taken for the answer;
    // with no text at all `at` throws.
    MagicResponse Magic(ConnectionId who) {
        Send(who, R"({"cmd":"magic","ch":"1"})");
        return APIResponse::GetResponseOfType<MagicResponse>(link.Take(who).at(0));
    }

    // The answer's outcome ("1" or the error) and the battle state that followed it, if any.
    std::pair<std::string, std::optional<BattleStateResponse>> Cast(ConnectionId who,
                                                                    const std::string& fields) {
        // `fields` is the inside of a JSON object without braces, such as "cid":"10019", and is
        // pasted in unescaped.
        Send(who, R"({"cmd":"cast",)" + fields + R"(,"ch":"1"})");
        const std::vector<std::string> texts = link.Take(who);
        const auto answer = APIResponse::GetResponseObject(texts.at(0));
        std::optional<BattleStateResponse> state;
        // The answer comes first and the newest battle state last. A lone text is an answer
        // without a state, which is what a refusal gives, so callers check the outcome before they
        // use the state.
        if (texts.size() > 1) {
            state = APIResponse::GetResponseOfType<BattleStateResponse>(texts.back());
        }
        return {answer.Success() ? "1" : answer.err.value_or(""), state};
    }
    std::string Outcome(ConnectionId who, const std::string& fields) { return Cast(who, fields).first; }
};

TEST_F(MagicCommandsTest, OutOfABattleOnlyTheTeleportCanBeUsedAndTheBagsPotionsAreListed) {
    LogIn(Alice, "alice", "alice-pw");
    const ItemKind& potion = *settings.Rules->Items.Find("potion_health");
    // The id given to the stack is the one the list must show, as a later use names the item by
    // it.
    const std::int64_t id = settings.Inventory->AddItem("alice", potion, 3);
    settings.Inventory->AddItem("alice", *settings.Rules->Items.Find("sword"));
    const MagicResponse answer = Magic(Alice);
    EXPECT_EQ(answer.a, "magic");
    EXPECT_TRUE(answer.Success());
    const Listed teleport = Find(answer.abils, &TuvraClient::Network::Responses::Ability::pid, "10027");
    EXPECT_TRUE(teleport.Present);
    EXPECT_EQ(teleport.CanUse, 1);
    EXPECT_EQ(teleport.Count, -1) << "no limit";
    // Spells of all three lists stay listed outside a battle but are marked unusable.
    EXPECT_EQ(Find(answer.abils, &TuvraClient::Network::Responses::Ability::pid, "10011").CanUse, 0);
    EXPECT_EQ(Find(answer.mag_book, &TuvraClient::Network::Responses::MagBook::pid, "10004").CanUse, 0);
    EXPECT_EQ(Find(answer.bm_book, &TuvraClient::Network::Responses::BmBook::id, "bm10019").CanUse, 0);
    EXPECT_FALSE(Find(answer.mag_book, &TuvraClient::Network::Responses::MagBook::pid, "10005").Present)
        << "not learnt";
    ASSERT_TRUE(answer.magic.has_value());
    ASSERT_EQ(answer.magic->size(), 1u) << "the sword is no magic item";
    EXPECT_EQ(answer.magic->at(0).id, std::to_string(id));
    EXPECT_EQ(answer.magic->at(0).cnt, 3);
    EXPECT_EQ(answer.magic->at(0).canuse, 1);
    EXPECT_EQ(Outcome(Alice, R"("cid":"10004","x":"4","y":"2")"), "Это можно применить только в бою");
}

TEST_F(MagicCommandsTest, InABattleItsSpellsCanBeUsedWhileManaAndCastsLastAndTheTeleportCannot) {
    StartDuel();
    MagicResponse answer = Magic(Alice);
    using TuvraClient::Network::Responses::Ability;
    using TuvraClient::Network::Responses::MagBook;
    EXPECT_EQ(Find(answer.abils, &Ability::pid, "10027").CanUse, 0);
    EXPECT_EQ(Find(answer.mag_book, &MagBook::pid, "10010").CanUse, 1);
    EXPECT_EQ(Find(answer.mag_book, &MagBook::pid, "10010").Count, 1);
    EXPECT_EQ(Find(answer.bm_book, &TuvraClient::Network::Responses::BmBook::id, "bm10019").CanUse, 1);
    EXPECT_EQ(Outcome(Alice, R"("cid":"10027","town":"2")"), "В бою это применить нельзя");

    // 50 mana less 8 leaves 42: enough for another lightning but not for the heal at 45. The two
    // refusals below thus have different causes, the first the used-up cast and the second the
    // mana.
    ASSERT_EQ(Outcome(Alice, R"("cid":"10010","toid":"101")"), "1"); // 42 mana left
    answer = Magic(Alice);
    EXPECT_EQ(Find(answer.mag_book, &MagBook::pid, "10010").CanUse, 0) << "once a battle";
    EXPECT_EQ(Find(answer.mag_book, &MagBook::pid, "10010").Count, 0);
    EXPECT_EQ(Find(answer.bm_book, &TuvraClient::Network::Responses::BmBook::id, "bm10019").CanUse, 0)
        << "45 mana needed";
    EXPECT_EQ(Outcome(Alice, R"("cid":"10010","toid":"101")"),
              "В этом бою это заклинание больше не применить");
    EXPECT_EQ(Outcome(Alice, R"("cid":"10019")"), "Не хватает маны");
}

TEST_F(MagicCommandsTest, ACellSpellHitsWhoeverStandsOnTheCellAndBothSeeItAtOnce) {
    StartDuel();
    // The cell is Bob's, at (4, 2). The fire takes 12 of his 100 health and 10 of Alice's 50 mana.
    const auto [outcome, state] = Cast(Alice, R"("cid":"10004","x":"4","y":"2")");
    ASSERT_EQ(outcome, "1");
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->cmd, "battle_update");
    ASSERT_NE(FighterIn(*state, "101"), nullptr);
    EXPECT_EQ(FighterIn(*state, "101")->hp, 88);
    EXPECT_EQ(FighterIn(*state, "100")->mp, 40) << "the caster's mana is spent";
    // Bob sent nothing, so what waits for him was pushed by Alice's cast.
    const auto bobs = link.Take(Bob);
    ASSERT_FALSE(bobs.empty());
    const auto bobsView = APIResponse::GetResponseOfType<BattleStateResponse>(bobs.back());
    EXPECT_EQ(FighterIn(bobsView, "101")->hp, 88);

    struct Case {
        const char* Fields;
        const char* Outcome;
    };
    // An empty cell, a missing coordinate, one that is not whole, the caster as her own enemy, an
    // unknown player, a spell not learnt, a spell not in the catalog and an unknown tactic. Alice
    // has 40 mana and none of these spells costs more than 10, so lack of mana is not what refuses
    // them.
    const Case refused[] = {
        {R"("cid":"10004","x":"3","y":"3")", "На этой клетке никого нет"},
        {R"("cid":"10004","x":"4")", "Неверная клетка"},
        {R"("cid":"10004","x":"4","y":"2.5")", "Неверная клетка"},
        {R"("cid":"10010","toid":"100")", "Такого противника нет"},
        {R"("cid":"10010","toid":"999")", "Такого противника нет"},
        {R"("cid":"10005","toid":"101")", "Такого заклинания нет"},
        {R"("cid":"99999")", "Такого заклинания нет"},
        {R"("cid":"10023","tactic":7)", "Такой тактики нет"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.Fields);
        EXPECT_EQ(Outcome(Alice, c.Fields), c.Outcome);
    }
}

TEST_F(MagicCommandsTest, BattleMagicIsUsedLikeAnItemByItsOwnId) {
    StartDuel();
    // Alice must be hurt first, or the heal would have nothing to show: 100 less 12 is 88.
    ASSERT_EQ(Outcome(Bob, R"("cid":"10004","x":"2","y":"2")"), "1"); // Alice at 88
    link.Forget();
    // Returns the texts as well as the outcome, because the battle state after a successful use is
    // the last of them.
    const auto use = [this](const std::string& id) {
        Send(Alice, R"({"cmd":"use_item","item_id":")" + id + R"(","ch":"1"})");
        const auto texts = link.Take(Alice);
        const auto answer = APIResponse::GetResponseObject(texts.at(0));
        EXPECT_EQ(answer.a, "use_item");
        return std::make_pair(answer.Success() ? std::string("1") : answer.err.value_or(""), texts);
    };
    // Only "bm" followed by the pid of a battle book spell counts as magic here. 10019 lacks the
    // prefix, and bm10004 has it but names a spell of the other book.
    for (const char* other : {"10019", "bm10004", "bm", "31", ""}) {
        SCOPED_TRACE(other);
        EXPECT_EQ(use(other).first, "Это не ваша вещь") << "left to the bag, where no such item is";
    }
    const auto [outcome, texts] = use("bm10019");
    ASSERT_EQ(outcome, "1");
    const auto state = APIResponse::GetResponseOfType<BattleStateResponse>(texts.back());
    // 88 and 15 would make 103, so the cap at 100 shows. The heal costs 45 of 50 mana.
    EXPECT_EQ(FighterIn(state, "100")->hp, 100) << "healed by 15, no higher than the most";
    EXPECT_EQ(FighterIn(state, "100")->mp, 5);
}

TEST_F(MagicCommandsTest, ALearntSpellIsListedAndCast) {
    // The account is changed and saved before Alice logs in, so her session starts with the spell
    // learnt. It then does 14 damage, leaving Bob at 86.
    Account alice = *accounts.FindByLogin("alice");
    alice.Spells = {"10005"};
    accounts.Put(alice);
    accounts.Save();
    StartDuel();
    EXPECT_TRUE(Find(Magic(Alice).mag_book, &TuvraClient::Network::Responses::MagBook::pid, "10005").Present);
    const auto [outcome, state] = Cast(Alice, R"("cid":"10005","toid":"101")");
    ASSERT_EQ(outcome, "1");
    EXPECT_EQ(FighterIn(*state, "101")->hp, 86);
}

TEST_F(MagicCommandsTest, AFrozenEnemyStrikesNothingInTheRoundAndShowsFrozenUntilItEnds) {
    StartDuel();
    const auto [outcome, state] = Cast(Alice, R"("cid":"10008","toid":"101")");
    ASSERT_EQ(outcome, "1");
    EXPECT_EQ(FighterIn(*state, "101")->freeze, 1);
    EXPECT_EQ(FighterIn(*state, "100")->freeze, 0);
    // Bob hits Alice's head with his right hand (10); Alice blocks nothing and hits nothing.
    Send(Bob, R"({"cmd":"turn","bid":"b1","at10":"1","ch":"1"})");
    Send(Alice, R"({"cmd":"turn","bid":"b1","ch":"1"})");
    const auto texts = link.Take(Alice);
    const auto after = APIResponse::GetResponseOfType<BattleStateResponse>(texts.back());
    EXPECT_EQ(FighterIn(after, "100")->hp, 100) << "the frozen hit nothing";
    EXPECT_EQ(FighterIn(after, "101")->freeze, 0) << "a freeze of one round";
}

TEST_F(MagicCommandsTest, LiftedLimitsLetThisRoundsTurnHaveMoreHitsAndBlocks) {
    // The turn has two hits and two blocks, which is over the usual limits. Its refusal does not
    // use up the round: the very same text is accepted after the cast.
    StartDuel();
    const std::string greedy =
        R"({"cmd":"turn","bid":"b1","at00":"1","at10":"2","bl00":"3","bl10":"4","ch":"1"})";
    Send(Alice, greedy);
    EXPECT_EQ(APIResponse::GetResponseObject(link.Take(Alice).at(0)).Success(), false);
    ASSERT_EQ(Outcome(Alice, R"("cid":"10011")"), "1");
    Send(Alice, greedy);
    EXPECT_TRUE(APIResponse::GetResponseObject(link.Take(Alice).at(0)).Success());
}

TEST_F(MagicCommandsTest, ATacticIsChosenByNumberAndMakesHitsHarder) {
    StartDuel();
    ASSERT_EQ(Outcome(Alice, R"("cid":"10023","tactic":2)"), "1"); // attack: +2 a hit
    // Bob's empty turn blocks nothing, so the hit lands in full: 10 and the tactic's 2 take him
    // from 100 to 88.
    Send(Bob, R"({"cmd":"turn","bid":"b1","ch":"1"})");
    Send(Alice, R"({"cmd":"turn","bid":"b1","at10":"1","ch":"1"})");
    const auto texts = link.Take(Alice);
    const auto after = APIResponse::GetResponseOfType<BattleStateResponse>(texts.back());
    EXPECT_EQ(FighterIn(after, "101")->hp, 88);
}

TEST_F(MagicCommandsTest, ATeleportStoresTheTownAndItsManaSoTheNextLoginStartsThere) {
    // The login is sent by hand because its answer is needed: it gives the mana the account holds
    // before the teleport.
    Send(Alice, AuthText("alice", "alice-pw"));
    const float mana = APIResponse::GetResponseOfType<AuthResponse>(link.Take(Alice).at(0)).info.value().mp;
    // A town that doesn't exist and a missing one are both refused, and neither costs mana, as the
    // final check finds just one teleport's 10 gone.
    EXPECT_EQ(Outcome(Alice, R"("cid":"10027","town":"4")"), "Такого города нет");
    EXPECT_EQ(Outcome(Alice, R"("cid":"10027")"), "Такого города нет");
    ASSERT_EQ(Outcome(Alice, R"("cid":"10027","town":"2")"), "1");
    Disconnect(Alice);
    Send(Alice, AuthText("alice", "alice-pw"));
    const auto login = APIResponse::GetResponseOfType<AuthResponse>(link.Take(Alice).at(0));
    // The map comes first, then x, y and z of town 2 from the catalog.
    EXPECT_EQ(login.pos, (std::vector<std::string>{"0", "-455.0", "0.0", "-400.0"}));
    EXPECT_FLOAT_EQ(login.info.value().mp, mana - 10.0f) << "the teleport's mana is spent for good";
}

} // namespace
} // namespace TuvraServer
