// What the GUI manager and windows send to GL, checked with the recording backend.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "engine/files/MemCopiedFile.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/ListView.h"
#include "engine/gui/PictureView.h"
#include "engine/gui/ProgressBarView.h"
#include "engine/gui/SliderView.h"
#include "engine/gui/Window.h"
#include "engine/platform/Log.h"
#include "engine/image/TargaBitmap.h"
#include "engine/render/RecordingBackend.h"
#include "engine/tests/ImageTestSupport.h"
#include "engine/tests/TempFolder.h"

using namespace vx3d;
using namespace vx3d::gui;

namespace {

using Box = std::array<int64_t, 4>;

// Gives the clip boxes in call order as x, y, width and height, with y counted upwards from the
// bottom as GL does.
std::vector<Box> scissors(const gl::RecordingBackend& recording) {
    std::vector<Box> boxes;
    for (const auto& call : recording.callsNamed("glScissor"))
        boxes.push_back({call.integer(0), call.integer(1), call.integer(2), call.integer(3)});
    return boxes;
}

bool contains(const std::vector<Box>& boxes, const Box& box) {
    return std::find(boxes.begin(), boxes.end(), box) != boxes.end();
}

// The colours sent with glColor4ub, as (r, g, b, a).
std::vector<Colour> colours(const gl::RecordingBackend& recording) {
    std::vector<Colour> out;
    for (const auto& call : recording.callsNamed("glColor4ub"))
        out.emplace_back(uint8_t(call.integer(0)), uint8_t(call.integer(1)), uint8_t(call.integer(2)),
                         uint8_t(call.integer(3)));
    return out;
}

bool sent(const std::vector<Colour>& list, const Colour& c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

// A started GUI over a 200 x 100 viewport; windows made here are closed and released after.
struct GuiRender : ::testing::Test {
    gl::RecordingBackend recording;
    // Holds the builder's reference to each window, so a test can still look at a window or its
    // views after the manager has let go of it.
    std::vector<Window*> made;

    void SetUp() override {
        // No real viewport exists here, so the backend is told what to answer. The clipping
        // figures in the tests below rest on these 200 x 100 pixels.
        recording.setIntegers(GL_VIEWPORT, {0, 0, 200, 100});
        init(nullptr);
    }
    void TearDown() override {
        // The manager gives up its windows first, then the fixture drops its own references, and
        // the drain comes last to free what getters left in the pool.
        shutdown();
        for (Window* w : made) w->release();
        drainAutoreleased();
    }
    Window* openAt(Rect bounds, Colour background) {
        auto* window = new Window;
        window->setBounds(bounds.x, bounds.y, bounds.width, bounds.height);
        window->getRootView()->setBackgroundColour(background);
        made.push_back(window);
        openWindow(window);
        return window;
    }
};

}  // namespace

TEST_F(GuiRender, WindowsAreDrawnOnlyWithTheirCornerInsideAndClippedAtTheViewportsEdges) {
    // One colour per window shows afterwards which of them was drawn. The first has its corner at
    // x -10 and the last at y -1, so both are left out although most of their area lies in the
    // viewport.
    const Colour left(1, 0, 0), inside(2, 0, 0), overTheCorner(3, 0, 0), below(4, 0, 0);
    openAt({-10, 10, 50, 50}, left);
    openAt({10, 10, 30, 30}, inside);
    openAt({150, 60, 100, 100}, overTheCorner);
    openAt({20, -1, 30, 30}, below);
    EXPECT_EQ(getViewport(), Rect(0, 0, 200, 100));
    render(kRenderClear, 0, 0);
    const std::vector<Colour> drawn = colours(recording);
    EXPECT_FALSE(sent(drawn, left));
    EXPECT_FALSE(sent(drawn, below));
    EXPECT_TRUE(sent(drawn, inside));
    EXPECT_TRUE(sent(drawn, overTheCorner));
    const std::vector<Box> boxes = scissors(recording);
    EXPECT_TRUE(contains(boxes, {10, 10, 30, 30}));
    // The window would reach 150 + 100 = 250 and 60 + 100 = 160. Cut at 200 and 100, it keeps 50 x
    // 40.
    EXPECT_TRUE(contains(boxes, {150, 60, 50, 40}));  // cut at the right and top edges
    for (const Box& box : boxes) EXPECT_GE(box[0], 0) << box[0] << "," << box[1];
    EXPECT_EQ(recording.count("glClear"), 1u);
}

TEST_F(GuiRender, TheTreeIsClippedToMarginsScrolledAndHiddenViewsStayDirty) {
    Window* window = openAt({0, 0, 100, 100}, Colour(1, 1, 1));
    View* root = window->getRootView();
    // Releases the view once the parent holds it, so the returned pointer is good for as long as
    // the parent keeps the view.
    auto addView = [](View* parent, Rect b, Colour c) {
        auto* view = new View;
        parent->addChild(view);
        view->setBounds(b.x, b.y, b.width, b.height);
        view->setBackgroundColour(c);
        view->release();
        return view;
    };
    View* panel = addView(root, {10, 10, 50, 50}, Colour(2, 2, 2));
    panel->setMargins(5, 5, 5, 5);
    // The offset is added to the children's positions, while the margins clip without moving
    // anything. A child at 0, 0 lands at 10 + 3 = 13 and 10 + 4 = 14.
    panel->setScrollOffset(3, 4);
    View* child = addView(panel, {0, 0, 10, 10}, Colour(3, 3, 3));
    View* outside = addView(panel, {200, 200, 10, 10}, Colour(4, 4, 4));
    View* hidden = addView(panel, {0, 0, 10, 10}, Colour(5, 5, 5));
    View* underHidden = addView(hidden, {0, 0, 5, 5}, Colour(6, 6, 6));
    View* unclipped = addView(root, {70, 70, 10, 10}, Colour(7, 7, 7));
    // With clip mode 0 the view is still drawn but sets no clip box of its own, hence the missing
    // 70, 70 box and the shade 7 that is sent all the same.
    unclipped->setClipMode(0);
    hidden->setVisible(false);
    render(0, 0, 0);

    const std::vector<Box> boxes = scissors(recording);
    EXPECT_TRUE(contains(boxes, {10, 10, 50, 50}));  // the panel
    EXPECT_TRUE(contains(boxes, {15, 15, 40, 40}));  // inside its margins
    // The child runs from 13, 14 to 23, 24. The part from 15 onwards is 8 wide and 9 high.
    EXPECT_TRUE(contains(boxes, {15, 15, 8, 9}));    // the child at (13, 14), cut by the margin
    EXPECT_FALSE(contains(boxes, {70, 70, 10, 10}));
    const std::vector<Colour> drawn = colours(recording);
    for (uint8_t shade : {1, 2, 3, 7}) EXPECT_TRUE(sent(drawn, Colour(shade, shade, shade))) << int(shade);
    // Shade 4 lies wholly outside the panel's clip box, 5 is hidden, and 6 is not hidden itself
    // but sits under a hidden parent.
    for (uint8_t shade : {4, 5, 6}) EXPECT_FALSE(sent(drawn, Colour(shade, shade, shade))) << int(shade);
    EXPECT_FALSE(child->isDirty());
    // Views skipped because they are hidden keep their dirty flags, while the window's own flag is
    // cleared by the draw.
    EXPECT_TRUE(hidden->isDirty());
    EXPECT_TRUE(underHidden->isDirty());
    EXPECT_FALSE(window->isDirty());
    (void)outside;

    // The child's fill starts where both translations put it.
    const auto translations = recording.callsNamed("glTranslatef");
    // Each glTranslatef moves the origin relative to where it was, so the running sum is compared
    // and not the arguments of one call.
    int64_t x = 0, y = 0;
    bool reached = false;
    for (const auto& call : translations) {
        x += int64_t(call.real(0)), y += int64_t(call.real(1));
        if (x == 13 && y == 14) reached = true;
    }
    EXPECT_TRUE(reached);
}

TEST_F(GuiRender, OpacityScalesEveryColourOfTheWindow) {
    Window* window = openAt({0, 0, 50, 50}, Colour(200, 0, 0));
    window->setAlpha(128);
    EXPECT_TRUE(window->isDirty());
    render(0, 0, 0);
    // The window's opacity goes into the alpha sent with the colour: the opaque background goes
    // out with 128 and its red stays 200.
    EXPECT_TRUE(sent(colours(recording), Colour(200, 0, 0, 128)));
}

TEST_F(GuiRender, ControlsDrawTheirParts) {
    Window* window = openAt({0, 0, 200, 100}, Colour(0, 0, 0));
    auto* slider = new SliderView;
    window->getRootView()->addChild(slider);
    // At value 0.5 on a width of 117 the knob starts at x 51. Its frame is one pixel wide, so the
    // red part begins at 52.
    slider->setBounds(0, 0, 117, 20);
    slider->setValue(0.5);
    slider->release();
    // The argument picks the style: 0 gives the shaded bar, and 1 gives the flat one used in the
    // next test.
    auto* bar = new ProgressBarView(0);
    window->getRootView()->addChild(bar);
    bar->setBounds(0, 30, 102, 10);
    bar->setValue(0.5);
    bar->release();
    render(0, 0, 0);

    // The slider's knob: red inside its grey frame, 13 x 16 at (52, 2).
    std::vector<std::array<int64_t, 8>> quads;
    std::array<int64_t, 8> quad{};
    // Counts the corners since the last glBegin. The first four are stored as x, y pairs and later
    // ones in the same batch are skipped, so the search below also depends on the order in which
    // the corners are sent.
    int corner = 0;
    for (const auto& call : recording.calls()) {
        if (std::string(call.name) == "glBegin") corner = 0;
        if (std::string(call.name) == "glVertex2i" && corner < 4) {
            quad[size_t(corner * 2)] = call.integer(0);
            quad[size_t(corner * 2 + 1)] = call.integer(1);
            if (++corner == 4) quads.push_back(quad);
        }
    }
    EXPECT_NE(std::find(quads.begin(), quads.end(), std::array<int64_t, 8>{52, 2, 65, 2, 65, 18, 52, 18}),
              quads.end());

    // The shaded bar: 8 triangles from x 1 to 50, the brightest red at the middle row.
    const std::vector<Colour> drawn = colours(recording);
    for (const Colour& c : {Colour(26, 0, 0), Colour(153, 0, 0), Colour(255, 0, 0), Colour(153, 153, 153)})
        EXPECT_TRUE(sent(drawn, c)) << int(c.r) << "," << int(c.g);
    // Equal counts show that no batch of vertices was left open.
    EXPECT_EQ(recording.count("glBegin"), recording.count("glEnd"));
}

TEST_F(GuiRender, AFlatProgressBarFillsItsShareInsideABorderOfAQuarterHeight) {
    Window* window = openAt({0, 0, 200, 100}, Colour(0, 0, 0));
    auto* bar = new ProgressBarView(1);
    window->getRootView()->addChild(bar);
    // Inside the border there are 106 - 6 = 100 pixels across and 10 - 6 = 4 up. Half of the width
    // is 50, so the fill runs from 3 to 53 and from 3 to 7.
    bar->setBounds(0, 0, 106, 10);  // border round(2.7) = 3
    bar->setForegroundColour(Colour(9, 8, 7));
    bar->setValue(0.5);
    bar->release();
    render(0, 0, 0);
    std::vector<std::pair<int64_t, int64_t>> corners;
    bool afterColour = false;
    for (const auto& call : recording.calls()) {
        const std::string name = call.name;
        // The red value 9 belongs to the bar's foreground alone. Vertices are collected while that
        // colour is the current one, so the background and the border stay out of the list.
        if (name == "glColor4ub") afterColour = call.integer(0) == 9;
        if (afterColour && name == "glVertex2i") corners.emplace_back(call.integer(0), call.integer(1));
    }
    // Comparing the whole list also proves that the foreground colour fills one quad and nothing
    // more.
    EXPECT_EQ(corners, (std::vector<std::pair<int64_t, int64_t>>{{3, 3}, {53, 3}, {53, 7}, {3, 7}}));
}

TEST_F(GuiRender, APictureViewDrawsItsPictureTintedAndUnblendedOrOnlyItsBackground) {
    TempFolder folder("gui_picture_view");
    TargaBitmap image;
    image.allocatePixels(4, 4, true);
    // The alpha bytes become 200 as well, so the image is not opaque and the missing blend below
    // cannot be put down to full alpha.
    std::fill_n(image.getPixels(), 4 * 4 * 4, uint8_t(200));
    const std::vector<uint8_t> bytes = test::encodeToBytes(image, 1, 0);
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before loadPicture reads it.
    std::ofstream(folder.file("p.tga"), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));

