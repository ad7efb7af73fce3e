/*
 * Tests how RGBA pixels become one opacity bit per texel, how texture coordinates pick a texel,
 * and how loaded bit textures are shared by path. The first two tests build their pixels in
 * memory. The cache test goes through a real Targa file in a temporary folder mounted in the file
 * system manager. That manager, the texture cache and the image lists outlive a single test, so
 * the fixture installs or clears them around it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ImageTestSupport.h"
#include "TempFolder.h"
#include "TestFiles.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/ImagePathLists.h"
#include "engine/image/TargaBitmap.h"
#include "engine/platform/Log.h"
#include "engine/render/CollisionAlphaTextures.h"
#include "engine/render/VX3DCollisionAlphaBitTexture.h"

namespace vx3d {
namespace {

// RGBA pixels of width x height, all with the given alpha.
std::vector<uint8_t> pixelsWithAlpha(int width, int height, uint8_t alpha) {
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4, 0);
    // Alpha is the last of a texel's four bytes, so the walk starts at 3; the colour bytes stay
    // zero.
    for (size_t i = 3; i < pixels.size(); i += 4) {
        pixels[i] = alpha;
    }
    return pixels;
}

void setAlpha(std::vector<uint8_t>& pixels, int width, int x, int y, uint8_t alpha) {
    pixels[(static_cast<size_t>(y) * width + x) * 4 + 3] = alpha;
}

TEST(CollisionAlphaBitTexture, AlphaAbove128IsOpaqueAndRowsTakeWholeWords) {
    // A width of 33 is one texel more than a 32-bit word holds, so each row takes two words and
    // the second row starts at bits[2].
    std::vector<uint8_t> pixels = pixelsWithAlpha(33, 2, 0);
    setAlpha(pixels, 33, 32, 0, 129);
    setAlpha(pixels, 33, 0, 1, 255);
    setAlpha(pixels, 33, 1, 1, 128);  // 128 itself is transparent
    const std::unique_ptr<VX3DCollisionAlphaBitTexture> texture =
        std::make_unique<VX3DCollisionAlphaBitTexture>(33, 2, pixels.data());
    EXPECT_EQ(texture->getWordsPerRow(), 2);
    const uint32_t* bits = texture->getBits();
    EXPECT_EQ(bits[0], 0u);
    EXPECT_EQ(bits[1], 1u);  // texel 32 is bit 0 of the row's second word
    EXPECT_EQ(bits[2], 1u);
    EXPECT_EQ(bits[3], 0u);
}

TEST(CollisionAlphaBitTexture, CoordinatesWrapIntoTheTextureAndNonFiniteOnesSampleTheCorner) {
    // 4 x 2: only (0, 0), (3, 0) and (0, 1) are opaque.
    std::vector<uint8_t> pixels = pixelsWithAlpha(4, 2, 0);
    setAlpha(pixels, 4, 0, 0, 255);
    setAlpha(pixels, 4, 3, 0, 255);
    setAlpha(pixels, 4, 0, 1, 255);
    const std::unique_ptr<VX3DCollisionAlphaBitTexture> texture =
        std::make_unique<VX3DCollisionAlphaBitTexture>(4, 2, pixels.data());
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float u, v;
        bool opaque;
    };
    // In float, -1e-9 + 1 rounds to exactly 1.0, which times 4 would be column 4, one past the
    // row; the expected texel is column 3. A non-finite coordinate counts as 0 on its own axis
    // only, so {0.75, nan} still reads column 3.
    const Case cases[] = {
        {1.0f, 0.5f, true},     // 1.0 wraps to column 0, row 1
        {0.5f, 0.5f, false},    // column 2, row 1
        {-0.25f, 0.0f, true},   // -0.25 samples 0.75: column 3
        {-0.25f, 0.5f, false},  // column 3, row 1
        {2.30f, 0.25f, false},  // column 1
        {-1e-9f, 0.0f, true},   // just below 0 wraps to the last column, kept inside
        {nan, 0.5f, true},      // column 0, row 1
        {0.75f, nan, true},     // column 3, row 0
        {inf, -inf, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(texture->isOpaqueAt(c.u, c.v), c.opaque) << c.u << ", " << c.v;
    }
}

// A mounted folder holding one Targa with alpha.
class CollisionAlphaCache : public ::testing::Test {
protected:
    void SetUp() override {
        logOpen();
        TargaBitmap image;
        uint8_t* p = image.allocatePixels(2, 1, true);
        // The left texel has alpha 255 and the right one alpha 0, so the two halves of the image
        // give opposite answers.
        const uint8_t texels[8] = {1, 2, 3, 255, 4, 5, 6, 0};
        std::copy(texels, texels + 8, p);
        const std::vector<uint8_t> bytes = test::encodeToBytes(image, 1, 0);
        writeTestFile(folder.path / "leaf.tga", std::string(bytes.begin(), bytes.end()));
        auto files = std::make_unique<FileSystemManager>(0);
        ASSERT_TRUE(files->mountDirectory(folder.path.string()));
        setFileSystemManager(std::move(files));
    }
    // late.tga is looked up while it does not exist, and such results are remembered outside the
    // fixture. Clearing the cache and both image lists keeps them from deciding a later test.
    void TearDown() override {
        clearCollisionAlphaTextures();
        setFileSystemManager(nullptr);
        clearMissingImages();
        clearLoadedImages();
        logClose();
    }

    // As a member, the folder exists before SetUp and is removed after TearDown, so its files are
    // there for as long as the manager has it mounted.
    TempFolder folder{"collision_alpha"};
};

TEST_F(CollisionAlphaCache, APathLoadsOnceAndAFailureIsKeptUntilTheCacheIsCleared) {
    VX3DCollisionAlphaBitTexture* first = findCollisionAlphaTexture("leaf.tga");
    ASSERT_NE(first, nullptr);
    // With two columns, u = 0.25 falls in column 0 and u = 0.75 in column 1.
    EXPECT_TRUE(first->isOpaqueAt(0.25f, 0.5f));
    EXPECT_FALSE(first->isOpaqueAt(0.75f, 0.5f));
    VX3DCollisionAlphaBitTexture* second = findCollisionAlphaTexture("leaf.tga");
    EXPECT_EQ(second, first);
    EXPECT_EQ(first->refCount, 3);  // the cache's and two callers'
    // Every successful find hands its caller a reference, so both results are released although
    // they are the same object.
    first->release();
    second->release();

    EXPECT_EQ(findCollisionAlphaTexture("late.tga"), nullptr);
    writeTestFile(folder.path / "late.tga", readTestFile(folder.path / "leaf.tga"));
    // The file exists by now, so a null result can come only from the remembered failure.
    EXPECT_EQ(findCollisionAlphaTexture("late.tga"), nullptr);  // not looked for again

    clearCollisionAlphaTextures();
    VX3DCollisionAlphaBitTexture* late = findCollisionAlphaTexture("late.tga");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->refCount, 2);
    late->release();
}

} // namespace
} // namespace vx3d
