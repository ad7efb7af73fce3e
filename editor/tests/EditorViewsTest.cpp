/*
 * The tests drive the editor's views without a window and check their projection, pixel mapping,
 * scroll bars, grid, picking, stored settings and terrain drawing. A recording GL backend takes
 * the calls that setting up a projection or drawing makes, and a recording user interface takes
 * the scroll bar updates. For most checks a view is given a scale and a call to setupProjection
 * first, because the centre and the mapping between pixels and world depend on both. Tests that
 * change the locale or the renderer capabilities put them back, since both belong to the whole
 * process.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "editor/views/DDDEditorView.h"
#include "editor/views/OrthographicEditorView.h"
#include "engine/platform/Settings.h"
#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/Texture.h"
#include "model/terrain/TerrainMap.h"
#include "support/RecordingUserInterface.h"

namespace {

using vx3d::Vector3;

// A settings store in memory, typed as the registry keeps values.
class MemorySettings : public vx3d::system::Settings {
public:
    bool isMachineWide() const override { return false; }
    bool setInt(const std::string& name, int value) override { return ints[name] = value, true; }
    // Flags are kept among the integers as 1 or 0, which is why the tests look them up in ints.
    bool setBool(const std::string& name, bool value) override { return ints[name] = value ? 1 : 0, true; }
    bool setString(const std::string& name, const std::string& text) override { return strings[name] = text, true; }
    bool getInt(const std::string& name, int& value) override {
        auto it = ints.find(name);
        // The value is written only when the name is found. A miss returns false and leaves the
        // caller's variable untouched, so a default placed there beforehand survives.
        return it != ints.end() && (value = it->second, true);
    }
    bool getBool(const std::string& name, bool& value) override {
        auto it = ints.find(name);
        return it != ints.end() && (value = it->second != 0, true);
    }
    bool getString(const std::string& name, std::string& text) override {
        auto it = strings.find(name);
        return it != strings.end() && (text = it->second, true);
    }
    bool flush() override { return true; }

    std::map<std::string, int> ints;
    std::map<std::string, std::string> strings;
};

// Builds new views with their default settings on each call, so changes made in one test don't
// reach another.
std::vector<std::unique_ptr<EditorView>> allViews() {
    std::vector<std::unique_ptr<EditorView>> views;
    views.push_back(std::make_unique<TopEditorView>());
    views.push_back(std::make_unique<FrontEditorView>());
    views.push_back(std::make_unique<BackEditorView>());
    views.push_back(std::make_unique<LeftEditorView>());
    views.push_back(std::make_unique<RightEditorView>());
    views.push_back(std::make_unique<DDDEditorView>());
    return views;
}

// Leaves out the 3D view and returns the orthographic type, for checks where a pixel maps to a
// world position at a fixed scale.
std::vector<std::unique_ptr<OrthographicEditorView>> orthographicViews() {
    std::vector<std::unique_ptr<OrthographicEditorView>> views;
    views.push_back(std::make_unique<TopEditorView>());
    views.push_back(std::make_unique<FrontEditorView>());
    views.push_back(std::make_unique<BackEditorView>());
    views.push_back(std::make_unique<LeftEditorView>());
    views.push_back(std::make_unique<RightEditorView>());
    return views;
}

TEST(EditorViews, ZoomStopsAtTheWorldLimitAndAtOne) {
    for (auto& view : allViews()) {
        // A hundred steps are more than enough to run into the limit either way, so the exact zoom
        // factor doesn't matter. The upper limit, 60000 / 539, is about 111.3.
        for (int i = 0; i < 100; ++i) view->zoomIn();
        EXPECT_FLOAT_EQ(view->scale, 60000.0f / 539.0f) << view->getPrefix();
        for (int i = 0; i < 100; ++i) view->zoomOut();
        EXPECT_FLOAT_EQ(view->scale, 1.0f) << view->getPrefix();
    }
}

TEST(EditorViews, OptionsOfferedByKindAndPickMask) {
    for (auto& view : allViews()) {
        const bool is3D = std::string(view->getPrefix()) == "3d";
        EXPECT_EQ(view->offersGrid(), !is3D) << view->getPrefix();
        EXPECT_EQ(view->offersOrigin(), !is3D);
        EXPECT_EQ(view->offersFirstVertex(), !is3D);
        EXPECT_EQ(view->offersShadows(), is3D);
        EXPECT_EQ(view->areShadowsShown(), is3D);
        EXPECT_EQ(view->isGridShown(), !is3D);
        // 14 is binary 1110 and 10 is binary 1010, so hiding the supports takes away just the bit
        // worth 4.
        EXPECT_EQ(view->getPickMask(), 14u);
        view->showSupports = false;
        EXPECT_EQ(view->getPickMask(), 10u);
    }
}

TEST(EditorViews, ATopViewThatFitsIsCentredWhateverTheScroll) {
    vx3d::gl::RecordingBackend recording;
    TopEditorView view;
    view.scale = 1.0f;
    // At scale 1 the world is 440 pixels wide plus a margin of 50 on each side, 540 in all. That
    // fits both 800 and 600, so the scroll values must be ignored.
    for (int scroll : {0, 37, 500}) {
        view.setupProjection(800, 600, scroll, scroll, false, 0, 0, 0, 0);
        EXPECT_EQ(view.centre[0], 0.0f) << scroll;
        EXPECT_EQ(view.centre[1], 0.0f) << scroll;
    }
    // Larger than the window: the scroll position moves the centre.
    view.scale = 10.0f;
    view.setupProjection(800, 600, 1950, 2000, false, 0, 0, 0, 0);
    // Half the window plus the scroll, less the margin, is 2300 pixels or 230 units from the
    // world's edge at -220, which puts the centre at 10. The same sum gives 5 for the other axis.
    EXPECT_FLOAT_EQ(view.centre[0], (400.0f + 1950.0f - 50.0f) / 10.0f - 220.0f);
    EXPECT_FLOAT_EQ(view.centre[1], (300.0f + 2000.0f - 50.0f) / 10.0f - 220.0f);
    // The modelview looks down on the centre from y 154.
    const Vector3 seen = view.modelview().transformPoint(Vector3(view.centre[0], 0.0f, view.centre[1]));
    EXPECT_NEAR(seen.x, 0.0f, 1e-4);
    EXPECT_NEAR(seen.y, 0.0f, 1e-4);
    EXPECT_NEAR(seen.z, -154.0f, 1e-3);
    EXPECT_TRUE(view.frustum.intersectsSphere(Vector3(view.centre[0], 10.0f, view.centre[1]), 1.0f, nullptr));
    // At scale 10 the 800 pixels span 80 units, 40 to each side of the centre, so a sphere of
    // radius 1 lying 60 units away is outside.
    EXPECT_FALSE(view.frustum.intersectsSphere(Vector3(view.centre[0] + 60.0f, 10.0f, view.centre[1]), 1.0f, nullptr));
}

TEST(EditorViews, FrontViewPixelsMapAroundTheCentre) {
    vx3d::gl::RecordingBackend recording;
    FrontEditorView view;
    view.scale = 8.0f;
    view.setupProjection(640, 480, 1000, 300, false, 0, 0, 0, 0);
    Vector3 p(0.0f, 0.0f, 5.0f);
    // 320, 240 is the middle of the 640 x 480 window and so must map to the view's centre.
    view.screenToWorld(320, 240, p, 640, 480);
    EXPECT_FLOAT_EQ(p.x, view.centre[0]);
    EXPECT_FLOAT_EQ(p.y, view.centre[1]);
    EXPECT_EQ(p.z, 5.0f);  // the view axis is left alone
    view.screenToWorld(320, 250, p, 640, 480);
    // Window rows count down while y counts up, so ten rows further down is 1.25 units lower at
    // scale 8.
    EXPECT_FLOAT_EQ(p.y, view.centre[1] - 10.0f / 8.0f);
    view.setEyeDepth(p);
    // For the front view the eye sits at the world's edge on the view axis, z 220.
    EXPECT_EQ(p.z, 220.0f);
}

TEST(EditorViews, PixelsRoundTripInEveryOrthographicView) {
    vx3d::gl::RecordingBackend recording;
    for (auto& view : orthographicViews()) {
        view->scale = 4.0f;
        view->setupProjection(500, 400, 300, 100, false, 0, 0, 0, 0);
        for (const auto& [x, y] : std::vector<std::pair<int, int>>{{0, 0}, {17, 333}, {499, 5}}) {
            Vector3 p;
            view->screenToWorld(x, y, p, 500, 400);
            int pixel[2];
            // Half a pixel inwards so truncation lands on the same pixel.
            Vector3 q = p;
            Vector3 r;
            // The next pixel's corner is mapped too, so that the average of the two is the middle
            // of the pixel, whichever way the view is mirrored.
            view->screenToWorld(x + 1, y + 1, r, 500, 400);
            q.set((p.x + r.x) / 2, (p.y + r.y) / 2, (p.z + r.z) / 2);
            view->worldToScreen(pixel, q, 500, 400);
            EXPECT_EQ(pixel[0], x) << view->getPrefix();
            EXPECT_EQ(pixel[1], y) << view->getPrefix();
        }
        // Mirrored views: moving right in the window goes the other way in the world.
        Vector3 left, right;
        view->screenToWorld(0, 0, left, 500, 400);
        view->screenToWorld(100, 0, right, 500, 400);
        const std::string prefix = view->getPrefix();
        // Top, front and back views run along x from left to right, the left and right views along
        // z.
        const float along = (prefix == "top" || prefix == "front" || prefix == "back") ? right.x - left.x : right.z - left.z;
        // 100 pixels at scale 4 are 25 units. The sign is negative for the two mirrored views.
        EXPECT_FLOAT_EQ(along, (prefix == "back" || prefix == "right") ? -25.0f : 25.0f) << prefix;
    }
}

TEST(EditorViews, ScrollBarsFollowTheCentre) {
    vx3d::gl::RecordingBackend recording;
    RecordingUserInterface ui;
    FrontEditorView view;
    view.scale = 10.0f;
    view.setupProjection(800, 600, 1950, 700, false, 0, 0, 0, 0);
    view.updateScrollBars(800, 600);
    // The width is 440 units times 10 plus two margins of 50, which gives 4500, and 150 units of
    // height give 1600 in the same way. The position must come back as the 1950 and 700 passed in,
    // because it is worked out from the centre those values produced.
    EXPECT_EQ(ui.calls, (std::vector<std::string>{"setViewScrollSizes 4500 1600 800 600 10 10",
                                                  "setViewScrollPosition 1950 700"}));
}

TEST(EditorViews, GridDrawsPointsOnlyWhenSpacingsAreThreePixelsApart) {
    vx3d::gl::RecordingBackend recording;
    TopEditorView view;
    view.scale = 10.0f;
    view.setupProjection(200, 100, 2100, 2150, false, 0, 0, 0, 0);
    view.setGridSpacing(0.2f, 0.2f);  // 2 pixels
    view.drawGrid(200, 100);
    EXPECT_EQ(recording.count("glBegin"), 0u);
    view.setGridSpacing(1.0f, std::nanf(""));
    // The pair is refused as a whole: the horizontal 1.0 was valid, yet the old 0.2 stays because
    // the other value is not a number.
    EXPECT_EQ(view.gridHorizontal, 0.2f);  // a NaN spacing is refused
    view.setGridSpacing(1.0f, 1.0f);
    // One unit at scale 10 is 10 pixels, well above the limit of three, so the points appear, all
    // within a single glBegin.
    view.drawGrid(200, 100);
    EXPECT_EQ(recording.count("glBegin"), 1u);
    // 20 x 10 metres visible, widened by 0.4 spacing: 21 x 11 crossings at most, 20 x 10 at least.
    const size_t points = recording.count("glVertex3f");
    EXPECT_GE(points, 200u);
    EXPECT_LE(points, 21u * 11u);
    const auto first = recording.callsNamed("glVertex3f")[0];
    EXPECT_EQ(first.real(1), 75.0);  // the top view's middle depth
}

TEST(EditorViews, AClickIsPickedThroughASnapRadiusSquare) {
    vx3d::gl::RecordingBackend recording;
    // Picking needs the viewport, so the backend is given one that matches the 400 x 300 window
    // used below.
    recording.setIntegers(GL_VIEWPORT, {0, 0, 400, 300});
    for (auto& view : allViews()) {
        recording.clear();
        view->snapRadius = 7;
        // The flag asks for a pick projection and the last four numbers are the two corners of the
        // selection. Equal corners are a click, which is widened to the snap radius of 7 in both
        // directions.
        view->setupProjection(400, 300, 0, 0, true, 100, 50, 100, 50);
        const auto picks = recording.callsNamed("gluPickMatrix");
        ASSERT_EQ(picks.size(), 1u) << view->getPrefix();
        EXPECT_EQ(picks[0].real(0), 100.0);
        // The viewport is 300 rows high, so window row 50 becomes 300 - 50 = 250.
        EXPECT_EQ(picks[0].real(1), 250.0);  // GL rows count up
        EXPECT_EQ(picks[0].real(2), 7.0);
        EXPECT_EQ(picks[0].real(3), 7.0);
        recording.clear();
        view->setupProjection(400, 300, 0, 0, true, 100, 50, 120, 80);
        // A dragged rectangle keeps its own size: from 100, 50 to 120, 80 it is 20 wide and 30
        // high, and the snap radius plays no part.
        EXPECT_EQ(recording.callsNamed("gluPickMatrix")[0].real(2), 20.0);
        EXPECT_EQ(recording.callsNamed("gluPickMatrix")[0].real(3), 30.0);
    }
}

TEST(EditorViews, SettingsKeepDefaultsWhenMissingAndStoreFloatsAsScientificText) {
    // German writes a decimal comma, which would show up in the stored text if formatting or
    // parsing followed the locale.
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        // The name is copied because the next setlocale call may overwrite the string it returned.
        const std::string before = std::setlocale(LC_ALL, nullptr);
        const bool switched = std::setlocale(LC_ALL, locale) != nullptr;
        for (auto& view : allViews()) {
            MemorySettings empty;
            // Loading from an empty store must leave each setting at its default.
            view->loadSettings(empty);
            EXPECT_EQ(view->gridVertical, 1.0f);
            EXPECT_EQ(view->snapStep, 0.1f);
            EXPECT_EQ(view->snapRadius, 10);
            EXPECT_TRUE(view->showGrid);
            EXPECT_FALSE(view->showBlockBorders);

            MemorySettings store;
            view->gridHorizontal = 2.5f;
            view->showHeartline = true;
            view->saveSettings(store);
            const std::string prefix = view->getPrefix();
            EXPECT_EQ(store.strings[prefix + "gridh"], "2.500000e+00") << locale;
            EXPECT_EQ(store.strings[prefix + "snapm"], "1.000000e-01") << locale;
            EXPECT_EQ(store.ints[prefix + "snapr"], 10);
            EXPECT_EQ(store.ints[prefix + "heartline"], 1);

            // A new view of the same kind does the loading, so the values it ends up with can only
            // come from the store or from its defaults.
            auto fresh = allViews();
            EditorView* other = nullptr;
            for (auto& v : fresh) {
                if (prefix == v->getPrefix()) other = v.get();
            }
            // Both bad texts can be parsed as numbers, so it takes a check of the value itself to
            // turn them down.
            store.strings[prefix + "gridv"] = "nan";
            store.strings[prefix + "snapm"] = "-1.0e+00";
            other->loadSettings(store);
            EXPECT_EQ(other->gridHorizontal, 2.5f) << locale;
            EXPECT_EQ(other->gridVertical, 1.0f);   // not finite: the default stays
            EXPECT_EQ(other->snapStep, 0.1f);       // not positive: the default stays
            EXPECT_TRUE(other->showHeartline);
        }
        // The locale must be back before the next pass and later tests. The checks above are
        // EXPECT and not ASSERT, so a failure among them doesn't skip this line.
        std::setlocale(LC_ALL, before.c_str());
        // Without the German locale the pass still ran, but under the previous one, so the output
        // says that the comma was not put to the test.
        if (!switched) {
            std::printf("locale %s not installed: checked in the C locale\n", locale);
        }
    }
}

TEST(EditorViews, TheThreeDCameraMovesInItsOwnAxesAndStaysInTheWorld) {
    vx3d::gl::RecordingBackend recording;
    DDDEditorView view;
    view.yaw = 90.0f;  // looking along -x
    view.moveCamera(Vector3(0.0f, 0.0f, -5.0f));
    // At yaw 90 the camera's own forward direction, -z, is the world's -x, so five units forward
    // change x and leave z at 10.
    EXPECT_NEAR(view.position.x, -5.0f, 1e-4);
    EXPECT_NEAR(view.position.z, 10.0f, 1e-4);
    view.moveCamera(Vector3(0.0f, 0.0f, -1000.0f));
    // A move far beyond the world is cut off at its border instead of being refused.
    EXPECT_NEAR(view.position.x, -218.6f, 1e-3);
    view.riding = true;
    view.turnYaw(10.0f);
    // While riding, turning has no effect and the yaw keeps its value.
    EXPECT_EQ(view.yaw, 90.0f);
    view.setupProjection(400, 200, 0, 0, false, 0, 0, 0, 0);
    // The window is twice as wide as high, so the tangent of half the vertical angle of 55 degrees
    // is doubled. That gives a horizontal angle of about 92.3 degrees, or 1.61 radians.
    EXPECT_NEAR(view.getFieldOfViewX(), 2.0 * std::atan(2.0 * std::tan(27.5 * 3.14159265 / 180.0)), 1e-6);
    EXPECT_EQ(recording.count("gluPerspective"), 1u);
}

TEST(EditorViews, TerrainUsesTwoUnitsWhenThereAreTwoElseTwoPassesAndDrawsWater) {
    vx3d::gl::RecordingBackend recording;
    TerrainMap map(9, 9, 55.0f, 55.0f, 1.0f, 4.0f, true, 2.0f, 2.0f, 128);
    vx3d::Texture ground(1, 8, 8), detail(2, 8, 8), water(3, 8, 8);
    // The capabilities are shared by the whole process, so they are saved here and restored after
    // the loop.
    const vx3d::RendererCapabilities saved = vx3d::getRendererCapabilities();
    struct Case {
        bool multitexture;
        int units;
        bool textures;
        // Used only as zero or not zero: it says whether any multitexture coordinates are
        // expected, not how many.
        size_t multiCoords;
        size_t strips;
        size_t detailPasses;
    };
    // Two units put ground and detail into one pass. With one unit, or without the extension, the
    // detail needs a second pass over the same strips. With textures off a single plain pass is
    // left, even though two units are available.
    const Case cases[] = {{true, 2, true, 1, 1, 0}, {true, 1, true, 0, 1, 1}, {false, 0, true, 0, 1, 1},
                          {true, 2, false, 0, 1, 0}};
    for (const Case& c : cases) {
        vx3d::RendererCapabilities caps = saved;
        caps.hasMultitexture = c.multitexture;
        caps.textureUnits = c.units;
        vx3d::setRendererCapabilities(caps);
        TopEditorView view;
        view.displayTextures = c.textures;
        recording.clear();
        view.drawTerrain(&map, &ground, &detail, &water);
        int firstColumn, lastColumn, firstRow, lastRow;
        map.getEditableCellRange(firstColumn, lastColumn, firstRow, lastRow);
        const size_t columnPairs = static_cast<size_t>(lastColumn - firstColumn);
        // Each pass draws one strip per pair of neighbouring columns in the editable range. With
        // one texture unit there are two passes, hence twice the column pairs, and the water quad
        // is added below.
        const size_t stripCalls = (c.strips + c.detailPasses) * columnPairs;
        EXPECT_EQ(recording.count("glBegin"), stripCalls + 1) << c.units;  // + the water quad
        EXPECT_EQ(recording.count("glMultiTexCoord2fARB") > 0, c.multiCoords > 0) << c.units;
        size_t multiplied = 0;
        for (const auto& call : recording.callsNamed("glBlendFunc")) {
            // This blend multiplies what is already drawn by the detail texture. Filtering on both
            // factors keeps the blending set up for the water out of the count.
            multiplied += call.integer(0) == GL_ZERO && call.integer(1) == GL_SRC_COLOR;
        }
        EXPECT_EQ(multiplied, c.detailPasses) << c.units;
        // Water: textured in decal mode at 0.6 alpha, else plain dark blue.
        EXPECT_EQ(recording.count("glColor4f"), c.textures ? 1u : 0u);
        EXPECT_EQ(recording.count("glColor3ub"), c.textures ? 0u : 1u);
    }
    vx3d::setRendererCapabilities(saved);

    recording.clear();
    FrontEditorView front;
    front.drawTerrain(&map, &ground, &detail, &water);
    // From the front the terrain is a single batch of lines, and no water quad follows although a
    // water texture was passed.
    EXPECT_EQ(recording.count("glBegin"), 1u);
    EXPECT_EQ(recording.callsNamed("glBegin")[0].integer(0), GL_LINES);
    recording.clear();
    TopEditorView top;
    // The top view must cope without a map or textures and still paint the ground.
    top.drawTerrain(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(recording.callsNamed("glColor3f")[0].real(1), 0.5);  // plain green ground
}

} // namespace
