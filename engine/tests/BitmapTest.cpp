/*
 * Checks the pixel operations that bitmaps share: scaling, row order, alpha folding, normal maps,
 * region copies, alpha classes, allocation limits and loading from a file. Most tests fill a tiny
 * image with chosen values, run one operation and compare whole pixels with results worked out by
 * hand, so a change in rounding or clamping shows up at once. Pixels are 32-bit values with red in
 * the lowest byte, which is how rgba packs them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/files/MemoryFile.h"
#include "engine/image/Bitmap.h"
#include "engine/image/ScaleImage.h"
#include "engine/tests/ImageTestSupport.h"

namespace {

using vx3d::test::pixelAt;
using vx3d::test::PlainBitmap;
using vx3d::test::setPixel;

// Each channel must be 0 to 255, as a larger one would spill into its neighbour: rgba(1, 2, 3,
// 255) is 0xFF030201.
uint32_t rgba(int r, int g, int b, int a) {
    return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16) |
           (static_cast<uint32_t>(a) << 24);
}

// Only red is listed; the test sets green and blue to 0 and alpha to 255 in the source.
struct ScaleCase {
    const char* name;
    int sourceWidth, sourceHeight;
    std::vector<int> sourceRed;  // row 0 first
    int destinationWidth, destinationHeight;
    std::vector<int> expectedRed;
};

// The first value of the 4x4 to 2x2 case is (0 + 10 + 40 + 50) / 4 = 25. In the 4x1 to 8x1 case d
// = 3 lands at 9 / 7 = 1.29, so pixels 1 and 2 give (10 + 20) / 2 = 15, while d = 7 lands on the
// last pixel, which has no right neighbour and gives 30.
TEST(ScaleImage, EachRegimeFollowsItsIndexAndWeightRules) {
    const ScaleCase cases[] = {
        {"same size copies", 2, 1, {7, 9}, 2, 1, {7, 9}},
        {"4x4 to 2x2 averages each block", 4, 4,
         {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150}, 2, 2, {25, 45, 105, 125}},
        // weights 1 and 0.5, then 0.5 and 1: (0 + 50) / 1.5 and (50 + 200) / 1.5
        {"3x1 to 2x1 weighs the shared pixel half", 3, 1, {0, 100, 200}, 2, 1, {33, 167}},
        {"2x2 to 4x4 is bilinear with exact corners", 2, 2, {0, 3, 0, 3}, 4, 4,
         {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}},
        // a growing axis beside a kept one: two neighbours at d * 3 / 7 with equal weights
        {"4x1 to 8x1 averages neighbour pairs", 4, 1, {0, 10, 20, 30}, 8, 1, {5, 5, 5, 15, 15, 25, 25, 30}},
        {"4x4 to 8x2 pairs columns and halves rows", 4, 4,
         {0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150}, 8, 2,
         {25, 25, 25, 35, 35, 45, 45, 50, 105, 105, 105, 115, 115, 125, 125, 130}},
        {"254.5 and up becomes 255", 2, 1, {255, 254}, 1, 1, {255}},
        {"halves round away from zero", 2, 1, {1, 2}, 1, 1, {2}},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> source(static_cast<size_t>(c.sourceWidth) * c.sourceHeight * 4, 0);
        for (size_t i = 0; i < c.sourceRed.size(); ++i) {
            source[i * 4] = static_cast<uint8_t>(c.sourceRed[i]);
            source[i * 4 + 3] = 255;
        }
        // Filled with 1 so that a green byte the scaler fails to write does not pass for the
        // expected 0.
        std::vector<uint8_t> destination(static_cast<size_t>(c.destinationWidth) * c.destinationHeight * 4, 1);
        vx3d::scaleImage(c.sourceWidth, c.sourceHeight, source.data(), c.destinationWidth, c.destinationHeight,
                         destination.data());
        std::vector<int> red;
        for (size_t i = 0; i < c.expectedRed.size(); ++i) {
            red.push_back(destination[i * 4]);
            EXPECT_EQ(destination[i * 4 + 1], 0) << c.name;
            EXPECT_EQ(destination[i * 4 + 3], 255) << c.name;
        }
        EXPECT_EQ(red, c.expectedRed) << c.name;
    }
}

TEST(Bitmap, ScaleIntoADestinationLeavesTheBitmapAndOtherwiseTakesTheNewSize) {
    PlainBitmap bitmap;
    vx3d::test::fillPattern(bitmap, 4, 4, true);
    const std::vector<uint8_t> before = vx3d::test::pixelsOf(bitmap);
    std::vector<uint8_t> destination(2 * 2 * 4);
    bitmap.scale(2, 2, destination.data());
    EXPECT_EQ(vx3d::test::pixelsOf(bitmap), before);
    // A size of zero is refused and the image stays as it was.
    bitmap.scale(0, 2);
    EXPECT_EQ(bitmap.getWidth(), 4);
    bitmap.scale(2, 2);
    EXPECT_EQ(bitmap.getWidth(), 2);
    // Scaling in place must give the same pixels as scaling into a buffer.
    EXPECT_EQ(vx3d::test::pixelsOf(bitmap), destination);
}

TEST(Bitmap, SetFromRGBKeepsRowOrderAndFlipSwapsRows) {
    // Six pixels in three rows of two: row 2 starts at byte 12, whose value is 13.
    const uint8_t rgb[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    PlainBitmap bitmap;
    bitmap.setFromRGB(rgb, 2, 3);
    ASSERT_EQ(bitmap.getWidth(), 2);
    ASSERT_EQ(bitmap.getHeight(), 3);
    EXPECT_EQ(pixelAt(bitmap, 1, 0), rgba(4, 5, 6, 255));
    EXPECT_EQ(pixelAt(bitmap, 0, 2), rgba(13, 14, 15, 255));
    bitmap.flipVertical();
    EXPECT_EQ(pixelAt(bitmap, 0, 0), rgba(13, 14, 15, 255));
    EXPECT_EQ(pixelAt(bitmap, 0, 1), rgba(7, 8, 9, 255));  // the middle row stays
    EXPECT_EQ(pixelAt(bitmap, 1, 2), rgba(4, 5, 6, 255));
    // An empty size also drops the image held before.
    bitmap.setFromRGB(rgb, 0, 3);
    EXPECT_EQ(bitmap.getPixels(), nullptr);
    EXPECT_EQ(bitmap.getWidth(), 0);
}

// The alpha of color takes part only in mode 2; its other uses here show that it is ignored.
struct MergeCase {
    int mode;
    uint32_t pixel, color, expected;
};

// Mode 0 blends by alpha: 51 / 255 is 0.2, so red is 200 * 0.2 = 40 and blue 255 * 0.8 = 204. Mode
// 1 adds alpha - 128 to the colour: 250 + 0 - 128 = 122. Mode 2 adds the two colours channel by
// channel less 128, alpha included: 10 + 148 - 128 = 30, and 200 + 255 - 128 = 327 is clamped to
// 255. Mode 3 changes nothing.
TEST(Bitmap, MergeAlphaIntoColorFoldsAlphaByMode) {
    const MergeCase cases[] = {
        {0, rgba(200, 100, 0, 51), rgba(0, 0, 255, 9), rgba(40, 20, 204, 255)},  // over a background
        {1, rgba(1, 2, 3, 128), rgba(10, 20, 30, 0), rgba(10, 20, 30, 255)},     // 128 is the colour itself
        {1, rgba(1, 2, 3, 0), rgba(100, 5, 250, 0), rgba(0, 0, 122, 255)},       // darker, clamped at 0
        {2, rgba(10, 200, 128, 100), rgba(148, 255, 0, 128), rgba(30, 255, 0, 100)},
        {3, rgba(10, 200, 128, 100), rgba(148, 255, 0, 128), rgba(10, 200, 128, 100)},
    };
    for (const auto& c : cases) {
        PlainBitmap bitmap;
        bitmap.allocatePixels(1, 1, true);
        setPixel(bitmap, 0, 0, c.pixel);
        bitmap.mergeAlphaIntoColor(c.color, c.mode);
        EXPECT_EQ(pixelAt(bitmap, 0, 0), c.expected) << "mode " << c.mode << " pixel " << std::hex << c.pixel;
    }
}

TEST(Bitmap, ScaleChannelsClampsAndTruncates) {
    PlainBitmap bitmap;
    bitmap.allocatePixels(1, 1, true);
    setPixel(bitmap, 0, 0, rgba(101, 200, 50, 255));
    // 101 * 1.5 = 151.5 loses its fraction, 200 * 2 = 400 stops at 255, and the negative factor
    // stops at 0.
    bitmap.scaleChannels(1.5f, 2.0f, -1.0f, 1.0f);
    EXPECT_EQ(pixelAt(bitmap, 0, 0), rgba(151, 255, 0, 255));
}

TEST(Bitmap, NormalMapOfAFlatImageFacesStraightUpAndKeepsAlpha) {
    PlainBitmap bitmap;
    bitmap.allocatePixels(3, 2, true);
    for (int i = 0; i < 6; ++i) {
        setPixel(bitmap, i % 3, i / 3, rgba(90, 90, 90, i * 40));
    }
    bitmap.makeNormalMap(5.0f, true);
    for (int i = 0; i < 6; ++i) {
        // A normal component n is stored as (n + 1) * 127.5 without its fraction, so 0 becomes 127
        // and 1 becomes 255.
        EXPECT_EQ(pixelAt(bitmap, i % 3, i / 3), rgba(127, 127, 255, i * 40)) << i;
    }
}

TEST(Bitmap, NormalMapTiltsAgainstTheSlopeAndWrapsOnlyWhenAsked) {
    for (const bool wrap : {false, true}) {
        PlainBitmap bitmap;
        bitmap.allocatePixels(4, 1, true);
        for (int x = 0; x < 4; ++x) {
            setPixel(bitmap, x, 0, rgba(10 * x, 10 * x, 10 * x, 255));
        }
        bitmap.makeNormalMap(1.0f, wrap);
        // height 30x / 765; nx = h(0) - h(2) = -60 / 765, normalised with (nx, 0, 1)
        EXPECT_EQ(pixelAt(bitmap, 1, 0), rgba(117, 127, 254, 255)) << wrap;
        // at x = 0 the left neighbour is the pixel itself, or with wrap the far edge (higher)
        const int leftEdgeRed = pixelAt(bitmap, 0, 0) & 0xFF;
        // Without wrap nx is h(0) - h(1) = -30 / 765, which puts red below 127; with wrap it is
        // h(3) - h(1) = 60 / 765, which puts it above.
        EXPECT_EQ(wrap, leftEdgeRed > 127) << leftEdgeRed;
    }
}

TEST(Bitmap, RegionCopiesWrapOrStayInside) {
    PlainBitmap bitmap;
    bitmap.allocatePixels(3, 2, true);
    for (int i = 0; i < 6; ++i) {
        setPixel(bitmap, i % 3, i / 3, static_cast<uint32_t>(i));
    }
    std::vector<uint32_t> block(6, 99);
    // Column 4 wraps to 1 and row -1 to 1, so the first row reads columns 1, 2, 0 of row 1, which
    // are 4, 5, 3.
    bitmap.copyRegionWrapped(4, -1, 3, 2, reinterpret_cast<uint8_t*>(block.data()));
    EXPECT_EQ(block, (std::vector<uint32_t>{4, 5, 3, 1, 2, 0}));

    std::vector<uint32_t> target(4 * 3, 99);
    // Takes the 2 x 2 block at column 1, row 0 and puts it at column 1, row 1 of a target four
    // pixels wide.
    bitmap.copyRegionTo(1, 0, 2, 2, 1, 1, 4, reinterpret_cast<uint8_t*>(target.data()));
    EXPECT_EQ(target, (std::vector<uint32_t>{99, 99, 99, 99, 99, 1, 2, 99, 99, 4, 5, 99}));
    const std::vector<uint32_t> before = target;
    // Columns 2 and 3 are asked of an image three wide: the copy is refused as a whole, not cut to
    // fit.
    bitmap.copyRegionTo(2, 0, 2, 1, 0, 0, 4, reinterpret_cast<uint8_t*>(target.data()));  // past the width
    bitmap.copyRegionTo(0, 0, 2, 1, 3, 0, 4, reinterpret_cast<uint8_t*>(target.data()));   // past the row
    EXPECT_EQ(target, before);
}

struct AlphaCase {
    std::vector<int> alphas;
    int expected;
};

TEST(Bitmap, ClassifyAlphaTellsOpaqueFromCutOutFromBlended) {
    EXPECT_EQ(vx3d::classifyAlpha(nullptr, 4, 4), 0);
    // Class 1 needs every alpha to be 0 or 255 with at least one 0. A single value in between,
    // even 1, makes it class 2.
    const AlphaCase cases[] = {
        {{255, 255, 255}, 0}, {{255, 0, 255}, 1}, {{0, 0, 0}, 1}, {{255, 128, 255}, 2}, {{0, 255, 1}, 2},
    };
    for (const auto& c : cases) {
        std::vector<uint8_t> pixels(c.alphas.size() * 4, 0);
        for (size_t i = 0; i < c.alphas.size(); ++i) {
            pixels[i * 4 + 3] = static_cast<uint8_t>(c.alphas[i]);
        }
        EXPECT_EQ(vx3d::classifyAlpha(pixels.data(), static_cast<int>(c.alphas.size()), 1), c.expected)
            << ::testing::PrintToString(c.alphas);
    }
}

TEST(Bitmap, AllocationRefusesSizesOutsideTheEngineLimits) {
    PlainBitmap bitmap;
    bitmap.allocatePixels(2, 2, true);
    // A refused size also gives up the 2 x 2 image allocated just before.
    EXPECT_EQ(bitmap.allocatePixels(vx3d::kMaxImageEdge + 1, 1, true), nullptr);
    EXPECT_EQ(bitmap.getPixels(), nullptr);
    EXPECT_EQ(bitmap.getWidth(), 0);
    EXPECT_EQ(bitmap.allocatePixels(0, 5, false), nullptr);
    // With false the bitmap does not keep the buffer: it belongs to the caller, who has to delete
    // it.
    uint8_t* own = bitmap.allocatePixels(vx3d::kMaxImageEdge, 1, false);
    EXPECT_NE(own, nullptr);
    delete[] own;
}

// Records what loadFromFile hands to decode.
class RecordingBitmap : public PlainBitmap {
public:
    // Returns an unusual code, so the test can tell that loadFromFile passes on the result of
    // decode.
    int decode(const uint8_t* buffer, size_t size) override {
        received.assign(buffer, buffer + size);
        return 7;
    }
    std::vector<uint8_t> received;
};

TEST(Bitmap, LoadFromFileDecodesTheWholeFileAndClosesIt) {
    RecordingBitmap bitmap;
    EXPECT_EQ(bitmap.loadFromFile(nullptr), -1);
    vx3d::intern::MemoryFile empty;
    // A file with nothing in it fails before decode is reached, which would have given 7.
    EXPECT_EQ(bitmap.loadFromFile(&empty), -1);

    vx3d::intern::MemoryFile file;
    file.openWrite();
    file.write("image", 5, 1);
    // loadFromFile opens the file for reading by itself, so the writing has to be finished first.
    file.close();
    EXPECT_EQ(bitmap.loadFromFile(&file), 7);
    EXPECT_EQ(std::string(bitmap.received.begin(), bitmap.received.end()), "image");
    EXPECT_FALSE(file.isOpenForRead());
}

} // namespace
