/*
 * Runs track sections through what they do to gears, segments and train counts, and through how
 * they find their place on a track. The first tests need no document and pass null for it, setting
 * flags or distances by hand. The later ones build a TrackDocument, because the lift's answer, the
 * middle position and the merging of lift segments depend on its spline and simulation.
 */
#include <gtest/gtest.h>

#include <memory>

#include "model/catalogue/DebugLines.h"
#include "model/document/TrackDocument.h"
#include "model/section/BrakeSection.h"
#include "model/section/LiftSection.h"
#include "model/section/SectionFactory.h"
#include "model/section/TrackSection.h"
#include "model/track/TrackSegment.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"

using vx3d::Vector3;

namespace {

// A gear that draws nothing, enough for updateTrain() to leave its result in contactKind.
class TestGear : public Gear {
public:
    void drawDebug(DebugLines&) const override {}
};

} // namespace

TEST(TrackSection, SegmentFlagsLockOrUnlockTheSeatsOfEachGearUnlockWinning) {
    struct SeatCase { int32_t flags; bool locksApply; int contact; };
    // The row with both flags settles the precedence, unlock over lock. In the fourth row the
    // segment asks for a lock but the train's seatLocksApply is false, so the result is 0, as with
    // no flag.
    const SeatCase cases[] = {{kSegmentLockSeats, true, Gear::kContactLockSeats},
                              {kSegmentUnlockSeats, true, Gear::kContactUnlockSeats},
                              {kSegmentLockSeats | kSegmentUnlockSeats, true, Gear::kContactUnlockSeats},
                              {kSegmentLockSeats, false, 0},
                              {0, true, 0}};
    TrackSection section(nullptr);
    for (const auto& c : cases) {
        // Segment, train and gear are new for each row, so a contactKind from the row before
        // cannot pass for this one's result.
        TrackSegment segment(nullptr);
        segment.flags = c.flags;
        Train train;
        train.seatLocksApply = c.locksApply;
        TestGear gear;
        section.updateTrain(&gear, &train, 0.5f, &segment);
        EXPECT_EQ(gear.contactKind, c.contact) << c.flags << " " << c.locksApply;
    }
}

TEST(TrackSection, TrainCountsNeverGoBelowZero) {
    TrackSection section(nullptr);
    section.removeTrain(false);
    EXPECT_EQ(section.trainCount, 0);
    section.addTrain(false);
    section.onTrainEnter(nullptr);
    EXPECT_EQ(section.trainCount, 2);
    EXPECT_TRUE(section.wasEntered());
    // Three removals from a count of 2 give 1, 0 and 0 again; the flag passed makes no difference
    // to the lower bound.
    section.removeTrain(true);
    section.removeTrain(true);
    section.removeTrain(true);
    EXPECT_EQ(section.trainCount, 0);
}

TEST(TrackSection, KindsSetOnlyTheirOwnSegmentBits) {
    struct FlagCase { int kind; int32_t before; int32_t after; const char* name; };
    // Lift and brake add 0x30 to what is there: 0x10001 becomes 0x10031 and 0x8C becomes 0xBC. The
    // other kinds leave the flags as they were, and kind 7 yields a section named "track".
    const FlagCase cases[] = {{kSectionLift, 0x10001, 0x10031, "lift"},
                              {kSectionBrake, 0x8C, 0xBC, "brake"},
                              {kSectionStation, 0x8C, 0x8C, "station"},
                              {kSectionTransport, 0x01, 0x01, "transport"},
                              {kSectionTrack, 0x01, 0x01, "track"},
                              {7, 0x02, 0x02, "track"}};
    for (const auto& c : cases) {
        std::unique_ptr<TrackSection> section = createSection(c.kind, nullptr);
        TrackSegment segment(nullptr);
        segment.flags = c.before;
        section->applySegmentFlags(segment);
        EXPECT_EQ(segment.flags, c.after) << c.kind;
        EXPECT_EQ(section->name, c.name) << c.kind;
        // The copy is compared with the section's own kind, not with c.kind, so the row with 7
        // holds whatever kind that section reports.
        EXPECT_EQ(section->clone()->getKind(), section->getKind()) << c.kind;
    }
}

