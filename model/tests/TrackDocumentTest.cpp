/*
 * Exercises TrackDocument as a whole: the state of a new track, style and train changes, lookup by
 * distance, adding vertices and tubes, the lock, update notices and loading. Most tests drive a
 * single document through its parts (spline, trains, supports, properties) and check that the
 * parts stay in step. The loading tests put a small reader function into the global
 * trackFileFormat() through InstalledReader; the memory file they pass is empty and the readers
 * ignore it. That global is shared by the whole program, and one test here needs it to be without
 * a reader.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <string>

#include "engine/files/MemoryFile.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/document/UpdateBatch.h"
#include "model/tests/support/RecordingObserver.h"
#include "model/document/TrackFileFormat.h"
#include "model/section/TrackSection.h"
#include "model/support/FreeSCon.h"
#include "model/support/STube.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"
#include "model/train/Train.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

constexpr int kWoodenStyleA = 9;
constexpr int kWoodenStyleB = 10;

// Installs a track file reader for one test and removes it afterwards.
class InstalledReader {
public:
    // Sets the reader for the whole program, not for one document, so the object must outlive the
    // load calls that need it.
    explicit InstalledReader(int (*reader)(TrackDocument&, vx3d::File&, std::string&)) {
        trackFileFormat().readTrack = reader;
    }
    // Runs when an ASSERT leaves the test early, too. It puts back null and not an earlier reader,
    // so two of these must not be nested.
    ~InstalledReader() { trackFileFormat().readTrack = nullptr; }
};

// A straight track along -z: vertices every 10 m.
void addStraightVertices(TrackDocument& document, int count) {
    // Counting starts at 1 because a new document already has a vertex at z = 0: a count of 2
    // gives vertices at 0, -10 and -20 and two segments. A failed ASSERT leaves this helper but
    // not the calling test.
    for (int i = 1; i <= count; ++i) {
        ASSERT_TRUE(document.addVertex(Vector3(0.0f, 1.0f, -10.0f * static_cast<float>(i)), kSectionTrack, false));
    }
}

} // namespace

TEST(TrackDocument, NewTrackHasOneVertexStyleZeroOneTrainTheNewVersionAndNoLock) {
    TrackDocument document;
    ASSERT_EQ(document.spline().getVertexCount(), 1);
    EXPECT_EQ(document.spline().getVertex(0)->getPosition(), Vector3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(document.spline().getVertex(0)->isFirst());
    EXPECT_EQ(document.spline().getSegmentCount(), 0);
    EXPECT_EQ(document.getStyle()->getStyleId(), 0);
    ASSERT_EQ(document.trains().getTrainCount(), 1);
    EXPECT_EQ(document.trains().getCarsPerTrain(), document.getStyle()->getDefaultCarCount());
    EXPECT_EQ(document.trains().getImprovedFriction(), 1);
    // Built with the improved friction: speed losses act on the leading gear only.
    ASSERT_GT(document.trains().getTrain(0)->getGearCount(), 1);
    EXPECT_EQ(document.trains().getTrain(0)->getGear(1)->frictionC1, 0.0f);
    EXPECT_EQ(document.properties().getFileVersion(), 0x01060000u);
    EXPECT_FALSE(document.properties().isLocked());
    EXPECT_EQ(document.properties().getColor(kColorMainRail), kStyleColor);
    EXPECT_EQ(document.properties().getColor(kColorCars), 0xFF0000FFu);
    // Without a segment there is no frame, not even at distance 0. Both output pointers may be
    // null.
    EXPECT_FALSE(document.spline().getFrameAtDistance(0.0f, nullptr, nullptr));
    EXPECT_EQ(document.spline().getTrackLength(), 0.0f);
}

TEST(TrackDocument, OnlyASteelToWoodenStyleChangeTurnsTheTrackColoursBrown) {
    TrackDocument document;
    // An odd value for the cars shows whether the style change reaches beyond the rail to supports
    // colours.
    document.properties().setColor(kColorCars, 0x12345678u);
    document.setStyle(kWoodenStyleA, 1);
    // Relies on the colour constants from kColorMainRail to kColorSupports being consecutive.
    for (int i = kColorMainRail; i <= kColorSupports; ++i) {
        EXPECT_EQ(document.properties().getColor(i), kWoodenTrackColor) << i;
    }
    EXPECT_EQ(document.properties().getColor(kColorCars), 0x12345678u);

    document.properties().setColor(kColorMainRail, 0xFF00FF00u);
    document.setStyle(kWoodenStyleB, 1);  // wooden to wooden
    EXPECT_EQ(document.properties().getColor(kColorMainRail), 0xFF00FF00u);
    // Going back to steel does not restore the style colour; the value set by hand stays.
    document.setStyle(0, 1);  // wooden to steel
    EXPECT_EQ(document.properties().getColor(kColorMainRail), 0xFF00FF00u);
}

TEST(TrackDocument, SetStyleBuildsTheTrainsWithTheRequestedFriction) {
    TrackDocument document;
    // Style 0 is the one the document already has, so this also shows that the trains are rebuilt
    // when the style number does not change.
    document.setStyle(0, 0);
    EXPECT_EQ(document.trains().getImprovedFriction(), 0);
    document.setStyle(0, 1);
    EXPECT_EQ(document.trains().getImprovedFriction(), 1);
}

TEST(TrackDocument, RebuildTrainsKeepsTheTrainsUnlessForcedOrChanged) {
    TrackDocument document;
    const int cars = document.trains().getCarsPerTrain();
    document.rebuildTrains(2, cars, true);
    Train* first = document.trains().getTrain(0);
    Train* second = document.trains().getTrain(1);

    // Same counts and no force: the equal pointers prove that the trains were kept, not replaced
    // by equal ones.
    document.rebuildTrains(2, cars, false);
    EXPECT_EQ(document.trains().getTrain(0), first);
    EXPECT_EQ(document.trains().getTrain(1), second);

    // A different car count rebuilds without force. The pointers taken above are not used after
    // this.
    document.rebuildTrains(2, cars + 1, false);
    EXPECT_EQ(document.trains().getCarsPerTrain(), cars + 1);
    EXPECT_EQ(document.trains().getTrainCount(), 2);

    // The number of trains is limited to 32, and the simulation's own count must follow the
    // limited value, not the 100 asked for.
    document.rebuildTrains(100, cars, true);
    EXPECT_EQ(document.trains().getTrainCount(), 32);
    EXPECT_EQ(document.trains().simulation().trainCount, 32);
}

TEST(TrackDocument, FrameAtASegmentsEndDistanceComesFromThatSegment) {
    TrackDocument document;
    addStraightVertices(document, 2);
    ASSERT_EQ(document.spline().getSegmentCount(), 2);
    TrackSegment* first = document.spline().getSegment(0);
    TrackSegment* second = document.spline().getSegment(1);
    EXPECT_NEAR(first->endDistance, 10.0f, 0.05f);
    EXPECT_EQ(second->startDistance, first->endDistance);

    // Distances that do not match the geometry show which segment answered: segment 0 at
    // 5 m lies mid-segment, segment 1 at 0 m lies at the joint 10 m away.
    first->endDistance = 5.0f;
    second->startDistance = 5.0f;
    Matrix4 frame;
    Vector3 position;
    // 5 m is both the end of segment 0 and the start of segment 1. The answer z = -5 comes from
    // segment 0, so a segment's end distance belongs to it.
    ASSERT_TRUE(document.spline().getFrameAtDistance(5.0f, &frame, &position));
    EXPECT_NEAR(position.z, -5.0f, 0.05f);
    // Elements 12 to 14 of the frame hold the translation, which must equal the position handed
    // out separately.
    EXPECT_EQ(position, Vector3(frame[12], frame[13], frame[14]));

    // Just past the joint segment 1 answers, 0.01 m beyond its own start at z = -10. The frame
    // pointer may be null when only the position is wanted.
    ASSERT_TRUE(document.spline().getFrameAtDistance(5.01f, nullptr, &position));
    EXPECT_NEAR(position.z, -10.01f, 0.05f);
}

TEST(TrackDocument, AddVertexAppendsOrPrependsAndMovesTheFirstMark) {
    TrackDocument document;
    addStraightVertices(document, 1);
    ASSERT_EQ(document.spline().getVertexCount(), 2);
    EXPECT_EQ(document.spline().getVertex(1)->getPosition(), Vector3(0.0f, 1.0f, -10.0f));
    EXPECT_GT(document.spline().getTrackLength(), 9.9f);

    // The last argument puts the vertex in front. The new segment becomes segment 0 and gets the
    // station kind, and the old first vertex must lose its mark.
    ASSERT_TRUE(document.addVertex(Vector3(0.0f, 1.0f, 10.0f), kSectionStation, true));
    ASSERT_EQ(document.spline().getVertexCount(), 3);
    EXPECT_EQ(document.spline().getVertex(0)->getPosition(), Vector3(0.0f, 1.0f, 10.0f));
    EXPECT_TRUE(document.spline().getVertex(0)->isFirst());
    EXPECT_FALSE(document.spline().getVertex(1)->isFirst());
    EXPECT_EQ(document.spline().getSegment(0)->getSection()->getKind(), kSectionStation);
    EXPECT_EQ(document.spline().getSegment(0)->getSection()->document, &document);

    // A position that is not a number is refused before anything is added, so the count stays at
    // 3.
    EXPECT_FALSE(document.addVertex(Vector3(std::nanf(""), 0.0f, 0.0f), kSectionTrack, false));
    EXPECT_EQ(document.spline().getVertexCount(), 3);
}

TEST(TrackDocument, LiftSegmentsGetBothCatwalks) {
    TrackDocument document;
    ASSERT_TRUE(document.addVertex(Vector3(0.0f, 5.0f, -10.0f), kSectionLift, false));
    // Compared for equality, so the lift brings no other flag along.
    EXPECT_EQ(document.spline().getSegment(0)->flags, kSegmentLeftCatwalk | kSegmentRightCatwalk);
}

TEST(TrackDocument, AddTubeRefusesADuplicateInEitherNodeOrder) {
    TrackDocument document;
    document.supports().addFreeNode(Vector3(0.0f, 1.0f, 0.0f), 0);
    document.supports().addFreeNode(Vector3(0.0f, 5.0f, 0.0f), 0);
    document.supports().addFreeNode(Vector3(5.0f, 5.0f, 0.0f), 0);
    SNode* a = &static_cast<FreeSCon*>(document.supports().freeNodes().get(0))->node;
    SNode* b = &static_cast<FreeSCon*>(document.supports().freeNodes().get(1))->node;
    SNode* c = &static_cast<FreeSCon*>(document.supports().freeNodes().get(2))->node;
    const vx3d::ColorRGBA8 white{255, 255, 255, 255};
    // Adding the nodes has marked the supports as changed. No update has run, so the bit is still
    // pending.
    EXPECT_EQ(document.getPendingChanges() & kChangeSupports, kChangeSupports);

    // The answer is the new tube's index, or -1 when it is refused. The refused calls add nothing,
    // which is why the next accepted tube gets index 1.
    EXPECT_EQ(document.supports().addTube(0, a, b, true, 0, 0.0f, white), 0);
    EXPECT_EQ(document.supports().addTube(0, a, b, true, 0, 0.0f, white), -1);
    EXPECT_EQ(document.supports().addTube(0, b, a, true, 0, 0.0f, white), -1);
    EXPECT_EQ(document.supports().addTube(0, b, c, true, 0, 0.0f, white), 1);
    // With the fourth argument false the same two nodes are accepted again.
    EXPECT_EQ(document.supports().addTube(0, b, a, false, 0, 0.0f, white), 2);
    EXPECT_EQ(document.supports().getTubeCount(), 3);
}

TEST(TrackDocument, IsLockedLooksOnlyAtThePasswordField) {
    struct LockCase { uint8_t user0; uint8_t password7; bool locked; };
    // A user name alone does not lock. A single nonzero password byte does, also one with just the
    // high bit set.
    const LockCase cases[] = {{0, 0, false}, {'a', 0, false}, {0, 1, true}, {'a', 0x80, true}};
    for (const auto& c : cases) {
        TrackDocument document;
        uint8_t user[8] = {c.user0};
        // Only the last of the eight bytes is set, so a check that looks at the first byte or
        // stops at a zero would miss the lock.
        uint8_t password[8] = {0, 0, 0, 0, 0, 0, 0, c.password7};
        document.properties().setLockUserName(user);
        document.properties().setLockPassword(password);
        EXPECT_EQ(document.properties().isLocked(), c.locked) << int(c.user0) << " " << int(c.password7);
        uint8_t back[8] = {};
        document.properties().getLockPassword(back);
        EXPECT_EQ(back[7], c.password7);
    }
}

TEST(TrackDocument, CheckedAccessorsAnswerNullOutOfRange) {
    TrackDocument document;
    addStraightVertices(document, 1);
    // One added vertex makes two vertices and one segment; the index equal to the count is the
    // first one refused.
    EXPECT_NE(document.spline().getVertexChecked(1), nullptr);
    EXPECT_EQ(document.spline().getVertexChecked(2), nullptr);
    EXPECT_EQ(document.spline().getVertexChecked(-1), nullptr);
    EXPECT_NE(document.spline().getSegmentChecked(0), nullptr);
    EXPECT_EQ(document.spline().getSegmentChecked(1), nullptr);
    EXPECT_NE(document.trains().getTrainChecked(0), nullptr);
    EXPECT_EQ(document.trains().getTrainChecked(1), nullptr);
    EXPECT_EQ(document.supports().getTubeChecked(0), nullptr);
    EXPECT_EQ(document.supports().getCatwalkChecked(0), nullptr);
    EXPECT_EQ(document.supports().getFundamentChecked(0), nullptr);
    EXPECT_EQ(document.scenery().getSceneryChecked(0), nullptr);
    EXPECT_EQ(document.scenery().getSceneObjectInstanceChecked(-3), nullptr);
}

TEST(TrackDocument, UpdateWaitsWhileHeldBackThenTellsObserversTheCollectedBits) {
    TrackDocument document;
    RecordingObserver observer;
    document.addObserver(&observer);
    // Added twice on purpose: the single call counted below shows that an observer is registered
    // once.
    document.addObserver(&observer);
    {
        // While the batch lives, update only collects bits. With kLeavePending its end sends
        // nothing either, so the one call below comes from the later update.
        UpdateBatch heldBack(document, 0, UpdateBatch::kLeavePending);
        document.update(kChangeTrack);
        EXPECT_EQ(observer.calls, 0);
        EXPECT_EQ(document.getPendingChanges(), kChangeTrack);
    }
    document.update(kChangeTerrain);
    EXPECT_EQ(observer.calls, 1);
    EXPECT_EQ(observer.lastChanges, kChangeTrack | kChangeTerrain);
    EXPECT_EQ(document.getPendingChanges(), 0u);
    // The observer is declared after the document and destroyed before it, so it is taken out of
    // the list first.
    document.removeObserver(&observer);
}

TEST(TrackDocument, LoadWithoutTheTrackFileFormatFailsAndKeepsTheTrack) {
    TrackDocument document;
    addStraightVertices(document, 1);
    std::unique_ptr<vx3d::File> file = vx3d::createMemoryFile();
    // Depends on no reader being installed, which is why InstalledReader resets the global at its
    // end.
    EXPECT_EQ(document.load(*file), kTrackFileFormatMissing);
    EXPECT_FALSE(document.getLastError().empty());
    EXPECT_EQ(document.spline().getVertexCount(), 2);
}

namespace {

// Changes the description and the track before failing, so a load that worked directly on the open
// document would show.
int readPartlyThenFail(TrackDocument& document, vx3d::File&, std::string& errorText) {
    document.properties().setDescription("half read");
    document.addVertex(Vector3(0.0f, 1.0f, -30.0f), kSectionTrack, false);
    errorText = "damaged file";
    return -1;
}

int readStationTrack(TrackDocument& document, vx3d::File&, std::string&) {
    document.properties().setDescription("loaded");
    // Style 49 and friction 0 both differ from a new document's 0 and 1, so the test can tell that
    // they came from the read.
    document.setStyle(49, 0);
    document.addVertex(Vector3(0.0f, 1.0f, 0.0f), kSectionTrack, false);  // the read starts empty
    // The vertex before this one had no predecessor and made no segment. This one makes segment 0,
    // the station, and the next makes segment 1.
    document.addVertex(Vector3(0.0f, 1.0f, -20.0f), kSectionStation, false);
    document.addVertex(Vector3(0.0f, 1.0f, -40.0f), kSectionTrack, false);
    return 0;
}

} // namespace

TEST(TrackDocument, AFailedLoadLeavesTheOpenTrackAndItsObserversAsTheyWere) {
    InstalledReader reader(readPartlyThenFail);
    TrackDocument document;
    addStraightVertices(document, 1);
    document.properties().setDescription("mine");
    RecordingObserver observer;
    document.addObserver(&observer);
    // The pointers are kept to show that the very same objects survive the failed load, not equal
    // copies.
    Train* train = document.trains().getTrain(0);
    TrackSegment* segment = document.spline().getSegment(0);

    std::unique_ptr<vx3d::File> file = vx3d::createMemoryFile();
    // The reader's result and error text come through load unchanged.
    EXPECT_EQ(document.load(*file), -1);
    EXPECT_EQ(document.getLastError(), "damaged file");
    EXPECT_EQ(document.properties().getDescription(), "mine");
    EXPECT_EQ(document.spline().getVertexCount(), 2);
    EXPECT_EQ(document.spline().getSegment(0), segment);
    EXPECT_EQ(document.trains().getTrain(0), train);
    EXPECT_TRUE(document.hasObserver(&observer));
    document.removeObserver(&observer);
}

TEST(TrackDocument, ASuccessfulLoadMovesTheNewTrackInAndKeepsTheObservers) {
    InstalledReader reader(readStationTrack);
    TrackDocument document;
    document.properties().setDescription("mine");
    RecordingObserver observer;
    document.addObserver(&observer);

    std::unique_ptr<vx3d::File> file = vx3d::createMemoryFile();
    ASSERT_EQ(document.load(*file), 0);
    EXPECT_EQ(document.properties().getDescription(), "loaded");
    EXPECT_EQ(document.getStyle()->getStyleId(), 49);
    EXPECT_EQ(document.trains().getImprovedFriction(), 0);
    ASSERT_EQ(document.spline().getSegmentCount(), 2);
    // The section must point to the document that was loaded into, wherever the reader worked.
    EXPECT_EQ(document.spline().getSegment(0)->getSection()->document, &document);
    EXPECT_NEAR(document.spline().getSegment(1)->startDistance, document.spline().getSegment(0)->length, 1e-4f);
    // The simulation keeps its own track length and section list. Both must describe the loaded
    // track as soon as load returns.
    EXPECT_NEAR(document.trains().simulation().trackLength, document.spline().getTrackLength(), 1e-4f);
    ASSERT_EQ(document.trains().simulation().getSectionCount(), 2);
    EXPECT_EQ(document.trains().simulation().getSection(0)->getKind(), kSectionStation);
    EXPECT_TRUE(document.hasObserver(&observer));
    document.removeObserver(&observer);
}
