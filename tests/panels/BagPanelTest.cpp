/*
 * Feeds a bag panel the messages a server would send, then checks what it shows and which requests
 * it sends back. The fixture wires the panel to a session harness, a picture source that can hold
 * its answers and a decoder that reads a texture's size from two bytes, then moves the state
 * machine from gameplay to the bag and opens the panel. Receive delivers JSON and runs a frame;
 * TakeSent returns the outgoing requests in short form and empties the list. Holding pictures back
 * lets a test choose whether they arrive before or after the next answer.
 */
#include "panels/bag/BagPanel.h"

#include "app/driver/BagSection.h"
#include "app/driver/ObjectPath.h"
#include "characters/SessionTestSupport.h"
#include "core/fsm/ApplicationFSM.h"
#include "core/fsm/IAppState.h"
#include "core/log/IAppLogger.h"
#include "network/APIResponse.h"
#include "network/requests/BagRequests.h"
#include "panels/PanelTestSupport.h"
#include "panels/bag/BagCollectedItem.h"
#include "panels/bag/BagItem.h"
#include "panels/bag/BagWearItem.h"
#include "platform/json/Record.h"
#include "platform/json/Writer.h"
#include "platform/render/texture/Texture.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "resources/IGifProvider.h"
#include "resources/IResourceProvider.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace PanelTests {
namespace {

using TuvraClient::Services::ByteArray;
using TuvraClient::UI::BagPanel;
using TuvraClient::UI::BagPanelSettings;
using TuvraClient::UI::Bag::BagItem;
using TuvraClient::UI::Bag::BagWearItem;

// Downloads of known addresses answer with their bytes, at once or, while held, when delivered; unknown
// addresses never answer.
class HeldResources final : public TuvraClient::Services::IResourceProvider {
public:
    void GetResource(const std::string& url, std::function<void(const ByteArray&)> callback) override {
        Asked.push_back(url);
        const auto known = Known.find(url);
        if (known == Known.end()) {
            return;
        }
        // Hold is looked at when the request is made, so switching it later does not change
        // requests already waiting.
        if (Hold) {
            _waiting.emplace_back(url, std::move(callback));
        } else {
            callback(known->second);
        }
    }
    void DeliverAll() {
        // The list is moved out before any callback runs. A callback that asks for another picture
        // then adds to a fresh list instead of the one being walked, and its request waits for the
        // next DeliverAll.
        auto waiting = std::move(_waiting);
        for (auto& [url, callback] : waiting) {
            // The bytes are looked up now, not when they were asked for, so a change made to Known
            // in between is what arrives. An address erased while it waits makes at() throw.
            callback(Known.at(url));
        }
    }

    std::map<std::string, ByteArray> Known;
    std::vector<std::string> Asked;
    bool Hold = false;

private:
    std::vector<std::pair<std::string, std::function<void(const ByteArray&)>>> _waiting;
};

// The bytes {w, h} decode to a w x h texture.
class SizedGifs final : public TuvraClient::Services::IGifProvider {
public:
    void BuildGif(const ByteArray& bytes,
                  std::function<void(std::shared_ptr<Platform::Render::Texture>)> callback) override {
        // Two bytes are required, as at() throws on fewer. Each side is one byte, so it can be 255
        // at most.
        const int w = bytes.at(0);
        const int h = bytes.at(1);
        // Four zero bytes per pixel: the usual {16, 24} gives 16 * 24 * 4 = 1536 bytes.
        callback(std::make_shared<Platform::Render::Texture>(w, h, std::vector<std::uint8_t>(w * h * 4)));
    }
};

class RecordingLogger final : public TuvraClient::Services::IAppLogger {
public:
    void Log(std::string_view message) override { Lines.emplace_back(message); }
    std::vector<std::string> Lines;
};

// Does nothing on entry or exit; tests tell the two states apart by their addresses.
class NamedState final : public TuvraClient::Base::AppFSM::IAppState {
public:
    void Enter() override {}
    void Exit() override {}
};

// Two worn items and three bag rows: a two-handed weapon, a one-handed shield and a potion.
constexpr const char* FullBag = R"({"a":"bag","r":"1","hp":"80","mana":"35",
    "types":["Все вещи","Оружие","Доспехи","Зелья"],
    "items":[{"id":11,"type":7,"name":"Секира","pic":"pics/axe","desc":"Тяжёлая","dhand":"1"},
             {"id":12,"type":17,"name":"Щит","pic":"pics/shield","desc":"Круглый","dhand":"0"},
             {"id":13,"type":12,"name":"Зелье","pic":"pics/potion","desc":"Лечит","dhand":"0"}],
    "wear":[{"id":21,"type":9,"name":"Кольцо","desc":"Серебро","pic":"pics/ring",
             "pos":{"x":10,"y":20,"w":40,"h":60,"z":1}},
            {"id":22,"type":2,"name":"Доспех","desc":"Кожа","pic":"pics/armour",
             "pos":{"x":100,"y":100,"w":120,"h":130,"z":0}}],
    "bag":{"wood":3}})";

