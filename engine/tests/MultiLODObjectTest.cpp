/*
 * Checks that an object with several levels of detail draws one level per distance, answers rays
 * through its first level alone and takes at most five levels. Small counting nodes serve as
 * levels, so the test can read which one was drawn and how many references are held on it.
 */
#include <gtest/gtest.h>

#include "engine/math/SphereTree.h"
#include "engine/render/VX3DMultiLODObject.h"

namespace vx3d {
namespace {

// A level that counts its draws and answers every query it is asked.
class CountingLevel : public SphereTree {
public:
    CountingLevel() : SphereTree(kOwnGeometry) {
        ownSphere = BoundingSphere(Vector3(), 1.0f);
        setSphere(ownSphere);
    }
    void draw(const ViewFrustum&) override { ++draws; }
    // The ray itself is ignored and only the mask counts, so setting queryMask to 0 silences a
    // level.
    bool intersectsRay(uint32_t mask, const Vector3&, const Vector3&) override { return (mask & queryMask) != 0; }
    int draws = 0;
};

TEST(MultiLODObject, EachLevelIsDrawnInItsRangeAndOnlyTheFirstAnswersRays) {
    CountingLevel* levels[3] = {new CountingLevel, new CountingLevel, new CountingLevel};
    auto* lod = new VX3DMultiLODObject(levels[0]);
    // The distance itself still belongs to the nearer level: 50 draws level 0 and 50.5 draws level
    // 1.
    lod->addLevel(50.0f, levels[1]);
    lod->addLevel(200.0f, levels[2]);
    ASSERT_EQ(lod->levelCount, 3);
    EXPECT_EQ(levels[1]->refCount, 3) << "the creator, the level list and the tree";

    struct RangeCase {
        float distance;
        int level;
    };
    for (const RangeCase c : {RangeCase{0.0f, 0}, RangeCase{50.0f, 0}, RangeCase{50.5f, 1}, RangeCase{200.0f, 1},
                              RangeCase{201.0f, 2}, RangeCase{1e6f, 2}}) {
        ViewFrustum camera;
        camera.setCameraMatrix(Matrix4::makeTranslation(0.0f, 0.0f, -c.distance), 0);
        // The far plane lies beyond the largest distance tried, 1e6, so the level is not lost to
        // culling.
        camera.setPerspective(1.0f, 1.0f, 0.1f, 2e6f);
        ASSERT_NEAR(camera.cameraPosition.z, c.distance, 1e-3f);
        for (CountingLevel* level : levels) {
            level->draws = 0;
        }
        lod->renderRecursive(camera, true);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(levels[i]->draws, i == c.level ? 1 : 0) << c.distance << " level " << i;
        }
    }

    EXPECT_TRUE(lod->intersectsRay(1, Vector3(0.0f, 0.0f, 5.0f), Vector3(0.0f, 0.0f, -1.0f)));
    levels[0]->queryMask = 0;
    EXPECT_FALSE(lod->intersectsRay(1, Vector3(0.0f, 0.0f, 5.0f), Vector3(0.0f, 0.0f, -1.0f)))
        << "the other levels do not answer";

    for (int i = 0; i < 3; ++i) {
        auto* extra = new CountingLevel;
        lod->addLevel(1000.0f, extra);
        // Three levels exist, so two extras fit. The third keeps only its creator's reference and
        // is freed by the release below.
        EXPECT_EQ(extra->refCount, i < 2 ? 3 : 1) << "a sixth level is refused";
        extra->release();
    }
    EXPECT_EQ(lod->levelCount, 5);
    for (CountingLevel* level : levels) {
        level->release();
    }
    lod->release();
}

} // namespace
} // namespace vx3d
