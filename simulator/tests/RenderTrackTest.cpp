/*
 * These tests check how a track document becomes scene objects: which renderer class and argument
 * a piece gets, where joint pieces between track variants are requested, and in what order
 * equipment and segments enter the container. RecordingMakers and RecordingEquipment replace the
 * entries of two global tables with logging versions and undo that in their destructors, so their
 * scopes decide what a scene build finds. The track types defined here log or keep what they are
 * asked to build. Containers returned or created in a test are released by that test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/render/RenderStateCache.h"
#include "engine/scene/VX3DLight.h"
#include "model/catalogue/vekoma/VekomaTrackType.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/track/TrackSegment.h"
#include "simulator/scenery/SceneMembers.h"
#include "simulator/scenery/SimObjectContainer.h"
#include "simulator/tests/support/FakeTrackType.h"
#include "simulator/tests/support/RecordingSegment.h"
#include "simulator/tests/support/RideLightsFixture.h"
#include "simulator/track/PieceFlags.h"
#include "simulator/track/RenderTrack.h"
#include "simulator/track/SegmentRendererClasses.h"
#include "simulator/track/TrackEquipmentBuilders.h"
#include "simulator/track/TrackPieces.h"

namespace {

using vx3d::Vector3;
namespace pf = piece_flags;

// A track type of a chosen id that records the transition pieces it is asked for and, like
// the Vekoma MK1200 types, would build one only on an end call where the variant changes
// between 0 and 1.
class TransitionRecordingType : public FakeTrackType {
public:
    // One request as it arrived: the enabled argument is kept as atEnd, and own and neighbour are
    // the flags of the asking piece and of the piece across the joint.
    struct Call {
        bool atEnd;
        uint32_t own;
        uint32_t neighbour;
    };
    int getTypeId() const override { return typeId; }
    // The method is const in the interface, so the log and the counter are mutable. It returns
    // null after counting, which means no joint object reaches the world from this type.
    VX3DRenderObject* buildVariantTransition(bool enabled, uint32_t, uint32_t flags, uint32_t nextFlags,
                                             const vx3d::Matrix4&) const override {
        calls.push_back({enabled, flags, nextFlags});
        const int a = getTrackVariant(flags);
        const int b = getTrackVariant(nextFlags);
        // Both pieces at a joint may ask, so counting only the end calls gives one per joint. A
        // change from 1 to 2, say, is logged but not counted.
        if (enabled && ((a == 1 && b == 0) || (a == 0 && b == 1))) {
            ++built;
        }
        return nullptr;
    }
    int typeId = 0;
    mutable std::vector<Call> calls;
    mutable int built = 0;
};

// Every segment renderer class made as a RecordingSegment, with the class and argument of
// each construction written down; the real rows come back at the end.
class RecordingMakers {
public:
    struct Made {
        SegmentRendererClass rendererClass;
        int argument;
        double start;
        double end;
        uint32_t flags;
    };
    // Saves each row before overwriting it, then publishes this instance for the static make
    // functions. Only one instance may be alive at a time: a second would take over current and
    // leave it null when it goes.
    RecordingMakers() {
        SegmentRendererMaker* table = segmentRendererMakers();
        const auto recording = allMakers();
        for (int i = 0; i < kSegmentRendererClassCount; ++i) {
            saved[static_cast<size_t>(i)] = table[i];
            table[i] = recording[static_cast<size_t>(i)];
        }
        current = this;
    }
    // Puts back the saved rows, including any taken out by remove(). Without this, later tests
    // would call make() with current null.
    ~RecordingMakers() {
        SegmentRendererMaker* table = segmentRendererMakers();
        for (int i = 0; i < kSegmentRendererClassCount; ++i) {
            table[i] = saved[static_cast<size_t>(i)];
        }
        current = nullptr;
    }
    // A copy would restore the table and clear current as soon as it was destroyed, while the
    // original was still in use.
    RecordingMakers(const RecordingMakers&) = delete;
    RecordingMakers& operator=(const RecordingMakers&) = delete;

    // Takes the class's row out, as if it were not built.
    static void remove(SegmentRendererClass rendererClass) {
        // Only the live table loses its row; the saved copy keeps it. Call this only while a
        // RecordingMakers exists, as nothing else brings the row back.
        segmentRendererMakers()[static_cast<int>(rendererClass)] = nullptr;
    }

    std::vector<Made> made;

private:
    // The table rows are addresses of static functions, which carry no data of their own. Each
    // class index therefore gets its own instantiation: Index tells it which class it stands for,
    // and current tells it where to log.
    template <int Index>
    static RenderSegment* make(const SegmentRendererArgs& a, int argument) {
        current->made.push_back({static_cast<SegmentRendererClass>(Index), argument, a.start, a.end, a.pieceFlags});
        // A real segment object is still returned, so the code under test can go on and place it
        // in the container.
        return new RecordingSegment(a.document, a.ringStep, a.start, a.end, a.mainColour, a.railColour, a.tieColour,
                                    a.pieceFlags);
    }
    template <int... I>
    static constexpr std::array<SegmentRendererMaker, sizeof...(I)> makers(std::integer_sequence<int, I...>) {
        // Expands to &make<0>, &make<1> and so on, one for each renderer class, so a class added
        // to the enum's count is covered without a change here.
        return {&make<I>...};
    }
    static std::array<SegmentRendererMaker, kSegmentRendererClassCount> allMakers() {
        return makers(std::make_integer_sequence<int, kSegmentRendererClassCount>());
    }

    // Set only between construction and destruction of an instance; make() dereferences it without
    // a check.
    static inline RecordingMakers* current = nullptr;
    std::array<SegmentRendererMaker, kSegmentRendererClassCount> saved{};
};

// A marker object that names what made it.
class MarkerObject : public SimObject {
public:
    explicit MarkerObject(std::string name) : SimObject(1.0f), name(std::move(name)) {}
    std::string name;
};

// Installs equipment builders that log their calls (and add markers where they get the
// container); the builders are cleared again at the end.
class RecordingEquipment {
public:
    // The lambdas capture this, so the builders must not be called after this object is gone; the
    // destructor clears them for that reason.
    RecordingEquipment() {
        TrackEquipmentBuilders& b = trackEquipmentBuilders();
        b.createRailSupports = [this](const CoasterStyle&, TrackSegment&, const std::array<uint32_t, kTrackColorCount>& c,
                                      SceneSupports&) {
            // Called once per track segment rather than once per scene, so a two-segment track
            // logs "supports" twice.
            calls.push_back("supports");
            supportMainColours.push_back(c[kColorMainRail]);
        };
        b.createTunnels = [this](TrackDocument&, SimObjectContainer& container) { addMarker(container, "tunnels"); };
        b.createLIMs = [this](TrackDocument&) { calls.push_back("lims"); };
        b.createStations = [this](TrackDocument&, SimObjectContainer& container) { addMarker(container, "stations"); };
        b.createWheels = [this](TrackDocument&) { calls.push_back("wheels"); };
        b.createBrakes = [this](TrackDocument&) { calls.push_back("brakes"); };
        // Unlike the tunnel and station builders, this one and the next get no container. They
        // return the new object, and placing it is left to the caller.
        b.createWoodyPreSegmentObject = [this] {
            calls.push_back("pre");
            return new MarkerObject("pre");
        };
        b.createWoodyPostSegmentObject = [this] {
            calls.push_back("post");
            return new MarkerObject("post");
        };
    }
    // Resets to an empty set instead of restoring what was there before, so builders installed
    // earlier are lost. A later test step relies on this to get a scene without equipment.
    ~RecordingEquipment() { trackEquipmentBuilders() = TrackEquipmentBuilders(); }
    RecordingEquipment(const RecordingEquipment&) = delete;
    RecordingEquipment& operator=(const RecordingEquipment&) = delete;

    std::vector<std::string> calls;
    std::vector<uint32_t> supportMainColours;

private:
    void addMarker(SimObjectContainer& container, const char* name) {
        calls.push_back(name);
        auto* marker = new MarkerObject(name);
        container.addObject(marker);
        // The container holds its own reference, so this gives up the one from creation. The
        // marker stays alive for contents() to read.
        marker->release();
    }
};

// Accepts everything and does nothing. What counts in the tests is that the pointer is not null,
// which turns the supports step on.
class NullSupports : public SceneSupports {
public:
    void addTube(STube*) override {}
    void addWoodenCatwalk(const Vector3 (&)[4], int32_t) override {}
    void addFooter(uint32_t, FundamentSNode*, int, bool) override {}
    void finishBuild() override {}
};

// What a container holds, by marker name or "segment".
std::vector<std::string> contents(const SimObjectContainer& container) {
    std::vector<std::string> names;
    for (SimObject* object : container.getObjects()) {
        auto* marker = dynamic_cast<MarkerObject*>(object);
        // Markers are tried first and segments second; anything unexpected shows up as "?" and
        // makes the comparison fail instead of being dropped.
        names.push_back(marker != nullptr ? marker->name : dynamic_cast<RenderSegment*>(object) ? "segment" : "?");
    }
    return names;
}

// Straight segments of the given lengths along -z; open.
void buildStraights(TrackDocument& document, const std::vector<float>& lengths) {
    std::vector<LayoutVertex> layout;
    float z = 0.0f;
    // One vertex more than there are lengths: {12, 12} puts vertices at z 0, -12 and -24.
    for (size_t i = 0; i <= lengths.size(); ++i) {
        LayoutVertex v;
        v.position = Vector3(0.0f, 1.0f, z);
        v.direction = Vector3(0.0f, 0.0f, -1.0f);
        // Handles are a third of the adjoining length, 4 for a 12 m segment. The outer ends have
        // no neighbour, and a length of 1 is used there.
        v.handleIn = (i > 0 ? lengths[i - 1] : 1.0f) / 3.0f;
        v.handleOut = (i < lengths.size() ? lengths[i] : 1.0f) / 3.0f;
        if (i < lengths.size()) {
            z -= lengths[i];
        }
        layout.push_back(v);
    }
    buildTrackLayout(document, layout, false);
}

TEST(SegmentRendererFactory, ClassAndArgumentByTrackTypeAndVariant) {
    using C = SegmentRendererClass;
    struct Case {
        int typeId;
        std::array<SegmentRendererChoice, 4> byVariant;
    };
    const int none = kNoArgument;
    // Types 1 and 2 share their classes and differ only in the argument, as do 5 and 6. For 9 and
    // 10 any variant other than 0 gives argument 1, while elsewhere variant 3 is treated like
    // variant 0. Ids 16, 19 and -7 get the same row as type 0.
    const Case cases[] = {
        {0, {{{C::Schwarzkopf, none}, {C::Schwarzkopf2Tube, none}, {C::SchwarzkopfLoopingBox, none}, {C::Schwarzkopf, none}}}},
        {1, {{{C::VekomaMK1200, 0}, {C::VekomaMK1200DoubleSpine, 0}, {C::VekomaMK1200, 0}, {C::VekomaMK1200, 0}}}},
        {2, {{{C::VekomaMK1200, 1}, {C::VekomaMK1200DoubleSpine, 1}, {C::VekomaMK1200, 1}, {C::VekomaMK1200, 1}}}},
        {3, {{{C::BAndM, none}, {C::BAndM, none}, {C::BAndM, none}, {C::BAndM, none}}}},
        {4, {{{C::BAndMInv, none}, {C::BAndMInv, none}, {C::BAndMInv, none}, {C::BAndMInv, none}}}},
        {5, {{{C::IntaminHyper3Tube, 0}, {C::IntaminHyper4Tube, 0}, {C::IntaminHyper2Tube, 0}, {C::IntaminHyper3Tube, 0}}}},
        {6, {{{C::IntaminHyper3Tube, 1}, {C::IntaminHyper4Tube, 1}, {C::IntaminHyper2Tube, 1}, {C::IntaminHyper3Tube, 1}}}},
        {7, {{{C::Woody, none}, {C::Woody, none}, {C::Woody, none}, {C::Woody, none}}}},
        {8, {{{C::Premier, none}, {C::Premier, none}, {C::Premier, none}, {C::Premier, none}}}},
        {9, {{{C::Gerstlauer1200, 0}, {C::Gerstlauer1200, 1}, {C::Gerstlauer1200, 1}, {C::Gerstlauer1200, 1}}}},
        {10, {{{C::Gerstlauer800, 0}, {C::Gerstlauer800, 1}, {C::Gerstlauer800, 1}, {C::Gerstlauer800, 1}}}},
        {11, {{{C::VekomaMK900, none}, {C::VekomaMK900, none}, {C::VekomaMK900, none}, {C::VekomaMK900, none}}}},
        {15, {{{C::MaurerSpinning, none}, {C::MaurerSpinning, none}, {C::MaurerSpinning, none}, {C::MaurerSpinning, none}}}},
        {16, {{{C::Schwarzkopf, none}, {C::Schwarzkopf2Tube, none}, {C::SchwarzkopfLoopingBox, none}, {C::Schwarzkopf, none}}}},
        {19, {{{C::Schwarzkopf, none}, {C::Schwarzkopf2Tube, none}, {C::SchwarzkopfLoopingBox, none}, {C::Schwarzkopf, none}}}},
        {-7, {{{C::Schwarzkopf, none}, {C::Schwarzkopf2Tube, none}, {C::SchwarzkopfLoopingBox, none}, {C::Schwarzkopf, none}}}},
    };
    for (const Case& c : cases) {
        for (int variant = 0; variant < 4; ++variant) {
            const SegmentRendererChoice expected = c.byVariant[static_cast<size_t>(variant)];
            const SegmentRendererChoice got = chooseSegmentRenderer(c.typeId, variant);
            // Comparing names instead of enum values makes a failure print the class names.
            EXPECT_EQ(getSegmentRendererClassName(got.rendererClass), getSegmentRendererClassName(expected.rendererClass))
                << "type " << c.typeId << " variant " << variant;
            EXPECT_EQ(got.argument, expected.argument) << "type " << c.typeId << " variant " << variant;
        }
    }
}

TEST(SegmentRendererFactory, ClassesNotBuiltFallBackToTheSchwarzkopfClassOfTheVariant) {
    RecordingMakers makers;
    using C = SegmentRendererClass;
    RecordingMakers::remove(C::Premier);
    RecordingMakers::remove(C::SchwarzkopfLoopingBox);
    EXPECT_EQ(resolveSegmentRenderer(chooseSegmentRenderer(8, 1), 1).choice.rendererClass, C::Schwarzkopf2Tube);
    // The fallback has two steps here: Premier is gone, and so is the looping box class that
    // variant 2 would fall back to, which leaves the plain Schwarzkopf class.
    EXPECT_EQ(resolveSegmentRenderer(chooseSegmentRenderer(8, 2), 2).choice.rendererClass, C::Schwarzkopf);
    EXPECT_EQ(resolveSegmentRenderer(chooseSegmentRenderer(3, 2), 2).choice.rendererClass, C::BAndM);
    for (int i = 0; i < kSegmentRendererClassCount; ++i) {
        RecordingMakers::remove(static_cast<C>(i));
    }
    // With every row removed there is nothing left to fall back to, and a null maker reports it.
    EXPECT_EQ(resolveSegmentRenderer(chooseSegmentRenderer(3, 0), 0).maker, nullptr);
}

TEST(SegmentRendererFactory, PiecesAskForTransitionsExceptAtOpenEnds) {
    RecordingMakers makers;
    TransitionRecordingType type;
    {
        SCOPED_TRACE("closed circuit");
        TrackDocument document;
        buildTrackLayout(document, circleLayout(8, 20.0f, 2.0f), true);
        SimObjectContainer* container = new SimObjectContainer();
        RenderTrack::createSegments(&document, type, container, nullptr);
        const size_t pieces = container->getObjects().size();
        EXPECT_EQ(pieces, 10u);
        // In a circuit every piece has a neighbour on both sides, so 10 pieces make 20 requests.
        // The null results add nothing to the container, so its size is the number of pieces.
        EXPECT_EQ(type.calls.size(), 2 * pieces);
        for (size_t i = 0; i < type.calls.size(); ++i) {
            // A piece asks at its start and then at its end before the next piece is handled, so
            // odd entries are end calls.
            EXPECT_EQ(type.calls[i].atEnd, i % 2 == 1);
        }
        container->release();
    }
    for (const std::vector<float>& lengths : {std::vector<float>{5.0f}, std::vector<float>{36.0f}}) {
        SCOPED_TRACE(lengths.front());
        // The type and the makers are shared by all the layouts in this test, so both logs must be
        // emptied before the next build.
        type.calls.clear();
        makers.made.clear();
        TrackDocument document;
        buildStraights(document, lengths);
        SimObjectContainer* container = new SimObjectContainer();
        RenderTrack::createSegments(&document, type, container, nullptr);
        const size_t pieces = makers.made.size();
        // The two open ends make no request: a single piece asks 0 times, three pieces would ask 4
        // times.
        EXPECT_EQ(type.calls.size(), 2 * pieces - 2);
        // With one piece the log is empty, and front() and back() must not be called on it.
        if (pieces > 1) {
            EXPECT_TRUE(type.calls.front().atEnd);   // the first piece only asks at its end
            EXPECT_FALSE(type.calls.back().atEnd);  // the last only at its start
        }
        container->release();
    }
}

TEST(SegmentRendererFactory, VariantChangeOfTheMK1200GetsOneTransitionPiece) {
    RecordingMakers makers;
    TransitionRecordingType type;
    type.typeId = 1;
    TrackDocument document;
    buildStraights(document, {12.0f, 12.0f, 12.0f});
    document.spline().getSegment(1)->flags |= 0x4;  // the middle run has the double spine
    SimObjectContainer* container = new SimObjectContainer();
    RenderTrack::createSegments(&document, type, container, nullptr);
    // 0 -> 1 at the first joint and 1 -> 0 at the second: one piece at each, built by the end
    // call of the earlier piece.
    EXPECT_EQ(type.built, 2);
    ASSERT_EQ(makers.made.size(), 3u);
    EXPECT_EQ(makers.made[0].rendererClass, SegmentRendererClass::VekomaMK1200);
    EXPECT_EQ(makers.made[1].rendererClass, SegmentRendererClass::VekomaMK1200DoubleSpine);
    EXPECT_EQ(makers.made[1].argument, 0);
    container->release();

    TransitionRecordingType uniform;
    uniform.typeId = 1;
    TrackDocument circuit;
    buildTrackLayout(circuit, circleLayout(8, 20.0f, 2.0f), true);
    container = new SimObjectContainer();
    RenderTrack::createSegments(&circuit, uniform, container, nullptr);
    // A closed circuit asks at the end of every piece, but the variant is the same throughout, so
    // no joint qualifies.
    EXPECT_EQ(uniform.built, 0);
    container->release();
}

// A type that builds an (empty) joint piece on every end call where the variant changes, and
// keeps a reference to each so the test can see where it went.
class JointBuildingType : public TransitionRecordingType {
public:
    // Gives back the references taken in buildVariantTransition. Until then the pieces stay valid
    // even if the world lets go of them.
    ~JointBuildingType() override {
        for (VX3DRenderObject* piece : pieces) {
            piece->release();
        }
    }
    VX3DRenderObject* buildVariantTransition(bool enabled, uint32_t colour, uint32_t flags, uint32_t nextFlags,
                                             const vx3d::Matrix4& frame) const override {
        // Called for its log entry only; its null result is dropped.
        TransitionRecordingType::buildVariantTransition(enabled, colour, flags, nextFlags, frame);
        // Wider than the base's rule: any difference in variant counts, not only a change between
        // 0 and 1.
        if (!enabled || getTrackVariant(flags) == getTrackVariant(nextFlags)) {
            return nullptr;
        }
        auto* piece = new VX3DRenderObject(false);
        // The creation reference goes to whoever receives the piece; this second one belongs to
        // the pieces list.
        ++piece->refCount;
        pieces.push_back(piece);
        return piece;
    }
    mutable std::vector<VX3DRenderObject*> pieces;
};

TEST(SegmentRendererFactory, TransitionPiecesAreLitForWhereTheyStandAndGoToTheWorld) {
    vx3d::gl::RecordingBackend recording;
    RideLightsFixture lights;
    RecordingMakers makers;
    // Made before the inner block and deleted after it, so the container, the document and the
    // type with its kept pieces are gone before the sphere container is.
    vx3d::createSphereContainer();
    {
        JointBuildingType type;
        type.typeId = 1;
        TrackDocument document;
        buildStraights(document, {12.0f, 12.0f, 12.0f});
        document.spline().getSegment(1)->flags |= 0x4 | kSegmentTunnel;  // a double-spine run in a tunnel
        SimObjectContainer* container = new SimObjectContainer();
        RenderTrack::createSegments(&document, type, container, nullptr);
        ASSERT_EQ(type.pieces.size(), 2u);
        // The first joint ends the open-air run, the second the tunnel run.
        EXPECT_TRUE(type.pieces[0]->lightMask.testBit(sunLight->lightIndex));
        EXPECT_FALSE(type.pieces[0]->lightMask.testBit(tunnelLight->lightIndex));
        EXPECT_TRUE(type.pieces[1]->lightMask.testBit(tunnelLight->lightIndex));
        EXPECT_FALSE(type.pieces[1]->lightMask.testBit(sunLight->lightIndex));
        vx3d::flushSphereContainer();
        // Just the two joint pieces. The three segments sit in the SimObjectContainer and are not
        // part of this count.
        EXPECT_EQ(vx3d::getSphereContainer()->treeCount, 2);
        for (VX3DRenderObject* piece : type.pieces) {
            EXPECT_EQ(piece->refCount, 2);  // the world's and the test's
        }
        container->release();
    }
    vx3d::deleteSphereContainer();
}

// The MK1200's own joint plates, each kept by the test as well as by the world.
class KeptJointPlatesType : public VekomaMK1200TrackType {
public:
    ~KeptJointPlatesType() override {
        for (VX3DRenderObject* plate : plates) {
            plate->release();
        }
    }
    VX3DRenderObject* buildVariantTransition(bool enabled, uint32_t colour, uint32_t flags, uint32_t nextFlags,
                                             const vx3d::Matrix4& frame) const override {
        VX3DRenderObject* plate = VekomaMK1200TrackType::buildVariantTransition(enabled, colour, flags, nextFlags, frame);
        // Null is the answer for calls that need no plate, and only real plates are kept and
        // counted.
        if (plate != nullptr) {
            ++plate->refCount;
            plates.push_back(plate);
        }
        return plate;
    }
    mutable std::vector<VX3DRenderObject*> plates;
};

// On a real MK1200 run (single, double, single along -z) each joint gets one plate 0.78 under
// the track, its fork (0.34 long) reaching into the double-spine run and its gusset point (0.45)
// into the single-spine run, whichever side comes first.
TEST(SegmentRendererFactory, TheMK1200JointPlatesPointTheirForksIntoTheDoubleSpineRun) {
    vx3d::gl::RecordingBackend recording;
    RideLightsFixture lights;
    RecordingMakers makers;
    vx3d::createSphereContainer();
    // A global switch that must be on before the plates are built, or there would be no vertices
    // to measure. It is turned off again at the end so that it does not carry over into other
    // tests.
    VX3DRenderObject::setKeepVertexRecords(true);
    {
        KeptJointPlatesType type;
        TrackDocument document;
        buildStraights(document, {12.0f, 12.0f, 12.0f});
        document.spline().getSegment(1)->flags |= 0x4;
        SimObjectContainer* container = new SimObjectContainer();
        RenderTrack::createSegments(&document, type, container, nullptr);
        ASSERT_EQ(type.plates.size(), 2u);
        // The first plate reaches from z -12.34 to -11.55, because the double spine lies beyond
        // that joint. At the second joint it lies before, so the plate is turned round and reaches
        // from -24.45 to -23.66.
        const struct {
            float joint;        // z of the joint
            float towardsEnd;   // how far the plate reaches past the joint along -z
            float towardsStart;
        } joints[] = {{-12.0f, 0.34f, 0.45f}, {-24.0f, 0.45f, 0.34f}};
        for (size_t i = 0; i < 2; ++i) {
            const VX3DRenderObject& plate = *type.plates[i];
            ASSERT_FALSE(plate.vertexRecords.empty());
            vx3d::Matrix4 frame;
            // The track starts at z 0 and runs along -z, so the distance to a joint is its z with
            // the sign changed: 12 and 24.
            ASSERT_TRUE(document.spline().getFrameAtDistance(-joints[i].joint, &frame, nullptr));
            // Starting at the opposite extremes lets the first vertex replace both bounds; the
            // assertion above makes sure there is one.
            float low[3] = {1e9f, 1e9f, 1e9f}, high[3] = {-1e9f, -1e9f, -1e9f};
            for (const auto& record : plate.vertexRecords) {
                const float p[3] = {record.position.x, record.position.y, record.position.z};
                for (int k = 0; k < 3; ++k) {
                    low[k] = std::min(low[k], p[k]);
                    high[k] = std::max(high[k], p[k]);
                }
            }
            EXPECT_NEAR(low[2], joints[i].joint - joints[i].towardsEnd, 1e-3f) << i;
            EXPECT_NEAR(high[2], joints[i].joint + joints[i].towardsStart, 1e-3f) << i;
            // m[13] is the frame's height. At height 1 the plate spans 0.22 - 0.185 = 0.035 to
            // 0.22 + 0.185 = 0.405.
            EXPECT_NEAR(low[1], frame.m[13] - 0.78f - 0.185f, 1e-3f) << i;
            EXPECT_NEAR(high[1], frame.m[13] - 0.78f + 0.185f, 1e-3f) << i;
            EXPECT_NEAR(high[0] - low[0], 0.81f, 1e-3f) << i;
        }
        vx3d::flushSphereContainer();
        EXPECT_EQ(vx3d::getSphereContainer()->treeCount, 2);
        container->release();
    }
    VX3DRenderObject::setKeepVertexRecords(false);
    vx3d::deleteSphereContainer();
    // Comes last, when the plates that used these arrays have been released.
    vx3d::releaseRenderStatesAndArrays();
}

TEST(TrackScene, EquipmentInBuildOrderThenTheSegmentsInsideTheWoodenBrackets) {
    struct Case {
        const char* name;
        int styleId;
        bool supports;
        std::vector<std::string> calls;
        std::vector<std::string> contents;
    };
    // The call log and the container contents differ on purpose: lims, wheels, brakes and supports
    // are given no container, so they appear only in the log. Style 9 brings the pre and post
    // objects, style 3 does not.
    const Case cases[] = {
        {"steel, no supports",
         3,
         false,
         {"tunnels", "lims", "stations", "wheels", "brakes"},
         {"tunnels", "stations", "segment", "segment"}},
        {"steel with supports",
         3,
         true,
         {"supports", "supports", "tunnels", "lims", "stations", "wheels", "brakes"},
         {"tunnels", "stations", "segment", "segment"}},
        {"wooden",
         9,
         false,
         {"tunnels", "lims", "stations", "wheels", "brakes", "pre", "post"},
         {"tunnels", "stations", "pre", "segment", "segment", "post"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMakers makers;
        // Created anew for each case, so the log starts empty and the builders are cleared before
        // the next case begins.
        RecordingEquipment equipment;
        TrackDocument document;
        buildStraights(document, {12.0f, 12.0f});
        document.setStyle(c.styleId, 0);
        // Individual colours on the second segment split the track there, which gives the two
        // "segment" entries expected above.
        document.spline().getSegment(1)->flags |= kSegmentIndividualColors;  // two runs
        NullSupports* supports = c.supports ? new NullSupports() : nullptr;
        SimObjectContainer* container = RenderTrack::createTrackScene(&document, supports, nullptr);
        EXPECT_EQ(equipment.calls, c.calls);
        EXPECT_EQ(contents(*container), c.contents);
        container->release();
        if (supports != nullptr) {
            supports->release();
        }
    }
}

TEST(TrackScene, SupportsGetEachSegmentsColoursAndMissingBuildersAreSkipped) {
    RecordingMakers makers;
    TrackDocument document;
    buildStraights(document, {12.0f, 12.0f});
    document.properties().setColor(kColorMainRail, 0xFF0000FF);
    // Segment 0 lacks this flag and gets the document's main rail colour; segment 1 has it and
    // gets its own.
    document.spline().getSegment(1)->flags |= kSegmentIndividualColors;
    document.spline().getSegment(1)->mainRailColor = 0x123456;
    NullSupports* supports = new NullSupports();
    {
        // The block ends the recorder's life, so the second scene below is built with no builders
        // installed.
        RecordingEquipment equipment;
        SimObjectContainer* container = RenderTrack::createTrackScene(&document, supports, nullptr);
        EXPECT_EQ(equipment.supportMainColours, (std::vector<uint32_t>{0xFF0000FF, 0x123456}));
        container->release();
    }
    // Without builders only the segments are made, supports or not.
    SimObjectContainer* container = RenderTrack::createTrackScene(&document, supports, nullptr);
    // The supports pointer is still set, but without a createRailSupports builder that step is
    // passed over.
    EXPECT_EQ(contents(*container), (std::vector<std::string>{"segment", "segment"}));
    container->release();
    supports->release();
}

TEST(TrackScene, EmptyOrMissingDocumentsGiveAnEmptyContainer) {
    RecordingMakers makers;
    TrackDocument empty;
    SimObjectContainer* container = RenderTrack::createTrackScene(&empty, nullptr, nullptr);
    EXPECT_TRUE(container->getObjects().empty());
    container->release();
    // A null document gives a usable empty container, not null, and the caller still has to
    // release it.
    container = RenderTrack::createTrackScene(nullptr, nullptr, nullptr);
    EXPECT_TRUE(container->getObjects().empty());
    container->release();
}

} // namespace
