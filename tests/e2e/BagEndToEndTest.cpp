// The bag through the client program's own screen against the real server: a mushroom or herb another
// connection of the player picked up shows among the gathered resources, a sword of the starter kit is
// worn and taken off again (the figure changes both times), and a potion is used.
#include "e2e/DriverRun.h"
#include "e2e/TestClient.h"
#include "e2e/support/ServerProcess.h"
#include "network/IncomingMessage.h"
#include "network/requests/WorldRequests.h"
#include "network/responses/BagResponse.h"
#include "network/responses/ItemResponses.h"
#include "platform/json/Document.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace TuvraTests {
namespace {

using TuvraClient::Network::APIResponse;
using TuvraClient::Network::IncomingMessage;
namespace Requests = TuvraClient::Network::Requests;
namespace Responses = TuvraClient::Network::Responses;

// The server is started with this account and the other connection logs in with it. The client
// script further down spells out the same login and password as plain text, so the two must change
// together.
const TestAccount Hero{"hero", "hero123", ""};

// A herb or mushroom standing in the 5 x 5 chunks around the spawn.
std::optional<Responses::ItemRow> StandingPlant(TestClient& client) {
    // The radius is 2 chunks each way, so 2 + 1 + 2 = 5 along each side. The filter looks only at
    // the first letter of the type, 'h' or 'm'.
    return FindStanding(client, 2, [](const Responses::ItemRow& row) {
        return row.type.starts_with('h') || row.type.starts_with('m');
    });
}

// The bag's rows by name, as the server lists them in the first category.
std::optional<Responses::BagResponse> LookIntoBag(TestClient& client) {
    client.Send(R"({"cmd":"bag","ch":"kelvo"})");
    const auto answer = client.AwaitAnswer("bag");
    // No answer in time is reported as an empty result, so the test can stop at its own assertion.
    if (!answer) {
        return std::nullopt;
    }
    return APIResponse::GetResponseOfType<Responses::BagResponse>(*answer);
}

// Returns the id of the first item whose name starts with the prefix. A missing list or name
// counts as empty, and 0 means not found, which is why the test asserts that the ids are not 0.
int IdOf(const Responses::BagResponse& bag, std::string_view prefix) {
    for (const Responses::Item& item : bag.items.value_or(std::vector<Responses::Item>{})) {
        if (item.name.value_or("").starts_with(prefix)) {
            return item.id;
        }
    }
    return 0;
}

// The "bag" member of one state line, as far as this test looks at it.
struct BagSeen {
    // Stays false when the line has no bag, and then the other fields keep their empty defaults.
    bool Present = false;
    std::vector<std::string> Categories;
    std::vector<std::string> Rows;
    std::vector<int> Worn;
    std::vector<std::string> Resources;
    std::string Description;
    std::vector<std::string> Actions;
    bool ResourcesView = false;
};

// Without a key the entries are texts themselves; with one, each entry is an object that must have
// that member.
std::vector<std::string> Texts(const Platform::Json::Value& list, const char* key = nullptr) {
    std::vector<std::string> texts;
    for (const auto& entry : list.Elements()) {
        texts.push_back(key == nullptr ? entry.AsText() : entry.Find(key)->AsText());
    }
    return texts;
}

// Copies everything out of the parsed document, so the result outlives it. Only the bag as a whole
// may be missing; once it is there, each member read below has to be there too.
BagSeen Read(const std::string& line) {
    const auto document = Platform::Json::Document::Parse(line);
    BagSeen seen;
    const auto bag = document.Root().Find("bag");
    if (!bag) {
        return seen;
    }
    seen.Present = true;
    seen.Categories = Texts(*bag->Find("categories"));
    seen.Rows = Texts(*bag->Find("items"), "text");
    for (const auto& worn : bag->Find("worn")->Elements()) {
        seen.Worn.push_back(static_cast<int>(worn.Find("id")->AsInteger()));
    }
    seen.Resources = Texts(*bag->Find("resources"), "text");
    seen.Description = bag->Find("description")->AsText();
    seen.Actions = Texts(*bag->Find("actions"));
    seen.ResourcesView = bag->Find("resourcesView")->AsBool();
    return seen;
}

// Looks for a piece of the text rather than an equal one, because rows and descriptions carry more
// than the name, such as a count in brackets or bold markup.
bool Lists(const std::vector<std::string>& texts, std::string_view piece) {
    for (const std::string& text : texts) {
        if (text.find(piece) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(BagEndToEndTest, APickedPlantShowsAmongTheResourcesASwordIsWornAndTakenOffAndAPotionIsUsed) {
    ServerProcess::Options options;
    options.Accounts = {Hero};
    ServerProcess server(options);
    int sword = 0;
    int potions = 0;
    std::string plantType;
    {
        // This connection lives only inside the block, so it is gone before the client program
        // logs in to the same account.
        TestClient other(server);
        ASSERT_TRUE(other.Connect());
        other.LoginAs(Hero.Login, Hero.Password);
        const auto plant = StandingPlant(other);
        ASSERT_TRUE(plant) << "no herb or mushroom grows around the spawn";
        plantType = plant->type;
        Requests::GetItemRequest get;
        // The row gives a flat position; its y becomes the third world coordinate and the height
        // is 0.
        get.pos = {plant->x, 0.0f, plant->y};
        other.Send(get.ToString());
        const auto taken = other.AwaitAnswer("get");
        ASSERT_TRUE(taken && APIResponse::GetResponseObject(*taken).Success());
        // Asked for only after the plant was taken. The ids are needed because the client names
        // its bag widgets after them.
        const auto bag = LookIntoBag(other);
        ASSERT_TRUE(bag);
        sword = IdOf(*bag, "Меч");
        potions = IdOf(*bag, "Зелье здоровья");
        ASSERT_NE(sword, 0) << "the starter kit has a sword";
        ASSERT_NE(potions, 0) << "and health potions";
    }
    // With id 7, for example, the row would be BagPanel/BagItem7, and the worn sword
    // BagPanel/WearItem7 in the script.
    const std::string swordRow = "BagPanel/BagItem" + std::to_string(sword);
    // The script prints the state six times: bag opened, sword selected, sword worn, sword taken
    // off, potion used, resources shown. The checks below index the states in this order, so a
    // state command added or removed shifts them all. Opening, wearing, taking off and using are
    // each followed by a wait of two seconds before the state is printed.
    const std::string script = "until LoginState 20\ntype LoginPanel/LoginInput hero\n"
                               "type LoginPanel/PasswordInput hero123\nclick LoginPanel/LoginButton\n"
                               "until GameplayState 40\nwait 1\nclick UIOverlay/BagButton\n"
                               "until UIBagState 10\nwait 2\nstate\n"
                               "click " +
                               swordRow + "\nstate\nclick BagPanel/WearButton\nwait 2\nstate\n" +
                               "click BagPanel/WearItem" + std::to_string(sword) +
                               "\nclick BagPanel/TakeOffButton\nwait 2\nstate\n"
                               "click BagPanel/BagItem" +
                               std::to_string(potions) +
                               "\nclick BagPanel/UseItemButton\nwait 2\nstate\n"
                               "click BagPanel/CollectedItemsButton\nstate\n";
    const ClientRun run = RunScript(server, script, {.Fast = false});
    ASSERT_EQ(run.Status, 0) << run.Errors;
    ASSERT_EQ(run.States.size(), 6u);
    std::vector<BagSeen> seen;
    for (const std::string& line : run.States) {
        seen.push_back(Read(line));
        // A state without a bag would read as empty lists, and the checks that nothing is worn
        // would pass on it.
        ASSERT_TRUE(seen.back().Present) << line;
    }

    const BagSeen& opened = seen[0];
    EXPECT_EQ(opened.Categories.front(), "Все вещи");
    EXPECT_TRUE(Lists(opened.Rows, "Меч"));
    // The count in brackets is the baseline: 3 here and 2 after the potion is used.
    EXPECT_TRUE(Lists(opened.Rows, "Зелье здоровья (3)"));
    EXPECT_TRUE(opened.Worn.empty());

    // The description is wrapped in a list of one so that the same search can be used on it.
    EXPECT_TRUE(Lists({seen[1].Description}, "<b>Меч</b>"));
    EXPECT_EQ(seen[1].Actions,
              (std::vector<std::string>{"BagPanel/WearButton", "BagPanel/WearLeftHandButton"}));

    EXPECT_EQ(seen[2].Worn, std::vector<int>{sword}) << "the sword lies on the figure";
    EXPECT_FALSE(Lists(seen[2].Rows, "Меч")) << "and left the list";
    EXPECT_TRUE(seen[3].Worn.empty()) << "taken off again";
    EXPECT_TRUE(Lists(seen[3].Rows, "Меч"));

    EXPECT_TRUE(Lists(seen[4].Rows, "Зелье здоровья (2)")) << "one potion used";

    EXPECT_TRUE(seen[5].ResourcesView);
    // Only the mushroom has its name checked; for a herb the name stays empty and just the single
    // row and its count are verified.
    const std::string plantName = plantType.starts_with('m') ? "Грибы" : "";
    ASSERT_EQ(seen[5].Resources.size(), 1u);
    EXPECT_TRUE(Lists(seen[5].Resources, ": 1"));
    if (!plantName.empty()) {
        EXPECT_TRUE(Lists(seen[5].Resources, plantName));
    }
}

} // namespace
} // namespace TuvraTests
