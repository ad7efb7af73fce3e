#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "engine/import/ImageMapUVsLWO2.h"

namespace vx3d {
namespace {

struct ImageMapUVsLWO2Fixture : ::testing::Test {
    ImageMapUVsLWO2Fixture() {
        points = model.getLayer(0)->addPointList();
        list = model.getLayer(0)->addPolygonList(points);
    }
    void mode(int32_t projection, uint8_t axis) {
        IMAPSurfaceBlock_LWO2 block;
        block.projection = projection;
        block.axis = axis;
        record.setTextureLayerProjection(0, block);
    }
    // The three corners' coordinates, each pair starting at (-7, -7) to show what is not written.
    std::vector<std::pair<float, float>> uvs(std::array<int32_t, 3> corners, int32_t polygon = 0) {
        TexCoord out[3] = {{-7, -7}, {-7, -7}, {-7, -7}};
        computeImageMapUVs(record, 0, *list, polygon, corners.data(), out);
        return {{out[0].u, out[0].v}, {out[1].u, out[1].v}, {out[2].u, out[2].v}};
    }

    Model_LWO2 model;
    PointList_LWO2* points;
    PolygonList_LWO2* list;
    SurfaceMaterialRecord record{nullptr, &model};
};

using Pairs = std::vector<std::pair<float, float>>;

TEST_F(ImageMapUVsLWO2Fixture, PlanarModesUseCentreAndSize) {
    points->points = {Vector3(2, 1, 5), Vector3(1, 0, 0)};
    record.setTextureLayerCenter(0, Vector3(1, 0, 0));
    record.setTextureLayerSize(0, Vector3(2, 2, 2));
    mode(kProjectionPlanar, 2);
    EXPECT_EQ(uvs({0, 1, 9}), (Pairs{{1.0f, 1.0f}, {0.5f, 0.5f}, {-7, -7}}));  // 9: not written
    mode(kProjectionPlanar, 0);
    EXPECT_EQ(uvs({0, 0, 0})[0], std::make_pair(3.0f, 1.0f));
    mode(kProjectionPlanar, 1);
    EXPECT_EQ(uvs({0, 0, 0})[0], std::make_pair(1.0f, 3.0f));

    record.setTextureLayerSize(0, Vector3(0, 0, 0));
    EXPECT_TRUE(std::isfinite(uvs({1, 1, 1})[0].first));
}

TEST_F(ImageMapUVsLWO2Fixture, CubicPicksThePlaneOfTheLargestNormalAxis) {
    points->points = {Vector3(0, 0, 0), Vector3(0, 1, 0), Vector3(0, 0, 1),   // normal along x
                      Vector3(1, 0, 0), Vector3(0, 0, 1)};                    // with 0: along y
    mode(kProjectionCubic, 0);
    EXPECT_EQ(uvs({0, 1, 2}), (Pairs{{0.5f, 0.5f}, {0.5f, 1.5f}, {1.5f, 0.5f}}));  // (z, y)
    EXPECT_EQ(uvs({0, 3, 4}), (Pairs{{0.5f, 0.5f}, {1.5f, 0.5f}, {0.5f, 1.5f}}));  // (x, z)
    EXPECT_EQ(uvs({0, 1, 7}), (Pairs{{-7, -7}, {-7, -7}, {-7, -7}}));
}

TEST_F(ImageMapUVsLWO2Fixture, CylindricalAndSphericalAnglesAreSeamFixedPerTriangle) {
    points->points = {Vector3(0.5f, 1, 0), Vector3(1, 0.5f, 0)};
    mode(kProjectionCylindrical, 0);  // u from atan2(y, z) + pi/2, v along x
    EXPECT_EQ(uvs({0, 0, 0})[0], std::make_pair(0.5f, 1.0f));
    mode(kProjectionCylindrical, 1);  // u from atan2(z, x) - pi/2, v along y
    EXPECT_EQ(uvs({1, 1, 1})[0], std::make_pair(-0.25f, 1.0f));
    // A corner outside the list counts as angle 0 and coordinate 0.
    EXPECT_EQ(uvs({1, 1, 5})[2], std::make_pair(0.0f, 0.0f));

    // About x the angles are atan2(y, z) + pi/2: 4.5 and -1.0 straddle the seam, so -1.0 is
    // raised by a turn before the division.
    const double a1 = 4.5 - 1.5707963267948966, a2 = -1.0 - 1.5707963267948966;
    points->points = {Vector3(0, float(std::sin(a1)), float(std::cos(a1))),
                      Vector3(0, float(std::sin(a2)), float(std::cos(a2)))};
    mode(kProjectionCylindrical, 0);
    auto seam = uvs({0, 1, 0});
    EXPECT_NEAR(seam[0].first, 4.5 / 6.283185307179586, 1e-6);
    EXPECT_NEAR(seam[1].first, (-1.0 + 6.283185307179586) / 6.283185307179586, 1e-6);
}

TEST(ImageMapUVsLWO2, SeamFix) {
    struct Case {
        double in[3], out[3];
    };
    const double turn = 6.283185307179586;
    const Case cases[] = {
        {{3.0, -3.0, 3.1}, {3.0, -3.0 + turn, 3.1}},
        {{0.1, 0.2, 0.3}, {0.1, 0.2, 0.3}},
        {{3.1, -3.1, 0.0}, {3.1, -3.1 + turn, 0.0}},
        {{-3.0, 3.0, -3.0}, {-3.0 + turn, 3.0, -3.0 + turn}},
        {{-20.0, 0.0, 0.0}, {-20.0 + 4 * turn, 0.0, 0.0}},
    };
    for (const Case& c : cases) {
        double a[3] = {c.in[0], c.in[1], c.in[2]};
        fixAngleSeam(a[0], a[1], a[2]);
        for (int i = 0; i < 3; ++i) EXPECT_DOUBLE_EQ(a[i], c.out[i]) << c.in[0] << " " << c.in[1] << " " << c.in[2];
    }
    double huge[3] = {-1e30, 1e30, 0.0};  // ends, however many turns apart
    fixAngleSeam(huge[0], huge[1], huge[2]);
    EXPECT_GE(huge[0], 1e30);
}

TEST_F(ImageMapUVsLWO2Fixture, UVMapsWithPerPolygonOverrides) {
    points->points.resize(4);
    IMAPSurfaceBlock_LWO2 block;
    block.projection = kProjectionUV;
    block.uvMapName = "uv";
    record.setTextureLayerProjection(0, block);
    EXPECT_EQ(uvs({0, 1, 2}), (Pairs{{0, 0}, {0, 0}, {0, 0}}));  // no such map

    VertexMap_LWO2* map = model.addVertexMap(points, "uv");
    map->values[0] = {0.1f, 0.2f, true};
    map->values[1] = {0.3f, 0.4f, true};
    map->values[2] = {0.5f, 0.6f, true};
    EXPECT_EQ(uvs({0, 1, 2}), (Pairs{{0.1f, 0.2f}, {0.3f, 0.4f}, {0.5f, 0.6f}}));
    EXPECT_EQ(uvs({0, 9, 2}), (Pairs{{0.1f, 0.2f}, {0, 0}, {0.5f, 0.6f}}));
    EXPECT_EQ(uvs({0, 3, 2}), (Pairs{{0, 0}, {0, 0}, {0, 0}}));  // point 3 has no value

    PolygonVertexMap_LWO2* corners = model.addPolygonVertexMap(list, "uv");
    corners->entries = {{1, 2, 0.9f, 0.9f}, {0, 2, 0.7f, 0.8f}, {0, 0, 0.0f, 1.0f}, {0, 2, 5.0f, 5.0f}};
    EXPECT_EQ(uvs({0, 1, 2}, 0), (Pairs{{0.0f, 1.0f}, {0.3f, 0.4f}, {5.0f, 5.0f}}));
    // Each entry replaces the first corner of its point only, so corner 2 keeps the map's value.
    EXPECT_EQ(uvs({2, 1, 2}, 0), (Pairs{{5.0f, 5.0f}, {0.3f, 0.4f}, {0.5f, 0.6f}}));
    EXPECT_EQ(uvs({0, 1, 2}, 1), (Pairs{{0.1f, 0.2f}, {0.3f, 0.4f}, {0.9f, 0.9f}}));
}

TEST_F(ImageMapUVsLWO2Fixture, EditorRuleRotatesPlanarLayersAndCentresCylinders) {
    points->points = {Vector3(1, 0, 0), Vector3(5, 0, 1), Vector3(2, 1, 5)};
    record.setTextureLayerSize(0, Vector3(2, 2, 2));
    mode(kProjectionPlanar, 2);
    const Pairs today = uvs({0, 2, 0});
    setUseTextureLayerRotation(true);
    EXPECT_EQ(uvs({0, 2, 0}), today);  // zero rotation and centre: the same coordinates
    record.setTextureLayerCenter(0, Vector3(1, 0, 0));
    setUseTextureLayerRotation(false);
    const Pairs centredToday = uvs({0, 2, 0});
    setUseTextureLayerRotation(true);
    EXPECT_EQ(uvs({0, 2, 0}), centredToday);

    record.setTextureLayerCenter(0, Vector3(0, 0, 0));
    record.setTextureLayerRotation(0, Vector3(0, 0, 1.5707964f));  // bank a quarter turn
    const Pairs rotated = uvs({0, 0, 0});
    EXPECT_NEAR(rotated[0].first, 0.5f, 1e-6);   // (1, 0, 0) turned to (0, -1, 0)
    EXPECT_NEAR(rotated[0].second, 0.0f, 1e-6);
    setUseTextureLayerRotation(false);
    EXPECT_EQ(uvs({0, 0, 0})[0], std::make_pair(1.0f, 0.5f));  // the simulator ignores it

    // The x cylinder takes its angle about the centre under the editor's rule only.
    record.setTextureLayerRotation(0, Vector3(0, 0, 0));
    record.setTextureLayerCenter(0, Vector3(0, 1, 0));
    mode(kProjectionCylindrical, 0);
    EXPECT_NEAR(uvs({1, 1, 1})[0].first, 0.25f, 1e-6);
    setUseTextureLayerRotation(true);
    EXPECT_NEAR(uvs({1, 1, 1})[0].first, 0.125f, 1e-6);
    setUseTextureLayerRotation(false);
}

TEST(TextureRotationMatrix, PitchTurnsAboutMinusXHeadingAboutY) {
    Matrix4 m;
    makeTextureRotationMatrix(Vector3(0, 1.5707964f, 0), m);
    const Vector3 up = m.transformPoint(Vector3(0, 1, 0));
    EXPECT_NEAR(up.z, -1.0f, 1e-6);
    makeTextureRotationMatrix(Vector3(1.5707964f, 0, 0), m);
    const Vector3 x = m.transformPoint(Vector3(1, 0, 0));
    EXPECT_NEAR(x.z, -1.0f, 1e-6);
}

} // namespace
} // namespace vx3d
