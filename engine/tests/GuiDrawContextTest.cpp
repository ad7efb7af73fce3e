/*
 * Checks the gui's drawing by the GL calls it causes rather than by pixels. Each test creates a
 * gl::RecordingBackend first, draws through a DrawContext, then counts the recorded calls, reads
 * their arguments or asks which GL states are enabled. The backend can also be seeded with state,
 * so that what end() puts back can be compared with what begin() found. Calls to clear() between
 * steps limit later counts to the calls that follow.
 */
#include <gtest/gtest.h>

#include "engine/gui/DrawContext.h"
#include "engine/gui/Font.h"
#include "engine/gui/FontFile.h"
#include "engine/gui/Picture.h"
#include "engine/image/TargaBitmap.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RendererCapabilities.h"

using namespace vx3d;
using namespace vx3d::gui;

namespace {

// A glyph set without texture: 'A' 0.5 wide, '?' 0.25 wide with advance 0.125, nothing else.
InternalFont* testGlyphs() {
    // The first two values are the horizontal texture corners, the fifth is the width and the
    // seventh the advance, in units of the font size: at size 16 'A' is 8 wide and '?' is 4 plus
    // 2. The caller gets the reference made by new and has to release it.
    auto* glyphs = new InternalFont;
    glyphs->glyphs['A'] = {0, 0.5f, 0, 1, 0.5f, 0, 0, true};
    glyphs->glyphs['?'] = {0.5f, 0.75f, 0, 1, 0.25f, 0, 0.125f, true};
    glyphs->texture = 0;
    return glyphs;
}

// Takes both glVertex2f and glVertex2i in call order, so that a test need not know which form the
// drawing code uses. Glyphs and picture tiles give four entries each, lines two.
std::vector<std::pair<double, double>> vertices(const gl::RecordingBackend& recording) {
    std::vector<std::pair<double, double>> out;
    for (const auto& call : recording.calls()) {
        const std::string name = call.name;
        if (name == "glVertex2f") out.emplace_back(call.real(0), call.real(1));
        if (name == "glVertex2i") out.emplace_back(double(call.integer(0)), double(call.integer(1)));
    }
    return out;
}

}  // namespace

TEST(GuiDrawContext, GlobalAlphaScalesColoursAndDecidesBlending) {
    gl::RecordingBackend recording;
    DrawContext context;
    context.setGlobalAlpha(128);
    context.setColour(Colour::white);
    EXPECT_EQ(context.getEffectiveAlpha(), 128);  // (255 x 129) >> 8
    context.fillRect(0, 0, 10, 10);
    EXPECT_EQ(recording.count("glEnable"), 1u);
    EXPECT_TRUE(recording.isEnabled(GL_BLEND));
    ASSERT_EQ(recording.callsNamed("glColor4ub").size(), 1u);
    EXPECT_EQ(recording.callsNamed("glColor4ub")[0].integer(3), 128);

    context.setGlobalAlpha(255);
    context.setColour(Colour::white);
    // Adding one to the global alpha before the shift lets 255 leave a colour unchanged: (255 x
    // 256) >> 8 = 255.
    EXPECT_EQ(context.getEffectiveAlpha(), 255);
    context.fillRect(0, 0, 10, 10);
    EXPECT_FALSE(recording.isEnabled(GL_BLEND));

    // A fully transparent colour and a zero width both have to stop before glBegin. The colour
    // goes back to white for the last two calls, so that their width alone is what stops them.
    recording.clear();
    context.setColour(Colour(1, 2, 3, 0));
    context.fillRect(0, 0, 10, 10);
    context.setColour(Colour::white);
    context.fillRect(0, 0, 0, 10);
    context.drawRect(10, 10, 0, 1);
    EXPECT_EQ(recording.count("glBegin"), 0u);
}

TEST(GuiDrawContext, DrawRectOfOnePixelIsFourZeroLengthLines) {
    gl::RecordingBackend recording;
    DrawContext context;
    context.setColour(Colour::white);
    // With one pixel, each edge starts and ends at the same point, hence four lines x two vertices
    // = eight equal points.
    context.drawRect(10, 10, 1, 1);
    const auto points = vertices(recording);
    ASSERT_EQ(points.size(), 8u);
    for (const auto& p : points) EXPECT_EQ(p, std::make_pair(10.0, 10.0));
    EXPECT_EQ(recording.callsNamed("glBegin")[0].integer(0), GL_LINES);
}

TEST(GuiDrawContext, TextAlignmentLinesAndBlanks) {
    gl::RecordingBackend recording;
    InternalFont* glyphs = testGlyphs();
    Font* font = new Font(glyphs, 16);
    DrawContext context;
    context.setFont(font);
    context.setColour(Colour::white);

    context.drawText(5, 5, " \t\r\n ", 0);
    EXPECT_EQ(recording.count("glBegin"), 0u);
    EXPECT_GT(font->getTextWidth(" \t\r\n "), 0);  // blanks still have a width ('?')

    // "A\nB" right-aligned at x 100: width = A (8) + '?' for the line feed (4 + 2) + '?' for B
    // (4 + 2: a positive advance counts also at the end) = 20.
    ASSERT_EQ(font->getTextWidth("A\nB"), 20);
    // Alignment 1 puts the end of the text at x, so drawing starts at 100 - 20 = 80. The width
    // used is the sum over both lines, not that of the longer line.
    context.drawText(100, 50, "A\nB", 1);
    const auto points = vertices(recording);
    ASSERT_EQ(points.size(), 8u);  // A and B only: the line feed moves the pen
    EXPECT_FLOAT_EQ(float(points[0].first), 80);
    EXPECT_FLOAT_EQ(float(points[0].second), 50);
    EXPECT_FLOAT_EQ(float(points[4].first), 80);  // B back at the line start
    // y grows upwards, so the next line has the smaller y: 50 - 21.3328, about 28.67.
    EXPECT_FLOAT_EQ(float(points[4].second), 50 - 16 * 1.3333f);
    // Nothing was cleared since the blank text, so these counts also show that it bound no
    // texture, and that both lines go out in one batch.
    EXPECT_EQ(recording.count("glBindTexture"), 1u);
    EXPECT_EQ(recording.count("glBegin"), 1u);

    // A missing glyph is drawn as '?': its texture corners.
    recording.clear();
    context.drawText(0, 0, "Z", 0);
    const auto coords = recording.callsNamed("glTexCoord2f");
    ASSERT_EQ(coords.size(), 4u);
    EXPECT_FLOAT_EQ(float(coords[0].real(0)), 0.5f);
    EXPECT_FLOAT_EQ(float(coords[1].real(0)), 0.75f);

    // Making a Font does not take over the caller's reference to the glyphs, so both are released
    // here.
    font->release();
    glyphs->release();
}

