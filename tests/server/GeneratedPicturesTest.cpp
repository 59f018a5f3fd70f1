/*
 * Checks that the built pictures match what the picture book promises and that the names the
 * server hands out have a file. The first test walks AllPictures and reads each file back from the
 * build's pictures folder with libpng or giflib. The next three collect names from chests, the
 * battle rules and the item catalog, then look them up through a PictureFolder over that same
 * folder, so the pictures must be built before the tests run. The last test needs no built
 * pictures: it draws two frames with cairo, writes them with GifWriter and reads them back through
 * the ReadGif helper.
 */
#include "server/ServerTestSupport.h"
#include "server/battle/BattleRulesReader.h"
#include "server/http/PictureFolder.h"
#include "server/inventory/ItemCatalogReader.h"
#include "server/rules/RulesLoader.h"
#include "server/world/ChestContents.h"
#include "tools/picgen/GifWriter.h"
#include "tools/picgen/PictureBook.h"

#include <cairo.h>
#include <filesystem>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <memory>
#include <png.h>
#include <set>
#include <string>
#include <vector>

namespace TuvraServer {
namespace {

namespace fs = std::filesystem;
using Tuvra::Tools::AllPictures;
using Tuvra::Tools::PictureEntry;

const fs::path BuiltPictures = fs::path(TUVRA_BIN_DIR) / "pictures";

// Lets unique_ptr close a giflib handle on every way out of a test, including a failed ASSERT,
// which returns early. unique_ptr does not call it for a null pointer, so a file that failed to
// open needs no check here.
struct GifCloser {
    void operator()(GifFileType* gif) const {
        int ignored = 0;
        DGifCloseFile(gif, &ignored);
    }
};
using Gif = std::unique_ptr<GifFileType, GifCloser>;

// The whole file read by giflib, or null.
Gif ReadGif(const fs::path& file) {
    int error = 0;
    Gif gif(DGifOpenFileName(file.c_str(), &error));
    // A file that opens but cannot be decoded also gives null; the handle is closed as the local
    // goes out of scope.
    if (gif && DGifSlurp(gif.get()) != GIF_OK) {
        return nullptr;
    }
    return gif;
}

// Tells whether the animation repeats, by finding the NETSCAPE2.0 application extension among the
// first frame's blocks. The repeat count is stored in the block after that header, so the search
// stops one short of the end: a header with nothing following it does not count.
bool Loops(const SavedImage& first) {
    for (int i = 0; i + 1 < first.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = first.ExtensionBlocks[i];
        if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
            std::string(reinterpret_cast<const char*>(block.Bytes), 11) == "NETSCAPE2.0") {
            return true;
        }
    }
    return false;
}

TEST(GeneratedPicturesTest, EveryPictureOfTheBookIsBuiltAndReadsBackAtItsSize) {
    for (const PictureEntry& entry : AllPictures()) {
        SCOPED_TRACE(std::string(entry.Name));
        // One frame means a still picture kept as PNG; other entries are read as animated GIFs.
        if (entry.Frames == 1) {
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            const fs::path file = BuiltPictures / (std::string(entry.Name) + ".png");
            ASSERT_TRUE(png_image_begin_read_from_file(&image, file.c_str()));
            EXPECT_EQ(static_cast<int>(image.width), entry.Width);
            EXPECT_EQ(static_cast<int>(image.height), entry.Height);
            // The format must be set between the two libpng calls: PNG_IMAGE_SIZE works out the
            // buffer from it, and the second call converts the pixels to it. With RGBA that is
            // four bytes a pixel, so a 10 by 10 picture needs 400.
            image.format = PNG_FORMAT_RGBA;
            std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
            ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
            // Quest pictures and backdrops are scenes; everything else stands on a clear ground.
            const bool scene = entry.Kind == Tuvra::Tools::PictureKind::Quest ||
                               entry.Kind == Tuvra::Tools::PictureKind::Backdrop;
            // Byte 3 is the alpha of the top left pixel: 255 for a scene that fills its corner, 0
            // for a drawing on a clear ground.
            EXPECT_EQ(pixels[3], scene ? 255 : 0);
            continue;
        }
        const Gif gif = ReadGif(BuiltPictures / (std::string(entry.Name) + ".gif"));
        ASSERT_TRUE(gif);
        EXPECT_EQ(gif->SWidth, entry.Width);
        EXPECT_EQ(gif->SHeight, entry.Height);
        // This stops the test on a mismatch, since the next line reads the first saved frame and
        // needs one to exist.
        ASSERT_EQ(gif->ImageCount, entry.Frames);
        EXPECT_TRUE(Loops(gif->SavedImages[0]));
        for (int frame = 0; frame < gif->ImageCount; ++frame) {
            GraphicsControlBlock control{};
            // Fails when the frame carries no graphics control block, so each frame has to state
            // its own delay and transparent colour.
            ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), frame, &control), GIF_OK);
            EXPECT_GT(control.DelayTime, 0);
            ASSERT_NE(control.TransparentColor, NO_TRANSPARENT_COLOR);
            // The corner lies outside every drawing: it must show what is behind the picture.
            EXPECT_EQ(gif->SavedImages[frame].RasterBits[0], control.TransparentColor);
        }
    }
}

