// The terrain editor's files the build wrote: the tool bar strip, the icon, the About picture
// and the help page with the sections its web items open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>

#include "engine/files/BitmapLoader.h"
#include "engine/files/FileSystemManager.h"
#include "engine/tests/support/TestFolders.h"
#include "tools/makeassets/TerraformerToolbar.h"

namespace {

namespace fs = std::filesystem;

// Reads straight from disk, without the engine's file manager, and in binary mode so that no byte
// is translated. A file that can't be opened gives an empty string, which the callers test for.
std::string fileBytes(const std::string& name) {
    std::ifstream in(fs::path(test_folders::programFolder()) / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Installs a global file manager on the program folder for loadBitmap and removes it after each
// test.
struct TerraformerAssets : ::testing::Test {
    void SetUp() override {
        auto files = std::make_unique<vx3d::FileSystemManager>(0);
        ASSERT_TRUE(files->mountDirectory(test_folders::programFolder()));
        vx3d::setFileSystemManager(std::move(files));
    }
    void TearDown() override { vx3d::setFileSystemManager(nullptr); }
};

// RGB of a pixel, (0, 0) at the top left as the tool bar shows it (the engine keeps the bottom
// row first).
struct Rgb {
    int r, g, b;
    // The defaulted comparison also provides !=, which the EXPECT_NE checks rely on.
    bool operator==(const Rgb&) const = default;
};
Rgb pixelAt(const vx3d::Bitmap& image, int x, int yFromTop) {
    // Flips the row: in a picture 16 high, row 0 from the top is row 15 in memory. The caller must
    // keep x and yFromTop inside the picture, as nothing is checked here.
    const int y = image.getHeight() - 1 - yFromTop;
    const uint8_t* p = image.getPixels() + (size_t(y) * size_t(image.getWidth()) + size_t(x)) * 4;
    return {p[0], p[1], p[2]};
}

constexpr Rgb kMagenta{255, 0, 255};

TEST_F(TerraformerAssets, TheToolbarIsTwentyDistinctPicturesOnMagentaIn24Bits) {
    // The raw bytes are read besides the decoded picture because the decoded pixels take four
    // bytes each and no longer tell the depth of the file.
    const std::string bytes = fileBytes("data/terraformer/toolbar.bmp");
    ASSERT_GT(bytes.size(), 30u) << "the build wrote no tool bar";
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    // Bytes 28 and 29 of a BMP file hold the bits per pixel, low byte first, so 24 is stored as
    // 24, 0. The size check above guarantees that both exist.
    EXPECT_EQ(uint8_t(bytes[28]) | uint8_t(bytes[29]) << 8, 24) << "bits per pixel";

    const std::unique_ptr<vx3d::Bitmap> strip = vx3d::loadBitmap("data/terraformer/toolbar.bmp");
    ASSERT_NE(strip, nullptr);
    // The width is exactly twenty pictures of 16 pixels side by side; picture n starts at column
    // 16 * n.
    ASSERT_EQ(strip->getWidth(), 320);
    ASSERT_EQ(strip->getHeight(), 16);

    std::set<std::string> pictures;
    int previousSizeArea = 0;
    for (int index = 0; index < makeassets::kToolbarImageCount; ++index) {
        std::string picture;
        int drawn = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const Rgb c = pixelAt(*strip, index * 16 + x, y);
                drawn += c == kMagenta ? 0 : 1;
                // The colours in row order serve as the picture's identity, so the set refuses a
                // second picture with the same pixels.
                picture += {char(c.r), char(c.g), char(c.b)};
            }
        }
        EXPECT_GT(drawn, 12) << "picture " << index << " is (nearly) empty";
        // A picture has 16 * 16 = 256 pixels, so at least one must stay magenta.
        EXPECT_LT(drawn, 256) << "picture " << index << " leaves no transparent ground";
        EXPECT_TRUE(pictures.insert(picture).second) << "picture " << index << " repeats another";
        if (index >= 6 && index <= 10) {  // the marker sizes 1-5 grow
            // Strictly more drawn pixels than the size before; the first is measured against 0.
            // Index 6 is reported as size 1 and index 10 as size 5.
            EXPECT_GT(drawn, previousSizeArea) << "size " << index - 5;
            previousSizeArea = drawn;
        }
    }
    // Upright: the Save disk's white label is at its top, the Ride picture's rail at its bottom.
    EXPECT_EQ(pixelAt(*strip, 2 * 16 + 6, 2), (Rgb{255, 255, 255}));
    EXPECT_EQ(pixelAt(*strip, 2 * 16 + 6, 12), (Rgb{204, 204, 204})) << "the shutter below";
    // Column 19 * 16 + 2 = 306 is the third column of the last picture. Something is drawn in row
    // 12 and nothing in row 14, which a strip stored upside down would not show.
    EXPECT_NE(pixelAt(*strip, 19 * 16 + 2, 12), kMagenta);
    EXPECT_EQ(pixelAt(*strip, 19 * 16 + 2, 14), kMagenta);
}

TEST_F(TerraformerAssets, TheIconAndTheAboutPictureLoad) {
    struct Case {
        const char* name;
        int width, height;
    };
    for (const Case& c : {Case{"data/terraformer/icon.png", 32, 32}, Case{"data/terraformer/about.png", 256, 128}}) {
        const std::unique_ptr<vx3d::Bitmap> image = vx3d::loadBitmap(c.name);
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_EQ(image->getWidth(), c.width) << c.name;
        EXPECT_EQ(image->getHeight(), c.height) << c.name;
        // Land at the bottom, sky at the top.
        const Rgb bottom = pixelAt(*image, 0, c.height - 1);
        const Rgb top = pixelAt(*image, 0, 0);
        // The top left pixel must have more blue than red, and the bottom left one must merely
        // differ from it, so an upside-down or plain picture is likely to fail.
        EXPECT_GT(top.b, top.r) << c.name;
        EXPECT_NE(bottom, top) << c.name;
    }
}

// Needs no fixture, as the page is read directly from disk and no file manager is involved.
TEST(TerraformerHelpPage, HasTheSectionsTheHelpMenuOpens) {
    const std::string page = fileBytes("help/terraformer/index.htm");
    ASSERT_FALSE(page.empty()) << "the build wrote no help page";
    // Searching backwards from position 0 can match only at the very start, so nothing may precede
    // the doctype.
    EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
    for (const char* anchor : {"starting", "terraformer-updates", "tarvelon-updates", "website", "coaster-website"}) {
        EXPECT_NE(page.find(std::string("id=\"") + anchor + "\""), std::string::npos) << anchor;
        // Each section needs both its id and a link to it within the page; renaming an anchor
        // means changing both.
        EXPECT_NE(page.find(std::string("href=\"#") + anchor + "\""), std::string::npos) << anchor;
    }
    EXPECT_NE(page.find("</html>"), std::string::npos);
}

} // namespace