// Bases are built before members, so `scene` and `canvas` exist by the time `async` and `panel`
// are initialised from them.
class BagPanelTest : public PanelFixture, public ::testing::Test {
protected:
    BagPanelTest() {
        for (const char* url :
             {"pics/axe", "pics/shield", "pics/potion", "pics/ring", "pics/armour", "pics/herb"}) {
            // One size for all the pictures, 16 x 24. A test that must tell two pictures apart
            // overwrites one entry.
            resources.Known[url] = {16, 24};
        }
        panel.Construct({.Session = *net.Session,
                         .Async = async,
                         .Resources = &resources,
                         .Gifs = &gifs,
                         .CollectedItems = settings,
                         .ApplicationFsm = fsm,
                         .Logger = logger});
        // Entering gameplay first gives the machine a state to go back to, which is what closing
        // the bag is expected to do.
        fsm.ChangeState(gameplay);
        fsm.ChangeState(bagState);
        panel.Show(true);
        // Opening the panel already asks for the bag. Dropping that request here lets each test
        // start from an empty list.
        net.ClearSent();
    }

    // The requests sent since the last call: command and category or item.
    std::vector<std::string> TakeSent() {
        std::vector<std::string> sent;
        for (const std::string& text : net.Sent()) {
            // Each text is parsed twice, as one request type carries the command and item and the
            // other the category. Fields that are absent are left out of the line, so a choice of
            // category 3 reads "bag type 3" and an action on item 12 reads "wear item 12".
            const auto request =
                Platform::Json::FromJson<TuvraClient::Network::Requests::BagWearLeftRequest>(text);
            const auto type =
                Platform::Json::FromJson<TuvraClient::Network::Requests::BagTypeRequest>(text).type;
            std::string line = request.cmd.value_or("");
            if (type) {
                line += " type " + *type;
            }
            if (request.item_id) {
                line += " item " + *request.item_id;
            }
            // Looks for the quoted word in the raw text, so its presence counts whatever value
            // goes with it.
            if (text.find("\"left\"") != std::string::npos) {
                line += " left";
            }
            sent.push_back(line);
        }
        net.ClearSent();
        return sent;
    }
    void Receive(const std::string& json) {
        net.Receive(json);
        // A frame is run so that work the panel leaves for its update is finished before the test
        // looks.
        scene.RunFrame(0.1f);
    }
    std::vector<std::string> RowNames() const {
        std::vector<std::string> names;
        for (const BagItem* row : panel.Items()) {
            names.push_back(row->Text->Text());
        }
        return names;
    }
    // Which action buttons show: Use, Wear, Left, Off.
    std::string Actions() const {
        std::string shown;
        // The array fixes the order of the names, whatever order the buttons were shown in. Each
        // name brings its trailing space, so the shield gives "Wear Left " and no visible button
        // gives an empty string.
        const std::pair<const char*, Platform::UI::Button*> buttons[] = {{"Use ", panel.UseItemButton},
                                                                         {"Wear ", panel.WearButton},
                                                                         {"Left ", panel.WearLeftHandButton},
                                                                         {"Off ", panel.TakeOffButton}};
        for (const auto& [name, button] : buttons) {
            if (button->gameObject().ActiveSelf()) {
                shown += name;
            }
        }
        return shown;
    }
    // Gives null when the item is not on the figure, which some tests expect.
    const BagWearItem* Worn(int id) const {
        for (const BagWearItem* item : panel.WearItems()) {
            if (item->Id() == id) {
                return item;
            }
        }
        return nullptr;
    }

