#include <gtest/gtest.h>

#include "engine/gui/Picture.h"

using vx3d::gui::Picture;

TEST(GuiPictureTiles, SplitIntoTextureSizes) {
    struct Case {
        int32_t length, maxSize;
        bool edgeClamp;
        std::vector<int32_t> tiles;
    };
    for (const Case& c : std::initializer_list<Case>{
             {640, 1024, false, {512, 128, 8}},
             {640, 1024, true, {512, 128, 4}},
             {640, 256, false, {256, 256, 128, 8}},
             {640, 256, true, {256, 256, 128, 8}},
             {1, 1024, true, {2}},
             {1, 1024, false, {8}},
             {32, 1024, true, {32}},
             {32, 1024, false, {32, 4}},
             {0, 1024, false, {}},
         }) {
        SCOPED_TRACE(::testing::Message() << c.length << " at " << c.maxSize << (c.edgeClamp ? " clamp" : ""));
        EXPECT_EQ(Picture::splitIntoTextureSizes(c.length, c.maxSize, c.edgeClamp), c.tiles);
    }
    // A nonsense limit still ends, with the smallest tiles that can overlap.
    const std::vector<int32_t> tiny = Picture::splitIntoTextureSizes(100, 1, false);
    EXPECT_FALSE(tiny.empty());
    EXPECT_EQ(std::count(tiny.begin(), tiny.end(), 4), long(tiny.size()));
}

TEST(GuiPictureTiles, CopyTileBorders) {
    // A 3 x 2 image whose red byte is 10 x column + row.
    const int32_t w = 3, h = 2;
    std::vector<uint8_t> image(w * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) image[(y * w + x) * 4] = uint8_t(10 * x + y);
    auto red = [](const std::vector<uint8_t>& tile, int tw, int x, int y) { return tile[(y * tw + x) * 4]; };

    // Edge clamp, one 4 x 4 tile: the image, then its last column and row repeated.
    std::vector<uint8_t> tile(4 * 4 * 4);
    Picture::copyTile(image.data(), w, h, 0, 0, 4, 4, true, tile.data());
    EXPECT_EQ(red(tile, 4, 0, 0), 0);
    EXPECT_EQ(red(tile, 4, 2, 1), 21);
    EXPECT_EQ(red(tile, 4, 3, 0), 20);  // column after the last repeats it
    EXPECT_EQ(red(tile, 4, 0, 2), 1);   // row after the last repeats it
    EXPECT_EQ(red(tile, 4, 3, 2), 21);  // and the corner

    // Without clamp: texel 1 is the start pixel, texel 0 the one before it (the first again for
    // the first tile), the far border repeats the last.
    Picture::copyTile(image.data(), w, h, 0, 0, 4, 4, false, tile.data());
    EXPECT_EQ(red(tile, 4, 0, 0), 0);
    EXPECT_EQ(red(tile, 4, 1, 1), 0);
    EXPECT_EQ(red(tile, 4, 3, 2), 21);
    EXPECT_EQ(red(tile, 4, 0, 3), 1);
    Picture::copyTile(image.data(), w, h, 2, 0, 4, 4, false, tile.data());  // a second tile
    EXPECT_EQ(red(tile, 4, 0, 1), 10);  // border: the pixel before its start
    EXPECT_EQ(red(tile, 4, 1, 1), 20);
}
