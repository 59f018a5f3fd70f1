/*
 * Checks how NetworkResourceProvider downloads, answers and caches pictures, with a scripted HTTP
 * object in place of a network. A request for an uncached address appears in the list of sent
 * requests, the test answers it by its index there, and the callback arrives when the scene next
 * runs a frame. A cached address is answered at once and sends nothing. The last test covers
 * PictureAddress, which turns the picture names used here into full addresses.
 */
#include "resources/NetworkResourceProvider.h"

#include "core/log/AppLogger.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "resources/MemoryCacheProvider.h"
#include "resources/PictureAddress.h"
#include "support/ScriptedHttp.h"

#include <gtest/gtest.h>

using namespace TuvraClient::Services;
using Platform::Net::HttpResponse;

namespace {

class NetworkResourceProviderTest : public ::testing::Test {
protected:
    Platform::Scene::Scene scene;
    Platform::Scene::AsyncProvider& async =
        scene.CreateObject("AsyncProvider").AddComponent<Platform::Scene::AsyncProvider>();
    TuvraTests::ScriptedHttp http;
    MemoryCacheProvider cache;
    AppLogger logger;
    NetworkResourceProvider provider{async, cache, logger, http, PictureAddress("http://pictures.test/")};

    // Asks for `url` and records every callback's bytes.
    void Ask(const std::string& url, std::vector<ByteArray>& answers) {
        // The callback keeps a reference to the caller's list, so that list must live until its
        // pending downloads have ended.
        provider.GetResource(url, [&answers](const ByteArray& bytes) { answers.push_back(bytes); });
    }
};

const ByteArray Sword{1, 2, 3, 4};

TEST_F(NetworkResourceProviderTest, DownloadsOnceAndThenAnswersFromTheCacheInsideTheCall) {
    std::vector<ByteArray> answers;
    Ask("items/sword.png", answers);
    ASSERT_EQ(http.Sent.size(), 1u);
    EXPECT_EQ(http.Sent[0]->Url(), "http://pictures.test/items/sword.png");
    scene.RunFrame(0.016f);
    EXPECT_TRUE(answers.empty()) << "no callback before the download ends";

    // The index counts requests in sending order. Answering alone is not enough for these tests:
    // the frame run after it brings the callback.
    http.Answer(0, {.Status = 200, .Body = Sword});
    scene.RunFrame(0.016f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], Sword);

    Ask("items/sword.png", answers);
    ASSERT_EQ(answers.size(), 2u) << "a cached address calls back before GetResource returns";
    EXPECT_EQ(answers[1], Sword);
    EXPECT_EQ(http.Sent.size(), 1u) << "no second download";
}

TEST_F(NetworkResourceProviderTest, AFailedDownloadIsCachedEmptyForTheRestOfTheScene) {
    std::vector<ByteArray> answers;
    Ask("items/missing.png", answers);
    // Status 0 with an error text stands for a request that got no HTTP response at all.
    http.Answer(0, {.Status = 0, .Error = "Couldn't connect to server"});
    scene.RunFrame(0.016f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].empty());

    Ask("items/missing.png", answers);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_TRUE(answers[1].empty());
    // Still one request: the empty result counts as a cached answer, so asking again does not
    // retry the download.
    EXPECT_EQ(http.Sent.size(), 1u);
}

TEST_F(NetworkResourceProviderTest, TwoRequestsBeforeTheFirstEndsBothDownloadAndTheFirstToFinishIsKept) {
    std::vector<ByteArray> answers;
    Ask("items/sword.png", answers);
    Ask("items/sword.png", answers);
    ASSERT_EQ(http.Sent.size(), 2u);

    // The second request is answered first, which makes finishing order differ from asking order.
    // The answers below therefore arrive as {9, 9} and then Sword.
    http.Answer(1, {.Status = 200, .Body = {9, 9}});
    scene.RunFrame(0.016f);
    http.Answer(0, {.Status = 200, .Body = Sword});
    scene.RunFrame(0.016f);
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0], (ByteArray{9, 9}));
    EXPECT_EQ(answers[1], Sword) << "each caller gets its own download's body";

    Ask("items/sword.png", answers);
    // Sword finished later but did not overwrite the cached body, so this third request gets {9,
    // 9} without a download.
    EXPECT_EQ(answers.back(), (ByteArray{9, 9})) << "the body that finished first stays cached";
}

TEST(PictureAddressTest, PathsJoinTheSiteAndFullAddressesStayAsTheyAre) {
    struct Case {
        const char* Site;
        const char* Named;
        const char* Expected;
    };
    // The first two cases put the slash on the site or on the path, and both give exactly one
    // between them. The third keeps the site's own folder, and the last two show that a name with
    // http or https ignores the site.
    const Case cases[] = {
        {"http://127.0.0.1:7357/", "items/sword.png", "http://127.0.0.1:7357/items/sword.png"},
        {"http://127.0.0.1:7357", "/items/sword.png", "http://127.0.0.1:7357/items/sword.png"},
        {"https://site.test/game/", "quests/q1.gif", "https://site.test/game/quests/q1.gif"},
        {"http://127.0.0.1:7357/", "https://cdn.test/a.png", "https://cdn.test/a.png"},
        {"http://127.0.0.1:7357/", "http://other.test/b.gif", "http://other.test/b.gif"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PictureAddress(c.Site).Resolve(c.Named), c.Expected) << c.Site << " + " << c.Named;
    }
}

} // namespace