    CharacterTest::SessionHarness net;
    Platform::Scene::AsyncProvider& async =
        scene.CreateObject("AsyncProvider").AddComponent<Platform::Scene::AsyncProvider>();
    HeldResources resources;
    SizedGifs gifs;
    RecordingLogger logger;
    // Gold is first on purpose: a key that is not listed falls back to the first entry, and the
    // test of gathered resources counts on seeing it.
    BagPanelSettings settings{.Items = {{"gold", "Золото", "coins"}, {"wood", "Древесина", "wood"}}};
    TuvraClient::Base::AppFSM::ApplicationFSM fsm;
    NamedState gameplay;
    NamedState bagState;
    BagPanel& panel = BagPanel::Create(canvas.gameObject());
};

TEST_F(BagPanelTest, ReopeningAsksForTheBagAndThenTheCategoryChosenLast) {
    Receive(FullBag);
    // Stands for the user's choice: setting the value raises the request, with the option's index
    // as the category.
    panel.TypeDropdown->SetValue(3);
    EXPECT_EQ(TakeSent(), std::vector<std::string>{"bag type 3"});
    panel.Show(false);
    // Hiding sends nothing, and the choice must outlive it, because the next opening asks for
    // category 3 again.
    EXPECT_TRUE(TakeSent().empty());
    panel.Show(true);
    EXPECT_EQ(TakeSent(), (std::vector<std::string>{"bag", "bag type 3"}));
}

TEST_F(BagPanelTest, AnAnswerFillsTheCategoriesWithoutAskingAgainAndReplacesWhatWasShown) {
    Receive(FullBag);
    ASSERT_EQ(panel.TypeDropdown->Options().size(), 4u);
    EXPECT_EQ(panel.TypeDropdown->Options()[3].Text, "Зелья");
    EXPECT_TRUE(TakeSent().empty()) << "filling the drop-down raises no category request";
    EXPECT_EQ(panel.PlayerInfoLabel->Text(), "<color=red>Здоровье: </color>80\n<color=blue>Мана: </color>35");
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Секира", "Щит", "Зелье"}));
    EXPECT_EQ(panel.WearItems().size(), 2u);

    // This answer has no types, wear or bag. Each missing part must empty its own piece of the
    // panel, not leave the contents of the first answer on show.
    Receive(R"({"a":"bag","r":"1","hp":"80","mana":"35","items":[{"id":14,"type":1,"name":"Шлем"}]})");
    EXPECT_EQ(RowNames(), std::vector<std::string>{"Шлем"});
    EXPECT_TRUE(panel.TypeDropdown->Options().empty()) << "no types: an empty category list";
    EXPECT_TRUE(panel.WearItems().empty());
    EXPECT_TRUE(panel.CollectedItems().empty()) << "no bag object: no resources";
}

TEST_F(BagPanelTest, AFailedOrForeignAnswerChangesNothing) {
    Receive(FullBag);
    // A refused answer, and below it one for another command. Both carry an empty item list, so
    // taking either one would drop the rows from three to none.
    Receive(R"({"a":"bag","r":"0","err":"Сумка сейчас недоступна","items":[]})");
    Receive(R"({"a":"magic","r":"1","items":[]})");
    Receive("not json");
    EXPECT_EQ(RowNames().size(), 3u);
    EXPECT_EQ(panel.WearItems().size(), 2u);
}