TEST(TrackSection, ABrakeIsABlockSectionOnlyWhenMarkedAndItsCopyKeepsTheMark) {
    BrakeSection brake(nullptr);
    EXPECT_TRUE(brake.isBlockSection());  // a new brake is a block brake
    brake.blockSection = false;
    EXPECT_FALSE(brake.isBlockSection());
    // This is the telling copy: a new brake starts marked, so a clone() that dropped the field
    // would answer true here.
    EXPECT_FALSE(brake.clone()->isBlockSection());
    brake.blockSection = true;
    EXPECT_TRUE(brake.isBlockSection());
    EXPECT_TRUE(brake.clone()->isBlockSection());
}

TEST(TrackSection, ALiftIsACircuitLiftUnlessTheTrackIsAShuttle) {
    TrackDocument document;
    LiftSection lift(&document);
    EXPECT_TRUE(lift.isCircuitLift());
    // The same lift object changes its answer after this call, so the result must follow the
    // document's current mode and not one fixed at construction.
    document.spline().setShuttleMode(1);
    EXPECT_FALSE(lift.isCircuitLift());
}

TEST(TrackSection, ASectionSpanningTheCircuitStartHasItsMiddleOnTheCircuit) {
    TrackSection section(nullptr);
    section.start = 90.0f;
    section.end = 10.0f;
    section.length = 30.0f;  // 90..100 and 0..10 of a 100 m circuit
    // The middle is start plus half the length: 90 + 15 = 105, which a closed circuit wraps to 5
    // and an open track leaves alone. Averaging start and end would give 50, on the wrong side of
    // the circuit.
    EXPECT_FLOAT_EQ(section.getMiddleDistance(true, 100.0f), 5.0f);
    EXPECT_FLOAT_EQ(section.getMiddleDistance(false, 100.0f), 105.0f);

    // Attached to a running circuit, the middle position is taken there.
    TrackDocument document;
    document.addVertex(Vector3(0.0f, 1.0f, -10.0f), kSectionTrack, false);
    // The document, closed state and track length have to be in place before attachSimulation(),
    // which works out middlePosition from them.
    document.trains().simulation().document = &document;
    document.trains().simulation().closedCircuit = 1;
    document.trains().simulation().trackLength = document.spline().getTrackLength();
    const float length = document.spline().getTrackLength();
    section.start = length - 2.0f;
    section.length = 6.0f;  // middle 1 m past the start
    // Start plus half of 6 is length + 1, which wraps to 1. The track runs towards negative z,
    // hence a middle near z = -1.
    section.attachSimulation(&document.trains().simulation());
    EXPECT_EQ(section.attached, 1);
    EXPECT_NEAR(section.middlePosition.z, -1.0f, 0.05f);
    section.detachSimulation();
    EXPECT_EQ(section.simulation, nullptr);
    // Takes back the pointer set above, so the simulation no longer refers to the document when
    // that is destroyed at the end of the test.
    document.trains().simulation().document = nullptr;
}

TEST(TrackSection, ARunOfLiftSegmentsSharesTheSectionOfItsLastSegment) {
    TrackDocument document;
    const int kinds[] = {kSectionStation, kSectionLift, kSectionLift, kSectionLift, kSectionTrack};
    float z = 0.0f;
    for (const int kind : kinds) {
        // Each vertex adds a segment of its kind, so segment indices match the array: 0 is the
        // station, 1 to 3 the lift, 4 plain track.
        z -= 10.0f;
        ASSERT_TRUE(document.addVertex(Vector3(0.0f, 1.0f, z), kind, false));
    }
    // Five segments give three sections, as the three lift segments count once; the lift is
    // therefore section 1.
    ASSERT_EQ(document.trains().simulation().getSectionCount(), 3);
    TrackSection* lift = document.spline().getSegment(3)->getSection();
    EXPECT_EQ(document.trains().simulation().getSection(1), lift);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(document.spline().getSegment(i)->effectiveSection, lift) << i;
    }
    // The shared section covers the whole run, from the start of segment 1 to the end of segment
    // 3, although it belongs to the last segment.
    EXPECT_FLOAT_EQ(lift->start, document.spline().getSegment(1)->startDistance);
    EXPECT_FLOAT_EQ(lift->end, document.spline().getSegment(3)->endDistance);
}
