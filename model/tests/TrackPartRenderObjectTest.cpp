#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "model/catalogue/geometry/TrackPartRenderObject.h"
#include "model/document/TrackDocument.h"
#include "model/tests/support/TrackPartFiles.h"

namespace {

using track_parts::PartBox;
using vx3d::Matrix4;

// A tie 10 units wide on a support 10 units high, in the file's own units.
const std::vector<PartBox> kPart = {{"TIE", -5, -1, -1, 5, 0, 1}, {"SUPPORT", -1, -11, -1, 1, -1, 1}};

class TrackPartRenderObject : public track_parts::DataFolderFixture {
protected:
    TrackPartRenderObject() : DataFolderFixture("track_part_render_object") {}

    uint32_t colours[9] = {0xFF000001u, 0xFF000002u, 0xFF000030u, 0xFF000090u, 0xFF000005u,
                           0xFF000006u, 0xFF000007u, 0xFF000008u, 0xFF000009u};
};

// Model lengths are read in inch units: 3DS parts come out in metres, LightWave parts are
// metres already. The frame places the part after the scaling.
TEST_F(TrackPartRenderObject, ThreeDSPartsAreScaledFromInchesAndLightWavePartsAreNot) {
    write("parts/part.3DS", track_parts::threeDSBytes(kPart));
    write("parts/part.lwo", track_parts::lwoBytes(kPart));
    struct Case {
        const char* path;
        float scale;
    };
    for (const Case& c : {Case{"parts/part.3DS", 0.0254f}, Case{"parts/part.lwo", 1.0f}}) {
        VX3DRenderObject* part =
            createTrackPartRenderObject(c.path, Matrix4::makeTranslation(0.0f, 20.0f, 3.0f), colours, false, 0);
        ASSERT_NE(part, nullptr) << c.path;
        EXPECT_EQ(part->refCount, 1);
        vx3d::Vector3 low(1e9f, 1e9f, 1e9f), high(-1e9f, -1e9f, -1e9f);
        ASSERT_EQ(part->children.size(), 2u) << c.path;  // one per mesh
        for (const VX3DRenderObject* child : part->children) {
            low.set(std::min(low.x, child->boundingBox[0].x), std::min(low.y, child->boundingBox[0].y),
                    std::min(low.z, child->boundingBox[0].z));
            high.set(std::max(high.x, child->boundingBox[1].x), std::max(high.y, child->boundingBox[1].y),
                     std::max(high.z, child->boundingBox[1].z));
        }
        EXPECT_NEAR(low.x, -5.0f * c.scale, 1e-3f) << c.path;
        EXPECT_NEAR(high.x, 5.0f * c.scale, 1e-3f) << c.path;
        EXPECT_NEAR(low.y, 20.0f - 11.0f * c.scale, 1e-3f) << c.path;
        EXPECT_NEAR(high.y, 20.0f, 1e-3f) << c.path;
        EXPECT_NEAR(low.z, 3.0f - c.scale, 1e-3f) << c.path;
        part->release();
    }
}

TEST_F(TrackPartRenderObject, TieAndSupportTakeTheSchemeColoursAndTheSupportTheOverride) {
    write("part.lwo", track_parts::lwoBytes(kPart));
    const int tie = track_parts::shinyRed(colours[kColorCrossTies]);
    const int support = track_parts::shinyRed(colours[kColorSupports]);
    const int override = track_parts::shinyRed(0xFF0000C0u);
    struct Case {
        bool overrideSupport;
        std::vector<int> reds;
    };
    for (const Case& c : {Case{false, {tie, support}}, Case{true, {tie, override}}}) {
        VX3DRenderObject* part = createTrackPartRenderObject("part.lwo", Matrix4(), colours, c.overrideSupport,
                                                             0xFF0000C0u);
        ASSERT_NE(part, nullptr);
        std::vector<int> reds = track_parts::diffuseReds(*part);
        std::sort(reds.begin(), reds.end());
        std::vector<int> expected = c.reds;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(reds, expected) << "override " << c.overrideSupport;
        part->release();
    }
}

// Every rail connector places the same few parts: each file is read once per colour set and
// every connector's object is built from that through its own frame.
TEST_F(TrackPartRenderObject, APartIsReadOncePerColoursAndPlacedByEachFrame) {
    write("part.lwo", track_parts::lwoBytes(kPart));
    VX3DRenderObject* first = createTrackPartRenderObject("part.lwo", Matrix4(), colours, false, 0);
    ASSERT_NE(first, nullptr);
    // The file is gone: the next connectors of the same colours still get the part.
    std::filesystem::remove(folder.path / "part.lwo");
    for (float x : {10.0f, -40.0f}) {
        VX3DRenderObject* placed =
            createTrackPartRenderObject("part.lwo", Matrix4::makeTranslation(x, 0.0f, 0.0f), colours, false, 0);
        ASSERT_NE(placed, nullptr) << x;
        ASSERT_EQ(placed->children.size(), first->children.size());
        for (size_t i = 0; i < placed->children.size(); ++i) {
            EXPECT_NEAR(placed->children[i]->boundingBox[0].x, first->children[i]->boundingBox[0].x + x, 1e-4f);
            EXPECT_NEAR(placed->children[i]->boundingBox[1].y, first->children[i]->boundingBox[1].y, 1e-4f);
        }
        EXPECT_EQ(track_parts::diffuseReds(*placed), track_parts::diffuseReds(*first));
        placed->release();
    }
    // Other colours are another part: that one is read, and the file is missing now.
    EXPECT_EQ(createTrackPartRenderObject("part.lwo", Matrix4(), colours, true, 0xFF0000C0u), nullptr);
    first->release();
}

// A part that is not there is simply not drawn: null, and the log says nothing of it. A file
// that is not a model gives null too (what its reader logs is the reader's).
TEST_F(TrackPartRenderObject, AFileThatDoesNotLoadGivesNullWithoutAMessageOfItsOwn) {
    const bool logging = vx3d::isLogEnabled();
    vx3d::setLogEnabled(true);
    for (const char* path : {"missing.lwo", "missing.3DS", "update17/none/none.lwo"}) {
        const std::string before = vx3d::getCollectedLogText();
        EXPECT_EQ(createTrackPartRenderObject(path, Matrix4(), colours, true, 0), nullptr) << path;
        EXPECT_EQ(vx3d::getCollectedLogText(), before) << path;
    }
    vx3d::setLogEnabled(logging);
    write("broken.lwo", "not a model");
    write("broken.3DS", "not a model");
    for (const char* path : {"broken.lwo", "broken.3DS"}) {
        EXPECT_EQ(createTrackPartRenderObject(path, Matrix4(), colours, false, 0), nullptr) << path;
    }
}

} // namespace