TEST(GuiDrawContext, EndRestoresThe3DState) {
    gl::RecordingBackend recording;
    // The seeded values differ from what 2D drawing sets, down to a matrix mode that is neither
    // projection nor modelview, so a missing restore shows up below.
    recording.setEnabled(GL_LIGHTING, true);
    recording.setEnabled(GL_DEPTH_TEST, true);
    recording.setEnabled(GL_SCISSOR_TEST, true);
    recording.setIntegers(GL_VIEWPORT, {0, 0, 640, 480});
    recording.setIntegers(GL_SCISSOR_BOX, {1, 2, 3, 4});
    recording.setIntegers(GL_MATRIX_MODE, {GL_TEXTURE});
    DrawContext context;
    context.begin(true);
    EXPECT_FALSE(recording.isEnabled(GL_LIGHTING));
    EXPECT_FALSE(recording.isEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(recording.isEnabled(GL_SCISSOR_TEST));
    // The projection takes its size from the seeded viewport. The shift by 0.375 keeps
    // whole-number coordinates away from pixel edges, where rounding could pick either neighbour.
    const auto ortho = recording.callsNamed("glOrtho");
    ASSERT_EQ(ortho.size(), 1u);
    EXPECT_EQ(ortho[0].real(1), 640);
    EXPECT_EQ(ortho[0].real(3), 480);
    const auto shift = recording.callsNamed("glTranslatef");
    ASSERT_EQ(shift.size(), 1u);
    EXPECT_FLOAT_EQ(float(shift[0].real(0)), 0.375f);

    // This clip is not popped and blending is left on, so end() has to undo both by itself.
    context.pushClipRect({5, 5, 10, 10});
    EXPECT_TRUE(recording.isEnabled(GL_SCISSOR_TEST));
    context.setColour(Colour(0, 0, 0, 100));
    context.fillRect(0, 0, 4, 4);  // turns blending on
    recording.clear();
    context.end();
    EXPECT_TRUE(recording.isEnabled(GL_LIGHTING));
    EXPECT_TRUE(recording.isEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(recording.isEnabled(GL_SCISSOR_TEST));
    EXPECT_FALSE(recording.isEnabled(GL_BLEND));
    const auto scissor = recording.callsNamed("glScissor");
    ASSERT_EQ(scissor.size(), 1u);
    EXPECT_EQ(scissor[0].text(), "glScissor(1, 2, 3, 4)");
    EXPECT_EQ(recording.count("glLoadMatrixf"), 2u);
    EXPECT_EQ(recording.callsNamed("glMatrixMode").back().integer(0), GL_TEXTURE);
}

TEST(GuiDrawContext, PictureTilesAreBoundAndPlacedFromX) {
    gl::RecordingBackend recording;
    RendererCapabilities capabilities = getRendererCapabilities();
    RendererCapabilities changed = capabilities;
    // Without edge clamp, two texels of each tile's width go to a border. The 640 columns split
    // into 254 + 254 + 126 + 6, which gives tiles of 256, 256, 128 and 8.
    changed.maxTextureSize = 256;
    changed.hasEdgeClamp = false;
    setRendererCapabilities(changed);
    {
        TargaBitmap image;
        image.allocatePixels(640, 2, true);
        Picture picture;
        ASSERT_TRUE(picture.loadFromBitmap(image, true));
        EXPECT_EQ(picture.getTileWidths(), (std::vector<int32_t>{256, 256, 128, 8}));
        EXPECT_EQ(recording.count("glTexImage2D"), 4u);

        recording.clear();
        DrawContext context;
        context.setColour(Colour::white);
        context.drawPicture(picture, 7, 3, 640, 2, false);
        const auto points = vertices(recording);
        ASSERT_EQ(points.size(), 16u);
        EXPECT_FLOAT_EQ(float(points[0].first), 7);
        EXPECT_FLOAT_EQ(float(points[1].first), 7 + 254);
        EXPECT_FLOAT_EQ(float(points.back().first), 7 + 634);  // after the usable widths 254 + 254 + 126
        // Entry 14 is a right corner of the last tile: its 6 usable columns run from 634 to 640.
        EXPECT_FLOAT_EQ(float(points[14].first), 7 + 640);
        picture.freeTextures();
        EXPECT_EQ(picture.getImageWidth(), 0);
    }
    // The picture is destroyed at the brace above, after freeTextures() has run. A count of one
    // shows that the four textures go in a single call and that the destructor does not delete
    // again.
    EXPECT_EQ(recording.count("glDeleteTextures"), 1u);
    setRendererCapabilities(capabilities);
}