    Window* window = openAt({0, 0, 200, 100}, Colour(0, 0, 0));
    auto* shown = new PictureView;
    auto* missing = new PictureView;
    for (PictureView* view : {shown, missing}) {
        window->getRootView()->addChild(view);
        view->setBounds(10, 10, 40, 40);
        view->setForegroundColour(Colour(100, 110, 120, 200));
        view->release();
    }
    EXPECT_TRUE(shown->loadPicture(folder.file("p.tga"), true));
    EXPECT_FALSE(missing->loadPicture(folder.file("absent.tga"), true));
    // Drops the calls made while loading, so the bind count below belongs to the draw alone.
    recording.clear();
    render(0, 0, 0);
    // One bind for each texture of the loaded picture; the view whose file is absent adds none.
    EXPECT_EQ(recording.count("glBindTexture"), shown->getPicture().getTextures().size());
    EXPECT_TRUE(sent(colours(recording), Colour(100, 110, 120, 200)));
    for (const auto& call : recording.callsNamed("glEnable")) EXPECT_NE(call.integer(0), GL_BLEND);
}

TEST(GuiStart, AMissingFontIsLoggedAndLeavesAGuiWithoutTextAndAMissingCursorNoCursor) {
    gl::RecordingBackend recording;
    // The log has to be open before init, or the warning would not be in the collected text.
    logOpen();
    const std::vector<uint8_t> junk = {9, 9, 9, 9};
    // Four bytes that do not form a font. The name given here is the one the warning has to
    // repeat.
    auto file = intern::MemCopiedFile::MemCopiedFileFromMemory(junk.data(), uint32_t(junk.size()),
                                                               "update16/broken.vxfont", "update16/broken.vxfont");
    init(file.get());
    EXPECT_NE(getCollectedLogText().find("Warning: font update16/broken.vxfont cannot be loaded!\n"),
              std::string::npos);
    EXPECT_EQ(getLoadedGlyphSet(), nullptr);
    setMouseCursor("/nonexistent/arrowcursor.png", 1, 30);
    EXPECT_FALSE(hasMouseCursor());

    auto* window = new Window;
    window->setBounds(0, 0, 100, 100);
    auto* list = new ListView;
    window->getRootView()->addChild(list);
    auto* item = new String("entry");
    list->addItem(item);
    item->release();
    list->release();
    openWindow(window);
    // The manager's list now holds the remaining reference, and shutdown gives it back.
    window->release();
    recording.clear();
    // The cursor is asked for although none was loaded, so this also shows that drawing copes
    // without one.
    render(kRenderCursor | kRenderClear, 50, 50);
    EXPECT_EQ(recording.count("glBindTexture"), 0u);  // no text, no cursor
    shutdown();
    EXPECT_EQ(getWindowCount(), 0);
    logClose();
}
