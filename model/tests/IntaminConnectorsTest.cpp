#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <tuple>

#include "engine/math/Matrix4.h"
#include "engine/render/VX3DRenderObject.h"
#include "model/catalogue/intamin/IntaminConnectors.h"
#include "model/tests/support/KeptRenderObject.h"

// The two connector pieces are checked through the vertices their render objects keep: every
// face's four corners with an outward unit normal, and the box they span.
namespace {

using vx3d::Matrix4;
using vx3d::Vector3;

class IntaminConnectors : public KeptRenderObjectFixture {
protected:
    using Key = std::tuple<long, long, long>;
    static Key rounded(const Vector3& v) {
        return {std::lround(v.x * 1000), std::lround(v.y * 1000), std::lround(v.z * 1000)};
    }
    // How many vertex records carry each normal (rounded to 1/1000).
    static std::map<Key, int> normalsOf(const VX3DRenderObject& object) {
        std::map<Key, int> normals;
        for (const auto& record : object.vertexRecords) {
            EXPECT_NEAR(record.normal.length(), 1.0, 1e-5);
            ++normals[rounded(record.normal)];
        }
        return normals;
    }
    static int triangleCount(const VX3DRenderObject& object) {
        size_t indices = 0;
        for (const auto& list : object.levels[0]) {
            indices += list->indices.size();
            for (const auto& strip : list->strips) {
                indices += static_cast<size_t>(strip.count - 2) * 3;
            }
        }
        return static_cast<int>(indices / 3);
    }
};

TEST_F(IntaminConnectors, TheThreeTubeBarHasFourLongFacesAndOpenEnds) {
    VX3DRenderObject* bar = buildIntaminThreeTubeConnector(0xFF8000, Matrix4::makeTranslation(0.0f, 0.0f, 5.0f));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->refCount, 1);
    EXPECT_EQ(triangleCount(*bar), 8);
    const std::map<Key, int> expected{{{0, 1000, 0}, 4}, {{0, -1000, 0}, 4}, {{0, 0, 1000}, 4}, {{0, 0, -1000}, 4}};
    EXPECT_EQ(normalsOf(*bar), expected);
    EXPECT_EQ(rounded(bar->boundingBox[0]), (Key{-420, -30, 4860}));
    EXPECT_EQ(rounded(bar->boundingBox[1]), (Key{420, 30, 5140}));
    bar->release();
}

TEST_F(IntaminConnectors, TheTwoTubeBlockIsClosedWithSlantedEndsFacingOutAndDown) {
    VX3DRenderObject* block = buildIntaminTwoTubeConnector(0x2040FF, Matrix4());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(triangleCount(*block), 12);
    // The ends run from x = 0.32 at the bottom to 0.4 at the top, 0.22 m apart: their outward
    // normals lean down by atan(0.08 / 0.22).
    const float nx = 0.22f / std::sqrt(0.22f * 0.22f + 0.08f * 0.08f);
    const float ny = -0.08f / std::sqrt(0.22f * 0.22f + 0.08f * 0.08f);
    const std::map<Key, int> expected{{{0, 1000, 0}, 4},
                                      {{0, -1000, 0}, 4},
                                      {{0, 0, 1000}, 4},
                                      {{0, 0, -1000}, 4},
                                      {rounded(Vector3(nx, ny, 0.0f)), 4},
                                      {rounded(Vector3(-nx, ny, 0.0f)), 4}};
    EXPECT_EQ(normalsOf(*block), expected);
    EXPECT_EQ(rounded(block->boundingBox[0]), (Key{-400, -280, -100}));
    EXPECT_EQ(rounded(block->boundingBox[1]), (Key{400, -60, 100}));
    block->release();
}

} // namespace
