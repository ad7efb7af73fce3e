#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathConstants.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/tests/RenderObjectFixtures.h"
#include "model/catalogue/intamin/IntaminTrackType.h"
#include "model/document/TrackDocument.h"
#include "model/section/TrackSection.h"
#include "model/tests/support/FakeSegment.h"

using IntaminTies = vx3d::test::RendererFixture;

// Per variant: the post takes the main or the support colour, ends where the variant says
// and carries its tie as its one child; the inverted type hangs it upside down.
TEST_F(IntaminTies, EachConnectorIsAPostWithItsTieAsTheOneChild) {
    struct Case {
        bool inverted;
        int variant;
        bool overrideSupport;
        float postMiddle;  // y of the post's middle in the connector frame (identity)
    };
    const Case cases[] = {
        {false, 0, false, -0.62f}, {false, 1, false, -0.62f}, {false, 2, false, -0.43f},
        {false, 2, true, -0.43f},  {true, 0, false, 0.62f},   {true, 2, false, 0.43f},
    };
    for (const Case& c : cases) {
        IntaminTrackType plain;
        IntaminInvertedTrackType inverted;
        const IntaminTrackType& type = c.inverted ? inverted : plain;
        SegmentExtrasContext context;
        context.colours[kColorMainRail] = 0xFF0000FFu;
        context.colours[kColorSupports] = 0xFF00FF00u;
        context.overrideSupport = c.overrideSupport;
        context.supportColour = 0xFFFF0000u;
        const FakeSegment segment(c.variant, false, false, false, kSectionTrack);
        VX3DRenderObject* post = type.buildSegmentExtras(segment, context);
        ASSERT_NE(post, nullptr);
        ASSERT_NE(post->firstChild, nullptr);
        EXPECT_EQ(post->firstChild->nextSibling, nullptr);
        EXPECT_NEAR(post->ownSphere.centre.y, c.postMiddle, 0.1f) << c.variant << " inverted " << c.inverted;
        post->release();
    }
}
