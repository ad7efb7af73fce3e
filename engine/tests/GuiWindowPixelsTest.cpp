// A window of controls and the cursor drawn by the GUI manager, read back from the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/files/MemCopiedFile.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/LabelView.h"
#include "engine/gui/ListView.h"
#include "engine/gui/SliderView.h"
#include "engine/gui/Window.h"
#include "engine/image/TargaBitmap.h"
#include "engine/tests/GLTestContext.h"
#include "engine/tests/GuiPixelSupport.h"
#include "engine/tests/ImageTestSupport.h"
#include "engine/tests/TempFolder.h"

using namespace vx3d;
using namespace vx3d::gui;
using vx3d::testing::Pixel;

namespace {

class GuiWindowPixels : public vx3d::testing::GLContextTest {};

// Formats red, green and blue for the failure message. Alpha is left out, as it is in the
// comparison.
std::string show(const Pixel& p) {
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

}  // namespace

TEST_F(GuiWindowPixels, ListSliderLabelAndCursor) {
    const std::vector<uint8_t> font = vx3d::testing::squareGlyphFontFile();
    auto fontFile = intern::MemCopiedFile::MemCopiedFileFromMemory(font.data(), uint32_t(font.size()),
                                                                   "square.vxfont", "square.vxfont");
    init(fontFile.get());
    // Stops here if the font was not read, because the text checks below would then fail without
    // telling why.
    ASSERT_NE(getLoadedGlyphSet(), nullptr);

    // An 8 x 8 magenta cursor, opaque, its hot spot one pixel in from the left, 6 up.
    TempFolder folder("gui_cursor");
    TargaBitmap cursorImage;
    cursorImage.allocatePixels(8, 8, true);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) test::setPixel(cursorImage, x, y, 0xFFFF00FFu);
    const std::vector<uint8_t> cursorBytes = test::encodeToBytes(cursorImage, 1, 0);
    std::ofstream(folder.file("cursor.tga"), std::ios::binary)
        .write(reinterpret_cast<const char*>(cursorBytes.data()), std::streamsize(cursorBytes.size()));
    // With the mouse at 30, 30 the image starts at 30 - 1 = 29 and 30 - 6 = 24. Being 8 x 8, it
    // covers x 29 to 36 and y 24 to 31, the corners probed in the table.
    setMouseCursor(folder.file("cursor.tga"), 1, 6);
    ASSERT_TRUE(hasMouseCursor());

    auto* window = new Window;
    window->setBounds(0, 0, 64, 64);
    View* root = window->getRootView();
    auto* slider = new SliderView;
    root->addChild(slider);
    slider->setBounds(2, 2, 40, 10);  // knob 15 wide at x 1: red over screen x 4..16
    slider->release();
    auto* list = new ListView;
    root->addChild(list);
    auto* entry = new String("A");
    // The entry covers y 40 to 56 and its 12 pixel high glyph covers y 42 to 53. The probe at y 48
    // therefore hits text, and the one at y 56 hits the entry above it.
    list->addItem(entry);  // 12 x 17; the text 2 up from the entry's bottom
    entry->release();
    list->setBounds(2, 40, 12, 17);
    list->release();
    auto* label = new LabelView("A");
    root->addChild(label);
    label->setForegroundColour(Colour::green);
    label->placeAt(40, 50, 0, 1);
    label->release();
    openWindow(window);
    window->release();

    render(kRenderCursor | kRenderClear, 30, 30);

    // Points inside a part are paired with points just outside where an edge matters, so a shift
    // of one pixel at the cursor's sides or a missing clip shows up. Values are red, green and
    // blue.
    const struct { int x, y, r, g, b; const char* what; } expected[] = {
        {60, 20, 0, 0, 48, "window background"},
        {10, 6, 255, 0, 0, "knob"},
        {30, 6, 0, 0, 0, "slider track"},
        {2, 2, 190, 190, 190, "slider frame"},
        {8, 48, 255, 255, 255, "list text"},
        {8, 56, 0, 0, 48, "above the list text"},
        {45, 55, 0, 255, 0, "label text"},
        {29, 24, 255, 0, 255, "cursor's first pixel at the mouse less its hot spot"},
        {36, 31, 255, 0, 255, "cursor's last pixel"},
        {28, 24, 0, 0, 48, "left of the cursor"},
        {37, 31, 0, 0, 48, "right of the cursor"},
    };
    // Comparison allows a few steps per channel for rounding, and each failure names its part and
    // the colour found.
    for (const auto& e : expected) {
        const Pixel p = readPixel(e.x, e.y);
        EXPECT_TRUE(vx3d::testing::isColour(p, e.r, e.g, e.b)) << e.what << " at " << e.x << "," << e.y << ": " << show(p);
    }
    // One render has to answer all pending requests, or the GUI would go on drawing an unchanged
    // screen.
    EXPECT_FALSE(needsRedraw());
    // Runs inside the test body, before the fixture is torn down, and frees the window, whose last
    // reference is the manager's.
    shutdown();
}