TEST(GeneratedPicturesTest, EveryPictureTheServerNamesIsThere) {
    const PictureFolder built(BuiltPictures);
    std::set<std::string> named;
    // Chests are told apart here by position and type alone, so a sweep over 500 positions for
    // each type samples many different finds. The last one stands at 1746.5 and 3617.75.
    for (const char* type : {"s0", "s1"}) {
        for (int i = 0; i < 500; ++i) {
            const WorldItem chest{static_cast<float>(i * 3.5), static_cast<float>(i * 7.25), ItemType(type)};
            for (const auto& item : ChestContents::Of(chest)) {
                ASSERT_TRUE(item.pic);
                ASSERT_TRUE(item.pic->starts_with("pics/")) << *item.pic;
                // Drops the five characters of "pics/", leaving the bare name that PictureFolder
                // looks up. The set keeps one copy of a name that many chests share.
                named.insert(item.pic->substr(5));
            }
        }
    }
    // Without this the loop below would pass with nothing to check, for example if the chests came
    // out empty.
    ASSERT_GT(named.size(), 2u);
    for (const std::string& name : named) {
        EXPECT_TRUE(built.Find(name)) << name;
    }
}

// Fighters and obstacles are fetched from the site under "pics/", weapons under /upload/ by bare name.
TEST(GeneratedPicturesTest, EveryPictureTheBattleRulesNameIsThere) {
    const PictureFolder built(BuiltPictures);
    const BattleRules rules = BattleRulesReader::Read(RulesLoader::FindFolder(TUVRA_BIN_DIR));
    std::vector<std::string> sitePictures{rules.Robber.Picture};
    for (const auto& [sex, picture] : rules.PlayerPictures) {
        sitePictures.push_back(picture);
    }
    for (const BattleObstacle& obstacle : rules.Obstacles) {
        sitePictures.push_back(obstacle.Picture);
    }
    for (const std::string& picture : sitePictures) {
        // Searching backwards from position 0 can match only at the very start, so the result is 0
        // or npos. It has to hold before the next line cuts off five characters.
        ASSERT_EQ(picture.rfind("pics/", 0), 0u) << picture;
        EXPECT_TRUE(built.Find(picture.substr(5))) << picture;
    }
    for (const auto& [name, weapon] : rules.Weapons) {
        EXPECT_TRUE(built.Find(weapon.Picture)) << name << ": " << weapon.Picture;
    }
}

