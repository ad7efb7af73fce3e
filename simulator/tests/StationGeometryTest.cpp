/*
 * Checks the station building generated along a stretch of track, and the gates, console and
 * bounds placed with it. Each test lays a straight run, asks for the pieces between two distances
 * along it and measures the resulting meshes: extents, distinct coordinates, triangle counts,
 * normals and materials. The run heads along -z from the origin, so on level track a distance d
 * lies at z = -d, with left at negative x. Expected heights are written as the track height plus
 * an offset. The global services must exist before a run is built or a property is set, which the
 * fixture sees to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Properties.h"
#include "engine/math/MathConstants.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/section/StationSection.h"
#include "model/services/GlobalServices.h"
#include "model/terrain/TerrainMap.h"
#include "simulator/scenery/StationGeometry.h"

namespace {

using vx3d::Vector3;
namespace sp = station_pieces;

// Track points of the test runs start this high (the track model keeps them off the ground).
constexpr float kBase = 1.0f;

// A straight track along -z with a slope (rise over the run) and a bank (radians) held over
// its whole length, one segment of the given kind, whose track points start at height base.
void buildRun(TrackDocument& document, float length, float rise = 0.0f, double roll = 0.0, float base = kBase) {
    // The first pass builds at the wished height and measures where the track point came out, the
    // second builds again with the difference taken off: a point at 1.3 for a base of 1 would
    // lower the layout to 0.7. Measuring covers the effect of slope and bank on the offset too.
    float lift = base;
    for (int pass = 0; pass < 2; ++pass) {
        std::vector<LayoutVertex> layout(2);
        for (int i = 0; i < 2; ++i) {
            layout[i].position = Vector3(0.0f, lift + rise * static_cast<float>(i), -length * static_cast<float>(i));
            layout[i].direction = Vector3(0.0f, rise, -length);
            // Handles of a third of the chord space a cubic curve's points evenly along a straight
            // line; 20 m of level track gives 6.67 m.
            const float handle = std::sqrt(length * length + rise * rise) / 3.0f;
            layout[i].handleIn = layout[i].handleOut = handle;
            layout[i].roll = roll;
            layout[i].sectionKind = 1;
        }
        buildTrackLayout(document, layout, false);
        // The track point lies above the layout's line by the style's offset: take it out.
        Vector3 start;
        document.spline().getFrameAtDistance(0.0f, nullptr, &start);
        lift += base - start.y;
    }
}

// The scene's meshes by name (unmerged pieces).
struct Pieces {
    // Takes over the reference that the builder returned and gives it back in the destructor. The
    // scene may be null, when no building was made, but then the lookups below must not be called,
    // since they go through it unchecked.
    explicit Pieces(VX3DScene* s) : scene(s) {}
    ~Pieces() {
        if (scene != nullptr) {
            scene->release();
        }
    }
    const VX3DMesh* find(const std::string& name) const {
        for (const VX3DMesh* mesh : scene->meshes) {
            if (mesh->getName() == name) {
                return mesh;
            }
        }
        return nullptr;
    }
    // A missing piece counts as 0 triangles, so a table can expect 0 for it without a special
    // case. Only the first face group is counted.
    int triangles(const std::string& name) const {
        const VX3DMesh* mesh = find(name);
        return mesh != nullptr ? mesh->firstFaceGroup.triangleCount : 0;
    }
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const VX3DMesh* mesh : scene->meshes) {
            out.insert(mesh->getName());
        }
        return out;
    }
    VX3DScene* scene;
};

// Distinct values of one coordinate over a mesh's vertices, rounded to millimetres.
std::vector<double> distinct(const VX3DMesh& mesh, float Vector3::*axis) {
    // Rounding merges vertices that share an edge but differ by float noise, and the set returns
    // the values in ascending order. Along -z that puts the far end of the station first.
    std::set<long> seen;
    for (int i = 0; i < mesh.vertexCount; ++i) {
        seen.insert(std::lround(mesh.vertices[i].position.*axis * 1000.0));
    }
    std::vector<double> out;
    for (long value : seen) {
        out.push_back(value / 1000.0);
    }
    return out;
}

float extreme(const VX3DMesh& mesh, float Vector3::*axis, bool largest) {
    // Starts from a vertex and not from 0, which would win wrongly when all values lie on one side
    // of it. The mesh must therefore have at least one vertex.
    float result = mesh.vertices[0].position.*axis;
    for (int i = 1; i < mesh.vertexCount; ++i) {
        const float value = mesh.vertices[i].position.*axis;
        result = largest ? std::max(result, value) : std::min(result, value);
    }
    return result;
}

// Every triangle's winding normal against its vertices' stored normal: they must agree.
void expectWindingMatchesNormals(const VX3DMesh& mesh, const std::string& name) {
    for (int t = 0; t < mesh.firstFaceGroup.triangleCount; ++t) {
        const uint32_t* i = mesh.firstFaceGroup.triangles[t].indices;
        const Vector3& a = mesh.vertices[i[0]].position;
        Vector3 n;
        vx3d::crossProduct(Vector3::difference(mesh.vertices[i[1]].position, a),
                           Vector3::difference(mesh.vertices[i[2]].position, a), n);
        // The comparison is strict, so a triangle without area fails as well as one wound the
        // wrong way. Only the first vertex's normal is looked at.
        EXPECT_GT(vx3d::dotProduct(n, mesh.vertices[i[0]].normal), 0.0) << name << " triangle " << t;
    }
}

// The document is a member, so it is constructed before SetUp creates the services and destroyed
// after TearDown has removed them.
class StationGeometry : public ::testing::Test {
protected:
    void SetUp() override { createGlobalServices(); }
    void TearDown() override { destroyGlobalServices(); }

    // Sets only the three switches; the dimensions stay at the defaults of the record, which the
    // expected numbers in the tests rely on.
    StationShape shape(bool rafters = true, bool rightEntrance = false, bool simple = false) const {
        StationShape s;
        s.rafters = rafters;
        s.rightEntrance = rightEntrance;
        s.simple = simple;
        return s;
    }

    TrackDocument document;
};

TEST_F(StationGeometry, TwentyMetreStationWithTheDefaultRecord) {
    buildRun(document, 20.0f);
    const Pieces pieces(buildStationPieces(document, 0.0, 20.0, shape()));
    ASSERT_NE(pieces.scene, nullptr);

    // Six inset pieces of 3.2 m from 0.4 to 19.6 m, one texture repeat each.
    const VX3DMesh* bed = pieces.find(sp::kTrenchBed);
    ASSERT_NE(bed, nullptr);
    EXPECT_EQ(bed->firstFaceGroup.triangleCount, 12);
    const std::vector<double> z = distinct(*bed, &Vector3::z);
    // Six pieces in a row have seven edges, and each piece is one quad of two triangles.
    ASSERT_EQ(z.size(), 7u);
    for (size_t k = 0; k < z.size(); ++k) {
        EXPECT_NEAR(z[k], -19.6 + 3.2 * static_cast<double>(k), 0.002) << k;
    }
    float largestV = 0.0f;
    for (int i = 0; i < bed->vertexCount; ++i) {
        largestV = std::max(largestV, bed->vertices[i].texCoord[1]);
    }
    EXPECT_FLOAT_EQ(largestV, 6.0f);
    // The bed lies 0.6 m below the track and reaches 0.85 m to the left of its middle.
    EXPECT_NEAR(extreme(*bed, &Vector3::y, true), kBase - 0.6, 1e-4);
    EXPECT_NEAR(extreme(*bed, &Vector3::x, false), -0.85, 1e-4);

    EXPECT_EQ(pieces.triangles(sp::kRafters), 5 * 2);           // five, both sides
    EXPECT_EQ(pieces.triangles(sp::kQueueRailings), 14 * 2 * 2); // fourteen panels, both sides
    const VX3DMesh* roof = pieces.find(sp::kLeftRoof);
    ASSERT_NE(roof, nullptr);
    EXPECT_EQ(roof->firstFaceGroup.triangleCount, 6 * 2 * 2);
    const std::vector<double> roofZ = distinct(*roof, &Vector3::z);
    ASSERT_EQ(roofZ.size(), 7u);
    // The roof is not inset like the trench: its first piece measures 20 / 6 = 3.333 m instead of
    // 3.2 m.
    EXPECT_NEAR(roofZ[1] - roofZ[0], 20.0 / 6.0, 0.002);
    // Eaves 0.4 m beyond the outer wall on the line through the wall top and the ridge.
    EXPECT_NEAR(extreme(*roof, &Vector3::y, false), kBase + 2.961, 0.001);
    // The ridge is 6.25 m up over the middle and the wall top 3.25 m up at 4.15 m out, a drop of 3
    // m. Another 0.4 m outwards drops 0.4 x 3 / 4.15 = 0.289 m, which puts the eaves at 2.961 m
    // and x -4.55.
    EXPECT_NEAR(extreme(*roof, &Vector3::y, true), kBase + 6.25, 1e-4);
    EXPECT_NEAR(extreme(*roof, &Vector3::x, false), -4.55, 1e-4);

    const CarGeometry defaults;
    // Fourteen railing panels leave thirteen lanes between them, and each lane has a gate of two
    // leaves: 26.
    EXPECT_EQ(placeStationGates(document, 0.0, 20.0, defaults, false).size(), 26u);
    vx3d::Matrix4 console;
    ASSERT_TRUE(placeOperatorConsole(document, 0.0, 20.0, defaults, false, console));
    // Elements 12 to 14 of the matrix are the position. The console stands 2 m before the far end
    // of the station, on the floor 0.45 m above the track.
    EXPECT_NEAR(console[14], -18.0, 1e-3);
    EXPECT_NEAR(console[12], 2.15, 1e-4);  // on the right (exit) platform
    EXPECT_NEAR(console[13], kBase + 0.45, 1e-4);
    const StationBounds bounds = computeStationBounds(document, 0.0, 20.0, defaults.roofHeight);
    EXPECT_NEAR(bounds.radius, 14.1, 1e-4);
    EXPECT_NEAR(bounds.center.y, (kBase + 5.8) / 2.0, 1e-4);  // 2.9 for a track at 0
    EXPECT_NEAR(bounds.center.z, -10.0, 1e-3);

    for (const VX3DMesh* mesh : pieces.scene->meshes) {
        expectWindingMatchesNormals(*mesh, mesh->getName());
    }
}

TEST_F(StationGeometry, PiecesFaceTheirWayAndMaterialsCarryTheirKeysAndFlags) {
    // Set before the pieces are built, because the materials take their texture paths from these
    // properties at that moment.
    getGlobalProperties()->set("sim.stationfloor.texture.path", "data/floor.tex");
    getGlobalProperties()->set("sim.stationwaitrailing.texture.path", "data/waitgeland.tex");
    buildRun(document, 20.0f);
    const Pieces pieces(buildStationPieces(document, 0.0, 20.0, shape()));
    ASSERT_NE(pieces.scene, nullptr);
    struct Facing {
        const char* piece;
        Vector3 normal;
    };
    // The trench walls face inwards to the track and the side walls outwards, so left and right
    // have opposite signs in each pair.
    const Facing cases[] = {
        {sp::kTrenchBed, {0, 1, 0}},      {sp::kLeftTrenchWall, {1, 0, 0}}, {sp::kRightTrenchWall, {-1, 0, 0}},
        {sp::kLeftFloor, {0, 1, 0}},      {sp::kRightFloor, {0, 1, 0}},     {sp::kLeftSideWall, {-1, 0, 0}},
        {sp::kRightSideWall, {1, 0, 0}},
    };
    for (const Facing& c : cases) {
        const VX3DMesh* mesh = pieces.find(c.piece);
        ASSERT_NE(mesh, nullptr) << c.piece;
        for (int i = 0; i < mesh->vertexCount; ++i) {
            // The dot product of unit vectors stays above 0.99 up to about 8 degrees of deviation.
            EXPECT_GT(vx3d::dotProduct(mesh->vertices[i].normal, c.normal), 0.99) << c.piece;
        }
    }
    const VX3DMesh* floor = pieces.find(sp::kLeftFloor);
    const VX3DMaterial* floorMaterial = floor->firstFaceGroup.triangles[0].material;
    EXPECT_EQ(floorMaterial->getTextureMaps(), "data/floor.tex");
    // Compares only the bits of the mask, so further flags on the material do not fail the test.
    EXPECT_EQ(floorMaterial->flags & 0x809u, 0x809u);
    const VX3DMaterial* queueMaterial = pieces.find(sp::kQueueRailings)->firstFaceGroup.triangles[0].material;
    EXPECT_EQ(queueMaterial->getTextureMaps(), "data/waitgeland.tex");
    EXPECT_EQ(queueMaterial->flags & 0xBu, 0xBu);
    // One material per texture key: both trench walls and the bed share the track's.
    EXPECT_EQ(pieces.find(sp::kTrenchBed)->firstFaceGroup.triangles[0].material,
              pieces.find(sp::kRightTrenchWall)->firstFaceGroup.triangles[0].material);

    // The merged scene is one mesh holding every piece's triangles.
    VX3DScene* merged = buildStationScene(document, 0.0, 20.0, shape());
    ASSERT_NE(merged, nullptr);
    ASSERT_EQ(merged->meshes.size(), 1u);
    int total = 0;
    for (const VX3DMesh* mesh : pieces.scene->meshes) {
        total += mesh->firstFaceGroup.triangleCount;
    }
    EXPECT_EQ(merged->meshes[0]->firstFaceGroup.triangleCount, total);
    // This scene is not held by a Pieces, so its reference is given back by hand.
    merged->release();
}

TEST_F(StationGeometry, LengthDecidesBuildingGatesAndConsole) {
    struct Case {
        double length;
        bool building;
        int trenchPieces, rafters, queueRailings, gates;
        bool console;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The trench is inset by 0.4 m at both ends: 20 m leaves 6 pieces of 3.2 m, 7 m leaves 2 of
    // 3.1 m. One railing encloses no lane, hence no gates at 7 m. A console still fits at 5 m,
    // where there is no building any more. Zero, reversed and NaN lengths must yield nothing at
    // all.
    const Case cases[] = {
        {20.0, true, 6, 5, 14, 26, true}, {7.0, true, 2, 1, 1, 0, true}, {5.0, false, 0, 0, 0, 0, true},
        {4.0, false, 0, 0, 0, 0, false},  {0.0, false, 0, 0, 0, 0, false}, {-8.0, false, 0, 0, 0, 0, false},
        {nan, false, 0, 0, 0, 0, false},
    };
    // Long enough for the longest case, which ends at 21 m. The stations start at 1 m so that a
    // start other than 0 is covered too.
    buildRun(document, 30.0f);
    const CarGeometry defaults;
    for (const Case& c : cases) {
        const Pieces pieces(buildStationPieces(document, 1.0, 1.0 + c.length, shape()));
        EXPECT_EQ(pieces.scene != nullptr, c.building) << c.length;
        if (pieces.scene != nullptr) {
            EXPECT_EQ(pieces.triangles(sp::kTrenchBed), c.trenchPieces * 2) << c.length;
            EXPECT_EQ(pieces.triangles(sp::kRafters), c.rafters * 2) << c.length;
            EXPECT_EQ(pieces.triangles(sp::kQueueRailings), c.queueRailings * 4) << c.length;
        }
        VX3DScene* merged = buildStationScene(document, 1.0, 1.0 + c.length, shape());
        EXPECT_EQ(merged != nullptr, c.building) << c.length;
        if (merged != nullptr) {
            merged->release();
        }
        EXPECT_EQ(static_cast<int>(placeStationGates(document, 1.0, 1.0 + c.length, defaults, false).size()), c.gates)
            << c.length;
        vx3d::Matrix4 console;
        EXPECT_EQ(placeOperatorConsole(document, 1.0, 1.0 + c.length, defaults, false, console), c.console)
            << c.length;
    }
}

TEST_F(StationGeometry, RightEntranceMirrorsQueueGatesAndConsole) {
    buildRun(document, 20.0f);
    const Pieces pieces(buildStationPieces(document, 0.0, 20.0, shape(true, true)));
    const VX3DMesh* queue = pieces.find(sp::kQueueRailings);
    ASSERT_NE(queue, nullptr);
    // From 0.4 m to 2.0 m beyond the right loading strip (eR + tR = 1.15).
    EXPECT_NEAR(extreme(*queue, &Vector3::x, false), 1.55, 1e-4);
    EXPECT_NEAR(extreme(*queue, &Vector3::x, true), 3.15, 1e-4);
    const Pieces left(buildStationPieces(document, 0.0, 20.0, shape(true, false)));
    EXPECT_NEAR(extreme(*left.find(sp::kQueueRailings), &Vector3::x, true), -1.55, 1e-4);
    // The railing tops are 0.65 m above the floor, which itself is 0.45 m above the track.
    EXPECT_NEAR(extreme(*left.find(sp::kQueueRailings), &Vector3::y, true), kBase + 0.45 + 0.65, 1e-4);

    const CarGeometry defaults;
    const auto rightGates = placeStationGates(document, 0.0, 20.0, defaults, true);
    const auto leftGates = placeStationGates(document, 0.0, 20.0, defaults, false);
    ASSERT_EQ(rightGates.size(), leftGates.size());
    // The railings divide the stretch from 2.4 m to 17.6 m into 15 equal lanes of 1.013 m.
    const double spacing = 15.2 / 15.0;
    for (size_t i = 0; i < rightGates.size(); ++i) {
        const vx3d::Matrix4& r = rightGates[i].matrix;
        const vx3d::Matrix4& l = leftGates[i].matrix;
        // Gates on the right are turned by half a turn, which swaps the two ends of a leaf. The
        // mirrored one is therefore the even leaf on the right and the odd one on the left, while
        // both sides keep the same positions along the track.
        EXPECT_EQ(rightGates[i].mirrored, i % 2 == 0) << i;
        EXPECT_EQ(leftGates[i].mirrored, i % 2 == 1) << i;
        EXPECT_NEAR(r[0], -1.0f, 1e-5) << i;  // turned by -pi about the vertical
        EXPECT_NEAR(l[0], 1.0f, 1e-5) << i;
        EXPECT_NEAR(r[12], 1.65, 1e-4) << i;   // W/2 + 0.5 + tR
        EXPECT_NEAR(l[12], -1.65, 1e-4) << i;
        EXPECT_NEAR(r[13], kBase + 0.45, 1e-4) << i;
        // Leaf A 0.1 m past railing R, leaf B 0.1 m before railing R + 1, on both sides.
        const double lane = 2.4 + spacing * static_cast<double>(i / 2 + 1);
        // Leaves come in pairs, so i / 2 is the lane and the parity picks the leaf. For i = 0 the
        // railing is at 2.4 + 1.013 = 3.413 m and leaf A at z -3.513; for i = 1 leaf B is at 3.413
        // + 1.013 - 0.1, z -4.327.
        const double expected = i % 2 == 0 ? -(lane + 0.1) : -(lane + spacing - 0.1);
        EXPECT_NEAR(r[14], expected, 1e-3) << i;
        EXPECT_NEAR(l[14], expected, 1e-3) << i;
    }
    vx3d::Matrix4 console;
    ASSERT_TRUE(placeOperatorConsole(document, 0.0, 20.0, defaults, true, console));
    // The console goes to the exit side, so it changes sides together with the entrance.
    EXPECT_NEAR(console[12], -2.15, 1e-4);
    EXPECT_NEAR(console[0], -1.0f, 1e-5);
}

TEST_F(StationGeometry, SimpleBuildingKeepsTheBaseAndNeverHasRafters) {
    // Switched on so that the simple building has something to override: it must drop the rafters
    // even when the property asks for them.
    getGlobalProperties()->set("sim.stationrafters.enabled", "true");
    buildRun(document, 20.0f);
    const StationShape simple = readStationShape(document, StationSection::kSimpleBuilding, CarGeometry());
    EXPECT_TRUE(simple.simple);
    EXPECT_FALSE(simple.rafters);
    const Pieces pieces(buildStationPieces(document, 0.0, 20.0, simple));
    const std::set<std::string> expected = {sp::kTrenchBed,    sp::kLeftTrenchWall, sp::kRightTrenchWall,
                                            sp::kLeftFloor,    sp::kRightFloor,     sp::kLeftSideWall,
                                            sp::kRightSideWall, sp::kEndFaces,      sp::kQueueRailings};
    // Comparing the whole set also catches extra pieces: no roof, gables or rafters may appear.
    EXPECT_EQ(pieces.names(), expected);

    const StationShape full = readStationShape(document, StationSection::kEntranceRight, CarGeometry());
    EXPECT_TRUE(full.rafters);
    EXPECT_TRUE(full.rightEntrance);
    EXPECT_FALSE(full.simple);
    getGlobalProperties()->set("sim.stationrafters.enabled", "false");
    EXPECT_FALSE(readStationShape(document, 0, CarGeometry()).rafters);
}

TEST_F(StationGeometry, BankedStationStaysLevelAndSlopedOneFollowsTheSlope) {
    // A bank of 0.5 radians, about 29 degrees, so a floor that followed it would miss the expected
    // height by far more than the tolerance.
    buildRun(document, 20.0f, 0.0f, 0.5);
    {
        const Pieces pieces(buildStationPieces(document, 0.0, 20.0, shape()));
        // Floors, gables and railings of a banked track are as level as on a flat one.
        for (const char* name : {sp::kLeftFloor, sp::kRightFloor}) {
            const VX3DMesh* floor = pieces.find(name);
            EXPECT_NEAR(extreme(*floor, &Vector3::y, false), kBase + 0.45, 1e-3) << name;
            EXPECT_NEAR(extreme(*floor, &Vector3::y, true), kBase + 0.45, 1e-3) << name;
        }
        EXPECT_NEAR(extreme(*pieces.find(sp::kGables), &Vector3::y, true), kBase + 6.25, 1e-3);
    }
    TrackDocument sloped;
    const float rise = 2.0f;
    buildRun(sloped, 20.0f, rise);
    // Station distances run along the track and not over the ground: the sloped run measures
    // sqrt(404) = 20.1 m.
    const double along = std::sqrt(400.0 + rise * rise);
    const Pieces pieces(buildStationPieces(sloped, 0.0, along, shape()));
    const VX3DMesh* floor = pieces.find(sp::kLeftFloor);
    ASSERT_NE(floor, nullptr);
    for (int i = 0; i < floor->vertexCount; ++i) {
        const Vector3& p = floor->vertices[i].position;
        // The height depends on z alone: halfway, at z -10, the floor is at 1 + 0.45 + 1 = 2.45 m
        // for each x.
        EXPECT_NEAR(p.y, kBase + 0.45 + rise * (-p.z / 20.0), 2e-3) << i;  // level across, rising along
    }
    // Queue railings lean with the level frame's y axis: their tops lie back along the slope.
    const VX3DMesh* queue = pieces.find(sp::kQueueRailings);
    const std::vector<double> z = distinct(*queue, &Vector3::z);
    // An upright panel across the track has a single z, so fourteen of them would give at most
    // fourteen values. Leaning panels have their tops and feet at different z and give more.
    EXPECT_GT(z.size(), 14u);
}

TEST_F(StationGeometry, SideWallsReachTheGroundOrTheWater) {
    struct Case {
        float trackHeight;
        bool water;
        float waterHeight;
        float bottom, top;  // world heights of the left side wall
    };
    // The floor is 0.45 m above the track, so 5 m gives a wall top of 5.45 m. In the last case the
    // floor is at 1.45 m and the water at 3 m: the floor becomes the lower edge of the wall and
    // the water level its upper one.
    const Case cases[] = {
        {5.0f, false, 0.0f, 0.0f, 5.45f},  // down to world height 0
        {5.0f, true, 2.0f, 2.0f, 5.45f},   // down to the water
        {1.0f, true, 3.0f, 1.45f, 3.0f},   // water above the floor: from the floor up to it
    };
    for (const Case& c : cases) {
        TrackDocument raised;
        buildRun(raised, 20.0f, 0.0f, 0.0, c.trackHeight);
        if (c.water) {
            // The document takes over ownership of the map.
            raised.setTerrainMap(
                std::make_unique<TerrainMap>(2, 2, 10.0f, 10.0f, 1.0f, 1.0f, true, c.waterHeight, 1.0f, 128));
        }
        // Read only after the terrain is set, since the shape takes the ground or water height
        // from the document.
        const StationShape s = readStationShape(raised, 0, CarGeometry());
        const Pieces pieces(buildStationPieces(raised, 0.0, 20.0, s));
        const VX3DMesh* wall = pieces.find(sp::kLeftSideWall);
        ASSERT_NE(wall, nullptr) << c.trackHeight;
        EXPECT_NEAR(extreme(*wall, &Vector3::y, false), c.bottom, 1e-3) << c.waterHeight;
        EXPECT_NEAR(extreme(*wall, &Vector3::y, true), c.top, 1e-3) << c.waterHeight;
        const VX3DMesh* ends = pieces.find(sp::kEndFaces);
        // The end faces close the trench too, so they reach down to its bed, 0.6 m below the
        // track, if the side walls end higher. In the last case that is min(1.45, 0.4) = 0.4 m.
        EXPECT_NEAR(extreme(*ends, &Vector3::y, false), std::min(c.bottom, c.trackHeight - 0.6f), 1e-3);
        // Matters most in the last case, where the wall rises from the floor instead of hanging
        // from it and must still face outwards.
        expectWindingMatchesNormals(*wall, "side wall");
    }
}

} // namespace
