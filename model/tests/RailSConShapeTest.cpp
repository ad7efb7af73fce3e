/*
 * Checks where rail connectors place their footers and shape points, and how supports react to
 * being moved. The shape tests build a connector through makeConnector, which gives it a frame,
 * and then read back its footers, its points or the lines it draws into a RecordingLineSink.
 * Sideways positions are expected in the frame's across direction, so world points pass through
 * across() before they are compared. The last two tests call moveBy and look at what changes at
 * once, what waits for setFrame and what a container's listener hears.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "model/support/FundamentSCon.h"
#include "model/support/RailSConKinds.h"
#include "model/support/SupportContainer.h"
#include "model/tests/RecordingLineSink.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

// A frame heading along -z at height, rolled about the forward axis. Its across direction
// (+x of the side frame) is world -x.
Matrix4 levelFrame(float height, float roll) {
    // The roll turns the frame in place and leaves its origin at (0, height, 0), which is why the
    // rail node is expected there for rolled cases too.
    Matrix4 frame = Matrix4::makeTranslation(0.0f, height, 0.0f);
    frame.rotateZ(roll);
    return frame;
}

// Flips world x into the across direction: a footer at world x = 1.5 lies at -1.5.
float across(const Vector3& p) { return -p.x; }

// Takes ownership of the raw pointer that createRailSCon returns. The type must be one the factory
// knows, because it returns null for others and the result is used at once. mirrored is set before
// setFrame so that the placement done for the frame already sees it. With null as the second
// argument, the footers come out at height 0.
std::unique_ptr<RailSCon> makeConnector(int type, bool mirrored, const Matrix4& frame) {
    std::unique_ptr<RailSCon> connector(createRailSCon(type, 0.5f));
    connector->mirrored = mirrored;
    connector->setFrame(frame, nullptr);
    return connector;
}

} // namespace

TEST(RailSConShape, FootersStandWhereEachKindPutsThem) {
    // At 10 m this is 0.7 + 5 * 0.4966 = 3.183, so the outer Sup90 footer is expected at 0.8 +
    // 3.183 = 3.983 from the middle. The reach depends on height, so the value only fits the 10 m
    // rows.
    const float bracketReach = 0.7f + 5.0f * std::exp(-7.0f / 10.0f);
    const float arcSpread = 1.7f + 1.0f + 7.0f * std::exp(-1.0f);  // at 18 m: 5.275
    struct Case {
        int type;
        float height;
        float roll;
        bool mirrored;
        int footerCount;
        float firstAcross;
        float secondAcross;
    };
    // The sign of the last two columns is the side the support stands on. For Sup90 and Double it
    // follows the roll, and mirrored swaps it: Sup90 stands on the negative side at roll 0, on the
    // positive side at roll -0.1, and on the negative side again when that is mirrored.
    const Case cases[] = {
        {kRailSConNormal, 10.0f, 0.0f, false, 0, 0.0f, 0.0f},
        {kRailSConSingle, 10.0f, 0.0f, false, 1, 0.0f, 0.0f},
        {kRailSConStruct, 10.0f, 0.0f, false, 2, -1.5f, 1.5f},
        {kRailSConArc, 18.0f, 0.0f, false, 2, -arcSpread, arcSpread},
        {kRailSConSup90, 10.0f, 0.0f, false, 2, -0.8f, -(0.8f + bracketReach)},
        {kRailSConSup90, 10.0f, -0.1f, false, 2, 0.8f, 0.8f + bracketReach},
        {kRailSConSup90, 10.0f, -0.1f, true, 2, -0.8f, -(0.8f + bracketReach)},
        {kRailSConSup180, 10.0f, 0.0f, false, 2, -1.7f, -(2.5f + bracketReach)},
        {kRailSConSup180, 10.0f, 0.0f, true, 2, 1.7f, 2.5f + bracketReach},
        {kRailSConDouble, 10.0f, 0.0f, false, 2, 0.0f, bracketReach},  // roll 0: positive side
        {kRailSConDouble, 10.0f, 0.1f, false, 2, 0.0f, -bracketReach},
        {kRailSConDouble, 10.0f, 0.1f, true, 2, 0.0f, bracketReach},
        {kRailSConSup90, 0.0f, 0.0f, false, 2, -0.8f, -1.5f},  // no height: no exponential term
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " roll " << c.roll << " mirrored " << c.mirrored);
        const auto connector = makeConnector(c.type, c.mirrored, levelFrame(c.height, c.roll));
        EXPECT_EQ(connector->getType(), c.type);
        EXPECT_EQ(connector->railNode.position, Vector3(0.0f, c.height, 0.0f));
        // A wrong count ends the test here, before the loop asks for footers that do not exist.
        ASSERT_EQ(connector->getFooterCount(), c.footerCount);
        // Rows with fewer than two footers leave the rest at 0, and the loop never reads those
        // entries.
        const float expected[2] = {c.firstAcross, c.secondAcross};
        for (int i = 0; i < c.footerCount; ++i) {
            const FundamentSNode& footer = connector->getFooter(i);
            EXPECT_NEAR(across(footer.position), expected[i], 1e-4f) << "footer " << i;
            EXPECT_NEAR(footer.position.z, 0.0f, 1e-4f);
            EXPECT_EQ(footer.position.y, 0.0f);
            // A quarter turn, expected for each footer whatever the roll or the mirroring.
            EXPECT_NEAR(footer.yaw, 1.5707963f, 1e-5f);
            EXPECT_EQ(footer.nodeKind, 1);
        }
        // Built-in footers carry no tubes: only the rail node is addressable.
        ASSERT_EQ(connector->nodes.size(), 1u);
        EXPECT_EQ(connector->nodes[0], &connector->railNode);
    }
}

TEST(RailSConShape, ArcShouldersSitBesideTheBaseRaisedBy0_7) {
    const auto connector = makeConnector(kRailSConArc, false, levelFrame(18.0f, 0.0f));
    const auto& points = connector->getShapePoints();
    ASSERT_EQ(points.size(), 3u);
    EXPECT_NEAR(across(points[0]), -1.7f, 1e-5f);
    EXPECT_NEAR(points[1].y, 18.7f, 1e-5f);
    EXPECT_NEAR(across(points[2]), 1.7f, 1e-5f);
    RecordingLineSink sink;
    connector->drawLines(sink);
    // Five lines must exist before the last one is read; that one has to end exactly on the rail
    // node.
    ASSERT_EQ(sink.lines.size(), 5u);
    EXPECT_EQ(sink.lines[4].to, connector->railNode.position);
    EXPECT_NEAR(sink.lines[0].color.green, 0.4f, 1e-6f);
}

TEST(RailSConShape, BoxOnALoopDropsItsLowerCornersToTheGround) {
    Matrix4 frame = Matrix4::makeTranslation(0.0f, 10.0f, 0.0f);
    frame.rotateX(1.0471976f);  // climbing at 60 degrees
    const auto connector = makeConnector(kRailSConBoxTube, false, frame);
    const auto& points = connector->getShapePoints();
    ASSERT_EQ(points.size(), 8u);
    const Vector3 frameUp = frame.transformVector(Vector3(0.0f, 1.0f, 0.0f));
    // At a height of 10 this is 1.0. With the frame pitched by 60 degrees its up vector has y =
    // 0.5 and a z part of size 0.866, so each lower corner is shifted by 0.866 in z from its upper
    // one, while its y is exactly 0.
    const float q = 0.1f * 10.0f;
    for (int i = 0; i < 4; ++i) {
        const Vector3& upper = points[static_cast<size_t>(i)];
        const Vector3& lower = points[static_cast<size_t>(4 + i)];
        EXPECT_NEAR(lower.x, upper.x + q * frameUp.x, 1e-5f) << i;
        EXPECT_NEAR(lower.z, upper.z + q * frameUp.z, 1e-5f) << i;
        EXPECT_EQ(lower.y, 0.0f) << i;
    }
    // The footer stands midway between two of the lower corners, points 5 and 7, and so follows
    // their shift.
    const FundamentSNode& footer = connector->getFooter(0);
    EXPECT_NEAR(footer.position.x, (points[5].x + points[7].x) / 2.0f, 1e-5f);
    EXPECT_NEAR(footer.position.z, (points[5].z + points[7].z) / 2.0f, 1e-5f);
    RecordingLineSink sink;
    connector->drawLines(sink);
    // One line for each of the twelve edges of a box with eight corners.
    EXPECT_EQ(sink.lines.size(), 12u);
}

TEST(RailSConShape, UnknownTypesMakeNoConnectorAndPositionsAreClamped) {
    for (int type : {1, 9, -1, 1000}) {
        EXPECT_EQ(createRailSCon(type, 0.5f), nullptr) << type;
    }
    struct Case {
        float given;
        float kept;
    };
    // NaN needs its own case because each comparison with it is false, so a clamp built on plain
    // comparisons can let it through; here it has to become 0.
    for (const Case c : {Case{1.3f, 1.0f}, Case{-0.2f, 0.0f}, Case{0.25f, 0.25f}, Case{std::nanf(""), 0.0f}}) {
        std::unique_ptr<RailSCon> connector(createRailSCon(kRailSConSingle, c.given));
        EXPECT_EQ(connector->relativePosition, c.kept) << c.given;
    }
}

TEST(RailSConShape, MovedFooterKeepsItsNodeUntilTheNextSetFrame) {
    // The given y of 7 does not reach the node, which starts at 0. The size and the yaw each
    // follow a bool: with false the node gets 1.2 and 0, with true, as in the second footer below,
    // it gets the values passed in.
    FundamentSCon footer(0, Vector3(2.0f, 7.0f, 3.0f), false, 0.0f, false, 0.0f, 5);
    EXPECT_EQ(footer.node.position, Vector3(2.0f, 0.0f, 3.0f));  // on flat ground until fitted
    EXPECT_EQ(footer.node.footerSize, 1.2f);
    EXPECT_EQ(footer.node.yaw, 0.0f);
    EXPECT_EQ(footer.flags, 5);
    // Only the frame moves here: frame[12], its x translation, goes from 2 to 3 while the node
    // stays at 2 until setFrame places it again.
    footer.moveBy(Vector3(1.0f, 0.0f, 0.0f), 0, 0.0f, 0.0f);
    EXPECT_EQ(footer.frame[12], 3.0f);
    EXPECT_EQ(footer.node.position.x, 2.0f);
    footer.setFrame(footer.frame, nullptr);
    EXPECT_EQ(footer.node.position, Vector3(3.0f, 0.0f, 3.0f));
    EXPECT_STREQ(footer.getClassName(), "FundamentSCon");

    FundamentSCon sized(1, Vector3(), true, 2.5f, true, 0.3f, 0);
    EXPECT_EQ(sized.node.footerSize, 2.5f);
    EXPECT_EQ(sized.node.yaw, 0.3f);
}

TEST(RailSConShape, DraggingOneRailConnectorTellsTheSegmentButAGroupMoveDoesNot) {
    struct Counter : SupportListener {
        void supportChanged(Support* support, int flag) override {
            ++calls;
            lastSupport = support;
            lastFlag = flag;
        }
        int calls = 0;
        Support* lastSupport = nullptr;
        // Starts at a value other than the expected 0, so a flag of 0 must come from a real call.
        int lastFlag = -1;
    };
    SupportContainer container;
    Counter segment;
    container.addListener(&segment);
    RailSCon* connector = createRailSCon(kRailSConNormal, 0.5f);
    container.add(connector);
    connector->moveBy(Vector3(0.0f, 0.0f, 2.0f), -1, 0.0f, 0.0f);
    // The listener was registered before the connector was added, so this also shows that adding
    // it reports nothing.
    EXPECT_EQ(segment.calls, 0);
    EXPECT_EQ(connector->moveDelta, Vector3(0.0f, 0.0f, 2.0f));
    // With 0 instead of -1 as the second argument the move is reported, and the listener gets that
    // 0 as its flag.
    connector->moveBy(Vector3(1.0f, 0.0f, 0.0f), 0, 0.0f, 0.0f);
    EXPECT_EQ(segment.calls, 1);
    EXPECT_EQ(segment.lastSupport, connector);
    EXPECT_EQ(segment.lastFlag, 0);
}
