/*
 * Station drawing is tested by what it sends to GL: a RecordingBackend takes the calls, and the
 * tests count or read back rotations, primitives and texture binds. The fixture sets up the global
 * services, the sphere container and a laid track, then hands out its station section. A fixture
 * test builds a station, sets the section state, viewPosition and camera by hand, draws, checks
 * the recording and releases the station. The gate and operator panel tests call their functions
 * directly and need no recording.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderStateCache.h"
#include "engine/render/RenderWalk.h"
#include "model/document/TrackDocument.h"
#include "model/section/StationSection.h"
#include "model/services/GlobalServices.h"
#include "model/track/TrackSegment.h"
#include "simulator/scenery/RenderGate.h"
#include "simulator/scenery/RenderOperator.h"
#include "simulator/scenery/RenderStation.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/tests/support/AnalyticTracks.h"
#include "simulator/tests/support/CameraFixtures.h"

namespace {

using vx3d::Vector3;
namespace gl = vx3d::gl;

// A 20 m straight station at height 0 along -z, its station section and a built station.
class RenderStationTest : public ::testing::Test {
protected:
    // The document is a fixture member, so it is constructed before the services exist and
    // destroyed after TearDown has removed them. The fatal assertion keeps a test body from
    // running with a null section.
    void SetUp() override {
        createGlobalServices();
        vx3d::createSphereContainer();
        analytic_tracks::buildStraight(document, 20.0f, 0.0f, {1});
        section = dynamic_cast<StationSection*>(document.spline().getSegment(0)->getSection());
        ASSERT_NE(section, nullptr);
    }
    // Undoes SetUp in reverse, with the pooled arrays dropped while the services still exist.
    // Stations must be released by the test itself before this runs.
    void TearDown() override {
        vx3d::deleteSphereContainer();
        vx3d::releaseRenderStatesAndArrays();  // the buildings' pooled vertex arrays
        destroyGlobalServices();
    }

    // Hands out a new station that the test must give up with release(). It spans the whole first
    // segment, so its length follows the layout made in SetUp.
    RenderStation* build() {
        return new RenderStation(&document, section, document.spline().getSegment(0)->startDistance,
                                 document.spline().getSegment(0)->endDistance, CarGeometry());
    }

    // A camera 10 m behind the station's start looking along it; every gate in view.
    SimCamera camera(float detailFactor = 1.0f) const {
        SimCamera c;
        camera_fixtures::placeCamera(c, Vector3(0.0f, 4.0f, 10.0f), Vector3(0.0f, 0.0f, -10.0f), detailFactor);
        return c;
    }

    TrackDocument document;
    // Borrowed from the document's first segment; the document owns it, so it must not be deleted
    // here.
    StationSection* section = nullptr;
};

// The angle is the first argument of glRotatef, and the list keeps the order of the calls. That
// order matters, since the gate test tells plain from mirrored leaves by index.
std::vector<double> rotations(const gl::RecordingBackend& recording) {
    std::vector<double> angles;
    for (const auto& call : recording.callsNamed("glRotatef")) {
        angles.push_back(call.real(0));
    }
    return angles;
}

TEST(RenderGate, StartsClosedAndMirroredLeavesTurnTheOtherWay) {
    RenderGate plain(false);
    RenderGate mirrored(true);
    EXPECT_FLOAT_EQ(plain.openingAngle, 90.0f);
    struct Case { float opening, angle; };
    for (const Case& c : {Case{0.0f, 90.0f}, Case{0.5f, 45.0f}, Case{1.0f, 0.0f}}) {
        // Both gates get the same opening angle, so a difference in sign can only come from the
        // mirrored flag. Opening 0.5 gives 90 * (1 - 0.5) = 45 for the plain leaf and -45 for the
        // mirrored one.
        plain.openingAngle = mirrored.openingAngle = gateOpeningAngle(c.opening);
        EXPECT_FLOAT_EQ(plain.leafAngle(), c.angle) << c.opening;
        EXPECT_FLOAT_EQ(mirrored.leafAngle(), -c.angle) << c.opening;
    }
}

TEST_F(RenderStationTest, GatesSwingWithTheStationsGateOpening) {
    RenderStation* station = build();
    ASSERT_EQ(station->gates.size(), 26u);
    ASSERT_NE(station->operatorConsole, nullptr);
    SimCamera view = camera();
    view.drawAll = true;  // every gate drawn: their own culling is not under test here
    struct Case { float opening, angle; };
    for (const Case& c : {Case{0.0f, 90.0f}, Case{0.5f, 45.0f}, Case{1.0f, 0.0f}}) {
        // Only the section is changed between draws; the same station has to pick the new opening
        // up while drawing.
        section->gatePosition = c.opening;
        // The backend is not passed to the station: constructing it is enough to capture the
        // calls, so it must exist before draw(). A new one for each case starts the counts at
        // zero.
        gl::RecordingBackend recording;
        station->viewPosition = Vector3(0.0f, 0.0f, -10.0f);
        station->draw(&view);
        const std::vector<double> angles = rotations(recording);
        // One rotation per gate leaf, and none from the console, which is in range at 10 m too.
        ASSERT_EQ(angles.size(), 26u) << c.opening;
        // The exact comparison works because 90, 45 and 0 widen from float to double without
        // rounding, and a mirrored -0 compares equal to 0.
        for (size_t i = 0; i < angles.size(); ++i) {
            // Left entrance: leaf A plain, leaf B mirrored.
            EXPECT_DOUBLE_EQ(angles[i], i % 2 == 0 ? c.angle : -c.angle) << c.opening << " gate " << i;
        }
    }
    station->release();
}

TEST_F(RenderStationTest, GatesWithin30MetresAndConsoleWithin100TimesTheDetailFactor) {
    RenderStation* station = build();
    struct Case {
        float distance, detailFactor;
        bool gates, console;
    };
    // Pairs just inside and just outside each limit. At factor 2 the limits shrink by the square
    // root of 2, not by 2: 30 / 1.414 is about 21.21, between 21.1 and 21.3, and 100 / 1.414 is
    // about 70.71, between 70.6 and 70.8.
    const Case cases[] = {
        {29.9f, 1.0f, true, true},    {30.1f, 1.0f, false, true},  {99.9f, 1.0f, false, true},
        {100.1f, 1.0f, false, false}, {21.1f, 2.0f, true, true},   {21.3f, 2.0f, false, true},
        {70.6f, 2.0f, false, true},   {70.8f, 2.0f, false, false},
    };
    for (const Case& c : cases) {
        SimCamera view = camera(c.detailFactor);
        view.drawAll = true;
        gl::RecordingBackend recording;
        station->viewPosition = Vector3(0.0f, 0.0f, -c.distance);
        station->draw(&view);
        EXPECT_EQ(recording.count("glRotatef") > 0, c.gates) << c.distance << " x" << c.detailFactor;
        // The console draws without rotating, so glBegin calls beyond the number of rotations are
        // counted as the console's. With the gates out of range the comparison becomes "more than
        // zero".
        EXPECT_EQ(recording.count("glBegin") > recording.count("glRotatef"), c.console)
            << c.distance << " x" << c.detailFactor;
        // The state the gates and console draw in is set and taken back every time.
        EXPECT_FALSE(recording.isEnabled(GL_ALPHA_TEST));
        EXPECT_FALSE(recording.isEnabled(GL_TEXTURE_2D));
    }
    station->release();
}

TEST_F(RenderStationTest, MissingTexturesBindTextureZero) {
    RenderStation* station = build();
    EXPECT_EQ(station->waitGateTexture, nullptr);
    ASSERT_NE(station->operatorConsole, nullptr);
    EXPECT_EQ(station->operatorConsole->panelTexture, nullptr);
    SimCamera view = camera();
    view.drawAll = true;
    gl::RecordingBackend recording;
    station->viewPosition = Vector3(0.0f, 0.0f, -5.0f);
    station->draw(&view);
    const auto binds = recording.callsNamed("glBindTexture");
    ASSERT_EQ(binds.size(), 2u);  // gates, then the console's panel
    for (const auto& bind : binds) {
        // Argument 1 of glBindTexture is the texture name. Binding 0 explicitly keeps a texture
        // left over from earlier drawing off the gates and the panel.
        EXPECT_EQ(bind.integer(1), 0);
    }
    station->release();
}

TEST_F(RenderStationTest, StationSphereAndConsoleRadiusAndAShortSegmentStillUsable) {
    RenderStation* station = build();
    EXPECT_NEAR(station->radius, 14.1f, 1e-4);
    Vector3 middle;
    document.spline().getFrameAtDistance(10.0f, nullptr, &middle);
    // The track lies at height 0, so the expected centre is (0 + 5.8) / 2 = 2.9.
    EXPECT_NEAR(station->center.y, (middle.y + 5.8f) / 2.0f, 1e-4);  // halfway up to the ridge
    EXPECT_FLOAT_EQ(station->operatorConsole->radius, 1.3f);
    EXPECT_EQ(station->operatorConsole->section, section);
    // The track runs from z 0 to -20, which puts the console 2 m before the station's end.
    EXPECT_NEAR(station->operatorConsole->center.z, -18.0f, 1e-3);
    station->release();

    // Too short for a building or a console: an empty but drawable station.
    auto* stub = new RenderStation(&document, section, 2.0, 5.5, CarGeometry());
    EXPECT_TRUE(stub->gates.empty());
    EXPECT_EQ(stub->operatorConsole, nullptr);
    SimCamera view = camera();
    gl::RecordingBackend recording;
    // Drawing has to cope with a null console and an empty gate list; this station covers only 3.5
    // m.
    stub->draw(&view);
    EXPECT_EQ(recording.count("glBegin"), 0u);
    stub->release();
}

TEST(OperatorPanel, IndicatorsFollowTheStationState) {
    struct Case {
        const char* name;
        OperatorPanelState state;
        // Column 1 follows the harness, column 2 the gates and column 4 the dispatch permission.
        // Column 6 works the other way round: it is lit as long as there is no emergency stop.
        bool lit[4];  // columns 1, 2, 4 (both rows), column 6 (lower row)
    };
    const Case cases[] = {
        {"all ready", {true, true, true, false}, {true, true, true, true}},
        {"harness open", {false, true, false, false}, {false, true, false, true}},
        {"gates open", {true, false, false, false}, {true, false, false, true}},
        {"emergency stop", {true, true, false, true}, {true, true, false, false}},
    };
    const int columns[4] = {1, 2, 4, 6};
    for (const Case& c : cases) {
        for (int i = 0; i < 4; ++i) {
            for (bool upper : {true, false}) {
                if (!isIndicatorCell(columns[i], upper)) {
                    continue;
                }
                EXPECT_EQ(isIndicatorLit(columns[i], upper, c.state), c.lit[i]) << c.name << " " << columns[i];
                const AtlasCell cell = indicatorAtlasCell(columns[i], upper, c.state);
                // Four atlas cells, each an eighth wide: upper lit 0.5, upper unlit 0.625, lower
                // unlit 0.75, lower lit 0.875. Lit and unlit swap places between the rows, so one
                // offset for "lit" would not serve both.
                const float expected = upper ? (c.lit[i] ? 0.5f : 0.625f) : (c.lit[i] ? 0.875f : 0.75f);
                EXPECT_FLOAT_EQ(cell.u0, expected) << c.name << " " << columns[i] << (upper ? " upper" : " lower");
                EXPECT_FLOAT_EQ(cell.u1, expected + 0.125f);
                EXPECT_FLOAT_EQ(cell.v0, 0.875f);
                EXPECT_FLOAT_EQ(cell.v1, 1.0f);
            }
        }
    }
    EXPECT_FALSE(isIndicatorCell(6, true));
    EXPECT_FALSE(isIndicatorCell(0, false));
    EXPECT_FALSE(isIndicatorCell(3, true));
}

TEST(OperatorPanel, PanelShowsLampsOnlyInTheIndicatorCellsAndFacesUpTheSlope) {
    const OperatorPanelState ready{true, true, true, false};
    const std::vector<PanelPrimitive> panel = buildOperatorPanel(ready);
    int lampTops = 0;  // a lamp cell's two triangles have three corners on its top edge (v 1)
    int litLowerTops = 0;
    double area = 0.0;
    for (const PanelPrimitive& primitive : panel) {
        for (const PanelVertex& v : primitive.vertices) {
            // The plane falls from y 0.8 at x 0.05 to y 0.6 at x 0.5; halfway, at x 0.275, it is
            // 0.7.
            EXPECT_NEAR(0.8 - (v.x - 0.05) * 0.2 / 0.45, v.y, 1e-5);  // on the sloped plane
            if (v.v == 1.0f) {
                ++lampTops;
                // An unlit lower cell also ends at u 0.875 and would be miscounted here, so this
                // count depends on the ready state, where the lower lamps are all lit.
                litLowerTops += v.u >= 0.875f ? 1 : 0;
            }
        }
        if (primitive.mode == PanelPrimitive::Triangles) {
            for (size_t i = 0; i + 2 < primitive.vertices.size(); i += 3) {
                const PanelVertex& a = primitive.vertices[i];
                const PanelVertex& b = primitive.vertices[i + 1];
                const PanelVertex& c = primitive.vertices[i + 2];
                Vector3 n;
                vx3d::crossProduct(Vector3(b.x - a.x, b.y - a.y, b.z - a.z), Vector3(c.x - a.x, c.y - a.y, c.z - a.z), n);
                EXPECT_GT(n.y, 0.0f);  // counter-clockwise seen from above the panel
                // Half the length of the cross product is the triangle's area. Primitives of other
                // modes are left out of the sum.
                area += n.length() / 2.0;
            }
        }
    }
    // Seven lamp cells, the four of the lower row lit.
    EXPECT_EQ(lampTops, 7 * 3);
    EXPECT_EQ(litLowerTops, 4 * 3);
    // The triangle cells: column 0 (2), columns 5 and 7 lower (2), lamps (7).
    const double cell = 0.075 * std::hypot(0.45, 0.2) / 7.0;
    // The cell height is measured along the slope, hypot(0.45, 0.2) = 0.492, not along its 0.45
    // footprint. One cell is about 0.00528, and 2 + 2 + 7 = 11 cells give about 0.058.
    EXPECT_NEAR(area, 11 * cell, 1e-5);
}

TEST(OperatorPanel, StateComesFromTheSectionAndItsDocument) {
    TrackDocument document;
    analytic_tracks::buildStraight(document, 20.0f, 0.0f, {1});
    auto* section = dynamic_cast<StationSection*>(document.spline().getSegment(0)->getSection());
    ASSERT_NE(section, nullptr);
    section->harnessClosed = 1;
    section->gatesClosed = 0;
    document.trains().simulation().emergencyStop = 1;
    section->attached = 0;
    OperatorPanelState state = readOperatorPanelState(*section);
    EXPECT_TRUE(state.harnessClosed);
    EXPECT_FALSE(state.gatesClosed);
    EXPECT_FALSE(state.canDispatch);
    EXPECT_FALSE(state.emergencyStopped);  // a station that is not switched on shows no stop
    section->attached = 1;
    // The earlier state is a copy, so switching the station on shows only in a new read.
    EXPECT_TRUE(readOperatorPanelState(*section).emergencyStopped);
    document.trains().simulation().emergencyStop = 0;
    section->attached = 0;
}

} // namespace
