/*
 * Drives GifProvider with picture bytes made in memory and checks the texture that comes back. PNG
 * bytes call back before BuildGif returns, while GIF bytes are handed on and call back in a later
 * scene frame, so the GIF test has to run frames before it looks. The fixture collects the
 * textures in one list and the log lines in another, and the tests read both to tell a result from
 * silence.
 */
#include "resources/GifProvider.h"

#include "core/log/IAppLogger.h"
#include "platform/render/texture/Texture.h"
#include "platform/scene/AsyncProvider.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "support/PictureBytes.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace TuvraClient::Services;
using Platform::Render::Texture;

namespace {

class RecordingLogger final : public IAppLogger {
public:
    void Log(std::string_view message) override { Lines.emplace_back(message); }
    std::vector<std::string> Lines;
};

class GifProviderTest : public ::testing::Test {
protected:
    Platform::Scene::Scene scene;
    // The component lives in the scene's object, so the scene must be declared first and outlive
    // this reference. The provider is built from this and the logger, so it comes after both.
    Platform::Scene::AsyncProvider& async =
        scene.CreateObject("AsyncProvider").AddComponent<Platform::Scene::AsyncProvider>();
    RecordingLogger logger;
    GifProvider provider{logger, async};
    std::vector<std::shared_ptr<Texture>> built;

    void Build(const ByteArray& bytes) {
        provider.BuildGif(bytes,
                          [this](std::shared_ptr<Texture> texture) { built.push_back(std::move(texture)); });
    }
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            scene.RunFrame(0.016f);
        }
    }
};

TuvraTests::Rgba PixelAt(const Texture& texture, int x, int y) {
    // Pixels lie row by row at four bytes each. In a picture 7 wide, pixel (6, 2) starts at (2 * 7
    // + 6) * 4 = 80. The cast makes the arithmetic unsigned and wide before anything is
    // multiplied.
    const std::size_t at = (static_cast<std::size_t>(y) * texture.Width() + x) * 4;
    return {texture.Rgba()[at], texture.Rgba()[at + 1], texture.Rgba()[at + 2], texture.Rgba()[at + 3]};
}

TEST_F(GifProviderTest, APngCallsBackInsideTheCallWithTheImagesOwnSize) {
    Build(TuvraTests::SolidPng(7, 3, {10, 200, 30, 255}, {0, 0, 0, 0}));
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0]->Width(), 7);
    EXPECT_EQ(built[0]->Height(), 3);
    // The corner colour differs from the rest, so a flipped or shifted picture would fail here.
    EXPECT_EQ(PixelAt(*built[0], 0, 0), (TuvraTests::Rgba{0, 0, 0, 0}));
    EXPECT_EQ(PixelAt(*built[0], 6, 2), (TuvraTests::Rgba{10, 200, 30, 255}));
    EXPECT_FALSE(built[0]->MipMaps);
}

TEST_F(GifProviderTest, ATwoFrameGifCallsBackOnceInALaterFrameWithItsFirstFrame) {
    Build(TuvraTests::StripedGif(5, 4, 2));
    EXPECT_TRUE(built.empty()) << "a GIF is decoded in a later frame";
    RunFrames(5);
    // Five frames leave room for a second callback, so a size of one also shows that the second
    // GIF frame brings none.
    ASSERT_EQ(built.size(), 1u);
    const Texture& first = *built[0];
    EXPECT_EQ(first.Width(), 5);
    EXPECT_EQ(first.Height(), 4);
    EXPECT_EQ(PixelAt(first, 4, 3), (TuvraTests::Rgba{255, 0, 0, 255})) << "the first frame is red";
    EXPECT_EQ(PixelAt(first, 0, 0)[3], 0) << "the control block's transparent colour is see-through";
    EXPECT_EQ(first.Filter, Platform::Render::TextureFilter::Bilinear);
    EXPECT_EQ(first.Wrap, Platform::Render::TextureWrap::Clamp);
}

TEST_F(GifProviderTest, EmptyBytesAreLoggedAndNeverCalledBack) {
    Build({});
    RunFrames(3);
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(logger.Lines, std::vector<std::string>{"Can't build gif: no data provided."});
}

TEST_F(GifProviderTest, BytesThatAreNeitherPngNorGifNeverCallBack) {
    ByteArray truncatedPng = TuvraTests::SolidPng(4, 4, {1, 2, 3, 255}, {1, 2, 3, 255});
    truncatedPng.resize(truncatedPng.size() / 2);
    ByteArray truncatedGif = TuvraTests::StripedGif(4, 4, 2);
    truncatedGif.resize(truncatedGif.size() / 2);
    const std::string text = "<html>Not Found</html>";
    // The last two inputs stop inside the file signature: 0x89 is the first byte of a PNG, and
    // "GIF" lacks the version that follows it.
    const std::vector<ByteArray> inputs = {ByteArray(text.begin(), text.end()), truncatedPng, truncatedGif,
                                           ByteArray{0x89}, ByteArray{'G', 'I', 'F'}};
    for (const ByteArray& bytes : inputs) {
        Build(bytes);
    }
    RunFrames(3);
    EXPECT_TRUE(built.empty());
    EXPECT_TRUE(logger.Lines.empty()) << "only missing data goes to the application log";
}

} // namespace