TEST_F(BagPanelTest, ActionsSendTheirRequestForTheSelectionAndAskForTheCategoryThePanelWaitsForTheAnswer) {
    Receive(FullBag);
    // Makes category 1 current, and its own request is thrown away on the next line. Each action
    // below must ask for this category again.
    panel.TypeSelected(1);
    TakeSent();
    struct Case {
        int Id;
        // A pointer to member, so the table can name a button of the panel; it is resolved with
        // `panel.*` at the click.
        Platform::UI::Button* BagPanel::*Button;
        std::string Sent;
    };
    const Case cases[] = {{12, &BagPanel::WearButton, "wear item 12"},
                          {12, &BagPanel::WearLeftHandButton, "wear item 12 left"},
                          {21, &BagPanel::TakeOffButton, "unwear item 21"},
                          {13, &BagPanel::UseItemButton, "use_item item 13"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Sent);
        // Item 21 is worn and is selected on the figure, while the others are selected in the
        // list.
        if (c.Id == 21) {
            panel.WearItemClicked(c.Id);
        } else {
            panel.ItemClicked(c.Id);
        }
        ClickOn((panel.*c.Button)->gameObject());
        // The order matters: the action goes out before the category is asked for, so the list
        // that comes back can already reflect it.
        EXPECT_EQ(TakeSent(), (std::vector<std::string>{c.Sent, "bag type 1"}));
        EXPECT_EQ(RowNames().size(), 3u) << "unchanged until the answer";
    }
}

TEST_F(BagPanelTest, TheSelectionOffersTheActionsThatFitIt) {
    Receive(FullBag);
    // Items are selected one after another without a reset, so each step also checks that buttons
    // of the previous selection are hidden. Item 11 has dhand 1 and loses the left-hand action;
    // item 12 has dhand 0 and keeps it.
    panel.ItemClicked(11);
    EXPECT_EQ(Actions(), "Wear ") << "a two-handed weapon never goes in the left hand";
    panel.ItemClicked(12);
    EXPECT_EQ(Actions(), "Wear Left ");
    panel.ItemClicked(13);
    EXPECT_EQ(Actions(), "Use ") << "from a wearable to a potion: Wear goes";
    panel.WearItemClicked(21);
    EXPECT_EQ(Actions(), "Off ");
    EXPECT_EQ(panel.ItemDescription->Text(), "<b>Кольцо</b>\nСеребро");
    EXPECT_EQ(panel.SelectedItemId(), 21);

    // The same bag arrives again. The buttons and picture go, but the id stays, so the two must
    // not be taken as one piece of state.
    Receive(FullBag);
    EXPECT_EQ(Actions(), "") << "a redraw hides the actions";
    EXPECT_EQ(panel.SelectedItemId(), 21) << "and keeps the id";
    EXPECT_FALSE(panel.ItemPicture->gameObject().ActiveSelf());
}

TEST_F(BagPanelTest, TheSelectedPictureShowsAtTwiceItsSizeAndOnlyForTheItemStillSelected) {
    Receive(FullBag);
    resources.Hold = true;
    panel.ItemClicked(11);
    // Gives the shield its own size, so the final size tells whose picture is shown.
    resources.Known["pics/shield"] = {10, 20};
    panel.ItemClicked(12);
    // Delivers the axe's picture first, although the shield is now selected. The shield's 10 x 20
    // doubles to 20 x 40; the axe's 16 x 24 would have shown as 32 x 48.
    resources.DeliverAll();
    ASSERT_TRUE(panel.ItemPicture->gameObject().ActiveSelf());
    EXPECT_EQ(Platform::UI::RectTransform::Of(panel.ItemPicture->gameObject())->Size(),
              Platform::Scene::Vector2(20.0f, 40.0f));
    EXPECT_EQ(panel.ItemDescription->Text(), "<b>Щит</b>\nКруглый");
}

TEST_F(BagPanelTest, WornItemsLieOnTheFigureWhereTheServerPlacesThem) {
    Receive(FullBag);
    const BagWearItem* ring = Worn(21);
    ASSERT_NE(ring, nullptr);
    const auto& rect = *Platform::UI::RectTransform::Of(ring->gameObject());
    // The server's 40 x 60 grows by 1.5 to 60 x 90.
    EXPECT_EQ(rect.Size(), Platform::Scene::Vector2(60.0f, 90.0f));
    // The axes change places along with the scaling: 20 * 1.5 = 30 comes from the server's y, and
    // -(10 * 1.5) = -15 from its x, negative because it runs downwards.
    EXPECT_EQ(rect.AnchoredPosition(), Platform::Scene::Vector2(30.0f, -15.0f));
    const auto siblings = panel.WearContainer->gameObject().Children();
    // The ring comes before the armour in the message, so being the last child is due to its z of
    // 1 against 0, not to its place in the list.
    EXPECT_EQ(siblings.back(), &ring->gameObject()) << "z 1 lies above the others";
    EXPECT_EQ(ring->Picture->Width(), 16);
}

