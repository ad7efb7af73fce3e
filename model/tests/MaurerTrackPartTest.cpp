#include <gtest/gtest.h>

#include "model/catalogue/maurer/MaurerTrackType.h"
#include "model/tests/support/FakeSegment.h"
#include "model/tests/support/TrackPartFiles.h"

namespace {

class MaurerTrackPart : public track_parts::DataFolderFixture {
protected:
    MaurerTrackPart() : DataFolderFixture("maurer_track_part") {}

    MaurerSpinningCoasterTrack type;
    SegmentExtrasContext context;
};

// The tie with its support stands on first-variant segments only; variant bits left from
// another style leave the connector bare.
TEST_F(MaurerTrackPart, OnlyTheFirstVariantTakesTheTieSupportPart) {
    // 14 inches wide, 10 deep in the file: 0.3556 m and 0.254 m once loaded.
    write("update16/maurer_spinner/mspintie_support_best.3DS",
          track_parts::threeDSBytes({{"TIE", -7, -2, -1, 7, 0, 1}, {"SUPPORT", -1, -10, -1, 1, -2, 1}}));
    for (int variant = 0; variant < 4; ++variant) {
        VX3DRenderObject* part = type.buildSegmentExtras(FakeSegment(variant, false, false, false), context);
        if (variant != 0) {
            EXPECT_EQ(part, nullptr) << variant;
            continue;
        }
        ASSERT_NE(part, nullptr);
        ASSERT_EQ(part->children.size(), 2u);
        EXPECT_NEAR(part->children[0]->boundingBox[1].x, 7 * 0.0254f, 1e-4f);
        EXPECT_NEAR(part->children[1]->boundingBox[0].y, -10 * 0.0254f, 1e-4f);
        part->release();
    }
}

TEST_F(MaurerTrackPart, AMissingPartGivesNull) {
    EXPECT_EQ(type.buildSegmentExtras(FakeSegment(0, false, false, false), context), nullptr);
}

} // namespace
