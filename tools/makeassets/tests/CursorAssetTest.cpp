// The GUI cursor the build wrote: a 32 x 32 RGBA arrow whose tip lies on the hot spot (1, 30).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/image/PNGBitmap.h"
#include "engine/tests/support/TestFolders.h"

namespace {

uint8_t alphaAt(const vx3d::Bitmap& image, int x, int y) {
    return image.getPixels()[(size_t(y) * size_t(image.getWidth()) + size_t(x)) * 4 + 3];
}

}  // namespace

TEST(CursorAsset, AnArrowWithItsTipOnTheHotSpot) {
    std::ifstream in(std::filesystem::path(test_folders::programFolder()) / "update16/arrowcursor.png", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty()) << "the build wrote no cursor";
    vx3d::PNGBitmap image;
    ASSERT_EQ(image.decode(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), 0);
    ASSERT_EQ(image.getWidth(), 32);
    ASSERT_EQ(image.getHeight(), 32);
    EXPECT_EQ(alphaAt(image, 1, 30), 255);  // the tip (row 0 is the bottom)
    for (auto [x, y] : {std::pair{0, 30}, std::pair{1, 31}, std::pair{2, 31}, std::pair{0, 0}, std::pair{31, 0}})
        EXPECT_EQ(alphaAt(image, x, y), 0) << x << "," << y;
    int opaque = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) opaque += alphaAt(image, x, y) == 255;
    EXPECT_GT(opaque, 100);  // a real arrow, not a dot
}