TEST_F(BagPanelTest, WornItemsComeAsTheirPicturesArriveOnlyOnceAndNeverFromAnOlderAnswer) {
    resources.Hold = true;
    Receive(FullBag);
    EXPECT_TRUE(panel.WearItems().empty()) << "no picture yet";
    resources.DeliverAll();
    EXPECT_EQ(panel.WearItems().size(), 2u);

    // Leaves two more pictures waiting for an answer that the next one replaces. When they are
    // delivered they belong to the older answer and must not put the items back.
    Receive(FullBag);
    Receive(R"({"a":"bag","r":"1","wear":[]})");
    resources.DeliverAll();
    EXPECT_TRUE(panel.WearItems().empty()) << "the ring was taken off meanwhile";

    // Erased once the waiting list is empty, since DeliverAll needs each waiting address to be
    // known. With Hold off, the armour's picture then answers at once while the ring's request
    // stays unanswered.
    resources.Known.erase("pics/ring");
    resources.Hold = false;
    Receive(FullBag);
    EXPECT_EQ(Worn(21), nullptr) << "a picture that never arrives";
    EXPECT_NE(Worn(22), nullptr);
}

TEST_F(BagPanelTest, GatheredResourcesTakePackagedOrDownloadedPicturesAndSkipUnreadableRows) {
    resources.Hold = true;
    // Five entries give three rows. A bare count, as text or number, takes its name and picture
    // from the settings; a three-element array brings its own. "short" lacks the address and "bad"
    // has an object for a name, so both are skipped with a log line.
    Receive(R"({"a":"bag","r":"1","bag":{"wood":"3","herb":[2,"Травы","pics/herb"],"short":[1,"x"],
               "ore_k9":7,"bad":[1,{"a":1},"pics/herb"]}})");
    const auto rows = panel.CollectedItems();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->CountLabel->Text(), "<b>Древесина</b>: 3");
    EXPECT_EQ(rows[0]->Picture->Picture(), Platform::UI::Picture::Named("wood"));
    EXPECT_EQ(rows[1]->CountLabel->Text(), "<b>Травы</b>: 2");
    // The herb picture is still held, so its row shows the placeholder until DeliverAll below.
    EXPECT_EQ(rows[1]->Picture->Picture(), Platform::UI::Picture::Named("unknown_item"));
    EXPECT_EQ(rows[2]->CountLabel->Text(), "<b>Золото</b>: 7") << "an unknown key shows the first entry";
    EXPECT_EQ(logger.Lines, (std::vector<std::string>{"Can't create item.", "Can't create item."}));
    resources.DeliverAll();
    EXPECT_NE(rows[1]->Picture->Picture().Image, nullptr);

    // Rows stack 30 apart below each other's height.
    const auto& first = *Platform::UI::RectTransform::Of(rows[0]->gameObject());
    const auto& second = *Platform::UI::RectTransform::Of(rows[1]->gameObject());
    // Anchored y falls as rows go down: the second row starts at the first one's y, less its
    // height and the spacing.
    EXPECT_FLOAT_EQ(second.AnchoredPosition().y,
                    first.AnchoredPosition().y - first.Size().y - BagPanel::CollectedItemsSpacing);
}

TEST_F(BagPanelTest, TheResourcesViewReplacesTheMainOneAndAnAnswerBringsTheMainOneBack) {
    Receive(FullBag);
    ClickOn(panel.CollectedItemsButton->gameObject());
    EXPECT_TRUE(panel.CollectedItemsPanel->ActiveSelf());
    EXPECT_FALSE(panel.MainContentPanel->ActiveSelf());
    // The resources view is open when this answer comes, so the switch back is due to the answer
    // and not to a button.
    Receive(FullBag);
    EXPECT_FALSE(panel.CollectedItemsPanel->ActiveSelf());
    EXPECT_TRUE(panel.MainContentPanel->ActiveSelf());
}

