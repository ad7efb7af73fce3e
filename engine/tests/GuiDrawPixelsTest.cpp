/*
 * Draws a rectangle, a glyph and a tiled picture in a GL context and reads single pixels back to
 * check exact positions and colours. Both tests draw between begin() and end() and read after
 * end(). Many samples sit right beside an expected edge, where an offset of one pixel would show.
 * The picture test also changes the shared renderer capabilities and puts them back when it is
 * done.
 */
#include <gtest/gtest.h>

#include "engine/files/MemCopiedFile.h"
#include "engine/gui/DrawContext.h"
#include "engine/gui/Font.h"
#include "engine/gui/FontFile.h"
#include "engine/gui/Picture.h"
#include "engine/image/TargaBitmap.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/tests/GLTestContext.h"
#include "engine/tests/ImageTestSupport.h"
#include "engine/tests/GuiPixelSupport.h"

using namespace vx3d;
using namespace vx3d::gui;
using vx3d::testing::Pixel;

using vx3d::testing::isColour;

namespace {
class GuiDrawPixels : public vx3d::testing::GLContextTest {};
}  // namespace

TEST_F(GuiDrawPixels, FilledRectangleAndOneGlyph) {
    const std::vector<uint8_t> bytes = vx3d::testing::squareGlyphFontFile();
    auto file = intern::MemCopiedFile::MemCopiedFileFromMemory(bytes.data(), uint32_t(bytes.size()),
                                                               "pixels.vxfont", "pixels.vxfont");
    InternalFont* glyphs = loadFontFile(*file);
    ASSERT_NE(glyphs, nullptr);
    // A font file can load without a texture when its glyph image cannot be decoded, so this is
    // checked separately from the load.
    ASSERT_NE(glyphs->texture, 0u);
    Font* font = new Font(glyphs, 16);

    DrawContext context;
    context.begin(true);
    context.setColour(Colour::red);
    context.fillRect(2, 2, 6, 6);
    context.setFont(font);
    context.setColour(Colour::green);
    context.drawText(30, 30, "A", 0);
    context.end();

    // Size 6 from 2 covers pixels 2 to 7, so 8 is the first outside. The text starts at x 30 with
    // size 16: 29 lies before it, 46 = 30 + 16 behind it.
    EXPECT_TRUE(isColour(readPixel(2, 2), 255, 0, 0));
    EXPECT_TRUE(isColour(readPixel(7, 7), 255, 0, 0));
    EXPECT_TRUE(isColour(readPixel(8, 8), 0, 0, 0));
    EXPECT_TRUE(isColour(readPixel(37, 37), 0, 255, 0));
    EXPECT_TRUE(isColour(readPixel(29, 37), 0, 0, 0));
    EXPECT_TRUE(isColour(readPixel(46, 37), 0, 0, 0));
    font->release();
    glyphs->release();
}

TEST_F(GuiDrawPixels, TiledPictureStartsExactlyAtX) {
    const RendererCapabilities saved = getRendererCapabilities();
    RendererCapabilities small = saved;
    // A 16 texel tile with a border has 14 usable columns, so the first seam falls at x 5 + 14 =
    // 19, within the red columns checked one by one below.
    small.maxTextureSize = 16;  // forces several tiles each way
    small.hasEdgeClamp = false;
    setRendererCapabilities(small);
    {
        // 40 x 20: left half red, right half blue.
        TargaBitmap image;
        image.allocatePixels(40, 20, true);
        // Red sits in the lowest byte of the packed value, blue in the third.
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) test::setPixel(image, x, y, x < 20 ? 0xFF0000FFu : 0xFFFF0000u);
        Picture picture;
        ASSERT_TRUE(picture.loadFromBitmap(image, false));
        ASSERT_GT(picture.getTileWidths().size(), 2u);

        DrawContext context;
        context.begin(true);
        context.setColour(Colour::white);
        context.drawPicture(picture, 5, 3, 40, 20, false);
        context.end();

        // The picture covers x 5 to 44 and y 3 to 22, red up to x 24 and blue from 25.
        EXPECT_TRUE(isColour(readPixel(4, 10), 0, 0, 0));
        EXPECT_TRUE(isColour(readPixel(5, 10), 255, 0, 0));
        EXPECT_TRUE(isColour(readPixel(23, 3), 255, 0, 0));
        EXPECT_TRUE(isColour(readPixel(26, 22), 0, 0, 255));
        EXPECT_TRUE(isColour(readPixel(44, 10), 0, 0, 255));
        EXPECT_TRUE(isColour(readPixel(45, 10), 0, 0, 0));
        EXPECT_TRUE(isColour(readPixel(20, 23), 0, 0, 0));
        // Seams between tiles show no border colour.
        for (int x = 5; x < 25; ++x) EXPECT_TRUE(isColour(readPixel(x, 12), 255, 0, 0)) << x;
    }
    setRendererCapabilities(saved);
}