// The bag's items and resources, and the figure and stand-in the bag panel packages.
TEST(GeneratedPicturesTest, EveryPictureTheBagNamesIsThere) {
    const PictureFolder built(BuiltPictures);
    const ItemCatalog catalog = ItemCatalogReader::Read(RulesLoader::FindFolder(TUVRA_BIN_DIR));
    for (const ItemKind& kind : catalog.Kinds()) {
        EXPECT_TRUE(built.Find(kind.Picture)) << kind.Key << ": " << kind.Picture;
    }
    for (const ResourceKind& resource : catalog.Resources()) {
        EXPECT_TRUE(built.Find(resource.Picture)) << resource.Key << ": " << resource.Picture;
    }
    for (const char* packaged : {"bag_figure", "unknown_item"}) {
        EXPECT_TRUE(built.Find(packaged)) << packaged;
    }
}

// Two frames: the left half opaque (three quarters alpha), the right half clear; then swapped.
TEST(GifWriterTest, KeepsFramesColoursAndTransparency) {
    Testing::TempFolder folder;
    // The frames vector owns the surfaces and the raw one only lends their pointers to the writer.
    // Growing the first moves the owners, not the surfaces, so the lent pointers stay good.
    std::vector<std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>> frames;
    std::vector<cairo_surface_t*> raw;
    for (int frame = 0; frame < 2; ++frame) {
        auto& surface = frames.emplace_back(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 8),
                                            &cairo_surface_destroy);
        cairo_t* cr = cairo_create(surface.get());
        // Half transparent colour stays opaque: alpha 0.75 is more than half.
        cairo_set_source_rgba(cr, 0xc0 / 255.0, 0x20 / 255.0, 0x20 / 255.0, 0.75);
        cairo_rectangle(cr, frame == 0 ? 0 : 8, 0, 8, 8);
        cairo_fill(cr);
        cairo_destroy(cr);
        raw.push_back(surface.get());
    }
    const fs::path file = folder.Path() / "two.gif";
    Tuvra::Tools::GifWriter::Write(file, raw, 25);

    const Gif gif = ReadGif(file);
    ASSERT_TRUE(gif);
    ASSERT_EQ(gif->ImageCount, 2);
    for (int frame = 0; frame < 2; ++frame) {
        SCOPED_TRACE(frame);
        GraphicsControlBlock control{};
        ASSERT_EQ(DGifSavedExtensionToGCB(gif.get(), frame, &control), GIF_OK);
        EXPECT_EQ(control.DelayTime, 25);
        // Clearing to the background after each frame matters because the clear half of the second
        // frame lies over the painted half of the first, which would otherwise still show through.
        EXPECT_EQ(control.DisposalMode, DISPOSE_BACKGROUND);
        const SavedImage& image = gif->SavedImages[frame];
        // A frame's own colour table, where it has one, takes the place of the table shared by the
        // whole file.
        const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        ASSERT_NE(map, nullptr);
        // Both samples sit well inside their half of the 16 pixel row: 2 in columns 0 to 7 and 12
        // in columns 8 to 15. In row 4 the first frame's clear sample is index 4 * 16 + 12 = 76.
        const int opaqueX = frame == 0 ? 2 : 12;
        const int clearX = frame == 0 ? 12 : 2;
        EXPECT_EQ(image.RasterBits[4 * 16 + clearX], control.TransparentColor);
        const GifByteType opaque = image.RasterBits[4 * 16 + opaqueX];
        ASSERT_NE(opaque, control.TransparentColor);
        const GifColorType color = map->Colors[opaque];
        // The whole colour, not the one cairo keeps multiplied by alpha.
        EXPECT_NEAR(color.Red, 0xc0, 8);
        // Red is the channel that proves the point above: multiplied by 0.75, 192 would become
        // 144, far outside the tolerance. Green and blue would only drop from 32 to 24, which a
        // tolerance of 8 still lets through.
        EXPECT_NEAR(color.Green, 0x20, 8);
        EXPECT_NEAR(color.Blue, 0x20, 8);
    }
}

} // namespace
} // namespace TuvraServer