TEST_F(BagPanelTest, CloseGoesBackToTheStateBefore) {
    ClickOn(panel.CloseBagButton->gameObject());
    EXPECT_EQ(fsm.CurrentState(), &gameplay);
}

// Escape backs out one step at a time, as the back buttons do: the resources view first, then the bag.
TEST_F(BagPanelTest, EscapeLeavesTheResourcesViewThenClosesTheBag) {
    Receive(FullBag);
    ClickOn(panel.CollectedItemsButton->gameObject());
    // Remembered so that the first Escape can be shown to close the view without touching the
    // state machine.
    const auto* before = fsm.CurrentState();
    Key(Platform::Input::Key::Escape);
    EXPECT_FALSE(panel.CollectedItemsPanel->ActiveSelf());
    EXPECT_TRUE(panel.MainContentPanel->ActiveSelf());
    EXPECT_EQ(fsm.CurrentState(), before);
    Key(Platform::Input::Key::Escape);
    EXPECT_EQ(fsm.CurrentState(), &gameplay);
}

TEST_F(BagPanelTest, TheDriverSeesWhatThePanelShowsAndEveryPathItGivesReachesAButton) {
    Receive(FullBag);
    // The shield is selected because it offers two actions, which gives the summary more than one
    // action path.
    panel.ItemClicked(12);
    const auto summary = TuvraClient::Launcher::BagSection::Describe(panel);
    EXPECT_EQ(summary.Categories.size(), 4u);
    ASSERT_EQ(summary.Items.size(), 3u);
    EXPECT_EQ(summary.Items[1].Text, "Щит");
    EXPECT_EQ(summary.Actions,
              (std::vector<std::string>{"BagPanel/WearButton", "BagPanel/WearLeftHandButton"}));
    ASSERT_EQ(summary.WornItems.size(), 2u);
    const auto& ring = summary.WornItems[0];
    EXPECT_EQ(ring.Id, 21);
    // Left, top, width and height from the figure's top left corner.
    EXPECT_EQ(std::vector<float>({ring.X, ring.Y, ring.Width, ring.Height}),
              std::vector<float>({30.0f, 15.0f, 60.0f, 90.0f}));

    // Gathers the paths of actions, rows and worn items, so one loop can check that each leads to
    // an object with a button.
    std::vector<std::string> paths = summary.Actions;
    for (const auto& row : summary.Items) {
        paths.push_back(row.Path);
    }
    for (const auto& worn : summary.WornItems) {
        paths.push_back(worn.Path);
    }
    for (const std::string& path : paths) {
        std::string error;
        const Platform::Scene::GameObject* object =
            TuvraClient::Launcher::ResolveObjectPath(scene, path, error);
        // Stops here on a path that leads nowhere, as the next check dereferences the object; the
        // resolver's own error text explains the failure.
        ASSERT_NE(object, nullptr) << path << ": " << error;
        EXPECT_NE(object->GetComponent<Platform::UI::Button>(), nullptr) << path;
    }

    Platform::Json::Writer out;
    TuvraClient::Launcher::BagSection(summary).Write(out);
    const std::string json = out.Take();
    // The path ends in the item's id, BagItem11, so a row is addressed by its item and not by its
    // position.
    EXPECT_NE(json.find(R"("items":[{"id":11,"text":"Секира","path":"BagPanel/BagItem11"})"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find(R"("resourcesView":false)"), std::string::npos) << json;
}

TEST(BagPanelSettingsTest, AKeyNotListedGivesTheFirstEntry) {
    const BagPanelSettings settings = BagPanelSettings::Packaged();
    EXPECT_EQ(settings.GetItemByType("wood").Name, "Древесина");
    // Compares with whatever stands first in the packaged list, so reordering that list does not
    // break the test.
    EXPECT_EQ(settings.GetItemByType("nothing").Type, settings.Items.front().Type);
    // With no entries there is no first one to fall back on, yet the lookup must still return an
    // item.
    EXPECT_EQ(BagPanelSettings{}.GetItemByType("wood").Name, "");
}

} // namespace
} // namespace PanelTests
