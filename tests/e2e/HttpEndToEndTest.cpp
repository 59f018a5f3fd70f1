/*
 * Tests the HTTP client and the picture providers against a real server process on loopback.
 * Requests make progress when the client is polled: the plain tests poll in a loop, while the
 * picture tests hook the poll into the scene's frames. A picture goes from the resource provider
 * as bytes to the GIF provider, whose callback hands over a texture, so a test has to run frames
 * until that callback comes. Waits are bounded by real time, so a lost answer fails the test
 * instead of hanging it.
 */
#include "core/log/IAppLogger.h"
#include "e2e/support/ServerProcess.h"
#include "platform/net/HttpClient.h"
#include "platform/render/texture/Texture.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "resources/GifProvider.h"
#include "resources/MemoryCacheProvider.h"
#include "resources/NetworkResourceProvider.h"
#include "support/PictureBytes.h"

#include <algorithm>
#include <arpa/inet.h>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

using Platform::Net::HttpClient;
using Platform::Net::HttpTransfer;

namespace {

// Polls as a frame loop would until the request ends, for at most `limit`.
bool PollUntilDone(HttpClient& client, const HttpTransfer& request,
                   std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!request.IsDone() && std::chrono::steady_clock::now() < end) {
        client.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked again after the loop, so a request that ends in the last poll counts even if the time
    // is up.
    return request.IsDone();
}

std::string WebRoot(const TuvraTests::ServerProcess& server) {
    return "http://127.0.0.1:" + std::to_string(server.Port()) + "/";
}

// A loopback port nothing listens on: bound for a moment to learn a free one, then closed.
std::uint16_t ClosedPort() {
    // The address keeps port 0, which lets the system pick a free port; getsockname then tells
    // which one, in network byte order.
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(socket);
    return ntohs(address.sin_port);
}

class HttpEndToEndTest : public ::testing::Test {
protected:
    // Members are destroyed in reverse order, so the client goes before the server it talks to.
    TuvraTests::ServerProcess server;
    HttpClient client;
};

TEST_F(HttpEndToEndTest, TheRootPageComesBackWithItsBodyAndADateThatParses) {
    const auto request = client.Get(WebRoot(server));
    // Checked before the first Poll, so the request must still be open here.
    EXPECT_FALSE(request->IsDone()) << "Get never waits for the answer";
    ASSERT_TRUE(PollUntilDone(client, *request));
    const auto& response = request->Response();
    EXPECT_TRUE(response.Succeeded()) << response.Error;
    EXPECT_EQ(response.Status, 200);
    EXPECT_FALSE(response.Body.empty());
    const std::string* date = response.Header("Date");
    ASSERT_NE(date, nullptr);
    const auto seconds = client.ParseDate(*date);
    ASSERT_TRUE(seconds) << *date;
    // Server and test share one machine's clock; the two minutes leave room for a slow run.
    EXPECT_NEAR(static_cast<double>(*seconds), static_cast<double>(std::time(nullptr)), 120.0) << *date;
    // A finished request no longer counts as open, even though the test still holds it.
    EXPECT_EQ(client.OpenCount(), 0u);
}

TEST_F(HttpEndToEndTest, AnUnknownPathIsAnAnswerWithStatus404) {
    const auto request = client.Get(WebRoot(server) + "items/no-such-picture.png");
    ASSERT_TRUE(PollUntilDone(client, *request));
    const auto& response = request->Response();
    // A 404 counts as answered but not as succeeded: the exchange itself worked, only the status
    // is bad.
    EXPECT_TRUE(response.Answered()) << response.Error;
    EXPECT_FALSE(response.Succeeded());
    EXPECT_EQ(response.Status, 404);
}

TEST_F(HttpEndToEndTest, SeveralRequestsRunTogetherOnOnePoll) {
    const auto first = client.Get(WebRoot(server));
    const auto second = client.Get(WebRoot(server) + "missing");
    EXPECT_EQ(client.OpenCount(), 2u);
    ASSERT_TRUE(PollUntilDone(client, *first));
    // The polls made for the first request drive this one too, so it may already be done, and then
    // the call returns at once.
    ASSERT_TRUE(PollUntilDone(client, *second));
    EXPECT_EQ(first->Response().Status, 200);
    EXPECT_EQ(second->Response().Status, 404);
}

TEST(HttpClientTest, ARefusedConnectionEndsWithAnErrorAndNoStatus) {
    HttpClient client;
    const auto request = client.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/");
    ASSERT_TRUE(PollUntilDone(client, *request));
    EXPECT_FALSE(request->Response().Answered());
    // Status 0 stands for no answer; the reason is in Error.
    EXPECT_EQ(request->Response().Status, 0);
    EXPECT_FALSE(request->Response().Error.empty());
    EXPECT_TRUE(request->Response().Body.empty());
}

TEST(HttpClientTest, DatesAreReadByTheStandardForms) {
    const HttpClient client;
    struct Case {
        const char* Text;
        std::optional<std::int64_t> Expected;
    };
    // The first three are one moment in the RFC 1123, RFC 850 and asctime forms. 2026 begins at
    // 1767225600; 356 days (30758400 s) and 4 h 15 min (15300 s) later is 1797999300. Text that is
    // no date must give an empty result, not zero.
    const Case cases[] = {
        {"Wed, 23 Dec 2026 04:15:00 GMT", 1797999300},
        {"Wednesday, 23-Dec-26 04:15:00 GMT", 1797999300},
        {"Wed Dec 23 04:15:00 2026", 1797999300},
        {"", std::nullopt},
        {"not a date", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(client.ParseDate(c.Text), c.Expected) << c.Text;
    }
}

TEST(HttpClientTest, AClientClosedWithARequestOpenCompletesItWithAnError) {
    // Declared outside the block so that the transfer outlives its client. Nothing polls here, so
    // closing the client is what has to complete it.
    std::shared_ptr<const HttpTransfer> request;
    {
        HttpClient client;
        request = client.Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/");
    }
    ASSERT_TRUE(request->IsDone());
    EXPECT_FALSE(request->Response().Answered());
}

// A folder of pictures for the server to serve, removed with the fixture.
struct PictureFolder {
    PictureFolder() {
        // mkdtemp writes the chosen name over the X's, so the pattern must be a writable array.
        // Root copies the name before the array goes out of scope.
        char pattern[] = "/tmp/tuvra-pics-XXXXXX";
        Root = ::mkdtemp(pattern);
        std::filesystem::create_directories(Root / "items");
        // Width and height differ in both pictures, so a texture with its sides swapped would fail
        // the size checks.
        Write(Root / "items" / "sword.png",
              TuvraTests::SolidPng(6, 4, {200, 40, 40, 255}, {200, 40, 40, 255}));
        Write(Root / "items" / "flame.gif", TuvraTests::StripedGif(3, 5, 2));
    }
    ~PictureFolder() { std::filesystem::remove_all(Root); }
    static void Write(const std::filesystem::path& file, const TuvraTests::Bytes& bytes) {
        // The unnamed stream is closed at the end of the statement, so the file is complete before
        // a server can be asked for it.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::path Root;
};

// Keeps a copy of each message, since a string_view need not outlive the call. Tests expect Lines
// to stay empty, so one logged message fails them.
class RecordingLogger final : public TuvraClient::Services::IAppLogger {
public:
    void Log(std::string_view message) override { Lines.emplace_back(message); }
    std::vector<std::string> Lines;
};

// The game scene's picture path: a path on the site, downloaded once and decoded into a texture.
class PicturesEndToEndTest : public ::testing::Test {
protected:
    // The order of these members matters: the server's arguments need the folder's path, and the
    // providers are built from the scene's component, the cache, the logger and the HTTP client.
    // On the way out the folder is removed last, after the server object is gone.
    PictureFolder pictures;
    TuvraTests::ServerProcess server{{.ExtraArguments = {"--pictures", pictures.Root.string()}}};
    Platform::Scene::Scene scene;
    Platform::Scene::AsyncProvider& async =
        scene.CreateObject("AsyncProvider").AddComponent<Platform::Scene::AsyncProvider>();
    HttpClient http;
    TuvraClient::Services::MemoryCacheProvider cache;
    RecordingLogger logger;
    TuvraClient::Services::NetworkResourceProvider resources{
        async, cache, logger, http, TuvraClient::Services::PictureAddress(WebRoot(server))};
    TuvraClient::Services::GifProvider gifs{logger, async};

    void SetUp() override {
        // Without this hook RunFrame would not move the downloads on, and Picture would run into
        // its time limit.
        scene.AddFrameHook(Platform::Scene::FramePhase::Tick, [this] { http.Poll(); });
    }

    // The texture of the picture at `path`, running frames until it comes (at most 20 s of real time).
    std::shared_ptr<Platform::Render::Texture> Picture(const std::string& path) {
        std::shared_ptr<Platform::Render::Texture> texture;
        // Two callbacks in a row: the first gets the downloaded bytes, the second the finished
        // texture. PNG files take the same way through BuildGif as GIF files.
        resources.GetResource(path, [this, &texture](const TuvraClient::Services::ByteArray& bytes) {
            gifs.BuildGif(bytes,
                          [&texture](std::shared_ptr<Platform::Render::Texture> built) { texture = built; });
        });
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // The scene is told 16 ms per frame while the loop sleeps only 5 ms, so scene time and the
        // real-time limit run apart.
        while (texture == nullptr && std::chrono::steady_clock::now() < end) {
            scene.RunFrame(0.016f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return texture;
    }
};

TEST_F(PicturesEndToEndTest, APngAndAGifOnTheSiteBecomeTexturesOfTheirSize) {
    // The part after "pics/" is the path inside the folder given with --pictures, here
    // items/sword.png.
    const auto sword = Picture("pics/items/sword.png");
    ASSERT_NE(sword, nullptr) << "the PNG";
    EXPECT_EQ(sword->Width(), 6);
    EXPECT_EQ(sword->Height(), 4);
    const auto flame = Picture("pics/items/flame.gif");
    ASSERT_NE(flame, nullptr) << "the GIF";
    EXPECT_EQ(flame->Width(), 3);
    EXPECT_EQ(flame->Height(), 5);
    // With four bytes per pixel, index 16 is the red byte of pixel 4, the second pixel of the
    // second row in a picture 3 wide.
    EXPECT_EQ(flame->Rgba()[4 * 4], 255) << "the first frame, red";
    EXPECT_TRUE(logger.Lines.empty());
}

// Every picture the build's picture tool drew, as the server serves it, decodes into a texture.
class GeneratedPicturesEndToEndTest : public ::testing::Test {
protected:
    static std::filesystem::path Folder() { return std::filesystem::path(TUVRA_BIN_DIR) / "pictures"; }

    TuvraTests::ServerProcess server{{.ExtraArguments = {"--pictures", Folder().string()}}};
    Platform::Scene::Scene scene;
    Platform::Scene::AsyncProvider& async =
        scene.CreateObject("AsyncProvider").AddComponent<Platform::Scene::AsyncProvider>();
    HttpClient http;
    TuvraClient::Services::MemoryCacheProvider cache;
    RecordingLogger logger;
    TuvraClient::Services::NetworkResourceProvider resources{
        async, cache, logger, http, TuvraClient::Services::PictureAddress(WebRoot(server))};
    TuvraClient::Services::GifProvider gifs{logger, async};
};

TEST_F(GeneratedPicturesEndToEndTest, EveryServedPictureBecomesATexture) {
    // This fixture has no SetUp of its own, so the test adds the poll hook itself.
    scene.AddFrameHook(Platform::Scene::FramePhase::Tick, [this] { http.Poll(); });
    std::ifstream index(Folder() / "index.txt");
    ASSERT_TRUE(index) << "no picture index in " << Folder();
    std::map<std::string, std::shared_ptr<Platform::Render::Texture>> textures;
    for (std::string name; std::getline(index, name);) {
        if (name.empty()) {
            continue;
        }
        // Makes an empty entry before asking, so a picture that never comes is counted as missing
        // and named at the end.
        textures[name];
        // The name is captured by value because the loop variable changes before the callbacks
        // run; the map is shared by reference.
        resources.GetResource(
            "pics/" + name, [this, name, &textures](const TuvraClient::Services::ByteArray& bytes) {
                gifs.BuildGif(bytes, [name, &textures](std::shared_ptr<Platform::Render::Texture> built) {
                    textures[name] = std::move(built);
                });
            });
    }
    // An empty index would otherwise pass without testing a single picture.
    ASSERT_FALSE(textures.empty());
    auto missing = [&textures] {
        return std::count_if(textures.begin(), textures.end(),
                             [](const auto& entry) { return !entry.second; });
    };
    // The 30 seconds are for all pictures together; their downloads are under way at the same
    // time.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (missing() > 0 && std::chrono::steady_clock::now() < end) {
        scene.RunFrame(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (const auto& [name, texture] : textures) {
        ASSERT_NE(texture, nullptr) << name;
        EXPECT_GT(texture->Width(), 0) << name;
    }
    EXPECT_TRUE(logger.Lines.empty());
}

TEST_F(PicturesEndToEndTest, AMissingPictureGivesNoTextureAndIsNotAskedForAgain) {
    std::vector<TuvraClient::Services::ByteArray> bodies;
    auto record = [&bodies](const TuvraClient::Services::ByteArray& bytes) { bodies.push_back(bytes); };
    resources.GetResource("pics/items/none.png", record);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (bodies.empty() && std::chrono::steady_clock::now() < end) {
        scene.RunFrame(0.016f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The body of a failed download is still handed to the callback, once.
    ASSERT_EQ(bodies.size(), 1u);
    bool built = false;
    gifs.BuildGif(bodies[0], [&built](auto) { built = true; });
    // Gives an asynchronous build a few frames in which it could call back; without them the check
    // below could pass too early.
    for (int frame = 0; frame < 3; ++frame) {
        scene.RunFrame(0.016f);
    }
    EXPECT_FALSE(built) << "a 404 page is no picture";
    // No frame runs after this call, so the callback must come from the cache before GetResource
    // returns. A new download would also show up in OpenCount.
    resources.GetResource("pics/items/none.png", record);
    EXPECT_EQ(bodies.size(), 2u) << "the failed body is cached";
    EXPECT_EQ(http.OpenCount(), 0u);
}

} // namespace
