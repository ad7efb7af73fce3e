/*
 * Asks each track type which device scenes, segment extras and joints between variants it builds,
 * and compares the answers with a table. The table stores factories, so the track types are
 * created inside the test, after the fixture has set up the renderer and mounted the data folder.
 * What a builder returns carries a reference that the test has to release, through ScenePtr for
 * scenes and by hand for render objects. A second test switches the shared catalogue setting to
 * the simulator and back, because the Gerstlauer extras depend on it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/import/tests/MountedModelData.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DScene.h"
#include "engine/tests/RenderObjectFixtures.h"
#include "engine/core/ObjectCache.h"
#include "engine/tests/support/TestFolders.h"
#include "model/catalogue/CatalogueServices.h"
#include "model/catalogue/bandm/BAndMTrackType.h"
#include "model/catalogue/gerstlauer/GerstlauerTrackType.h"
#include "model/catalogue/intamin/IntaminTrackType.h"
#include "model/catalogue/maurer/MaurerTrackType.h"
#include "model/catalogue/premier/PremierTrackType.h"
#include "model/catalogue/schwarzkopf/SchwarzkopfClassicTrackType.h"
#include "model/catalogue/schwarzkopf/SchwarzkopfTrackType.h"
#include "model/catalogue/vekoma/VekomaMineTrainTrackType.h"
#include "model/catalogue/vekoma/VekomaTrackType.h"
#include "model/catalogue/woody/WoodyTrackType.h"
#include "model/section/TrackSection.h"
#include "model/tests/support/FakeSegment.h"

// Which of the five code-built pieces each track type answers, per variant where the piece
// depends on it. Part files come from the generated data tree, as in the programs.
namespace {

// What buildSegmentExtras answers for one variant. A model-file part and a code-built tie are
// both one piece without an attached object (their shapes are the makes' own tests' business).
enum Extras { kNone, kPostAndTie, kPart, kTie = kPart };

// One line of expectations. The three flags say whether the matching create call returns a scene
// at all, and the two arrays are indexed by variant 0 to 3.
struct BuilderRow {
    const char* name;
    std::function<std::unique_ptr<TrackType>()> make;
    bool lim, brake, wheel;
    Extras extras[4];
    // buildVariantTransition from this variant to the other spine (variants 0, 1) or to the
    // single spine (variants 2, 3).
    bool transition[4];
};

// Wraps the creation of a T in a function object. The lambda's unique_ptr<T> converts to a pointer
// to the base type, which lets one table hold all the types.
template <typename T>
std::function<std::unique_ptr<TrackType>()> maker() {
    return [] { return std::make_unique<T>(); };
}

// An empty last initialiser leaves the four transition entries false. Only the three MK1200 rows
// expect a joint, and only between variants 0 and 1.
const BuilderRow kRows[] = {
    {"B&M", maker<BAndMTrackType>(), true, false, false, {kNone, kNone, kNone, kNone}, {}},
    {"B&M inverted", maker<BAndMInvTrackType>(), true, false, false, {kNone, kNone, kNone, kNone}, {}},
    {"Intamin", maker<IntaminTrackType>(), true, true, true, {kPostAndTie, kPostAndTie, kPostAndTie, kPostAndTie}, {}},
    {"Intamin inverted", maker<IntaminInvertedTrackType>(), true, true, true,
     {kPostAndTie, kPostAndTie, kPostAndTie, kPostAndTie}, {}},
    {"Gerstlauer 1200", maker<Gerstlauer1200TrackType>(), false, false, false,
     {kPostAndTie, kPostAndTie, kPart, kPostAndTie}, {}},
    {"Gerstlauer 800", maker<Gerstlauer800TrackType>(), false, false, false,
     {kPostAndTie, kPart, kPostAndTie, kPostAndTie}, {}},
    {"Maurer spinner", maker<MaurerSpinningCoasterTrack>(), false, false, false, {kPart, kNone, kNone, kNone}, {}},
    {"Maurer X-Car", maker<MaurerXCarCoasterTrack>(), false, false, false, {kNone, kNone, kNone, kNone}, {}},
    {"Premier", maker<PremierTrackType>(), true, false, true, {kNone, kNone, kNone, kNone}, {}},
    {"Schwarzkopf", maker<SchwarzkopfTrackType>(), true, false, false, {kNone, kTie, kNone, kNone}, {}},
    {"Schwarzkopf classic", maker<SchwarzkopfClassicTrackType>(), true, false, false, {kNone, kTie, kNone, kNone},
     {}},
    {"MK1200", maker<VekomaMK1200TrackType>(), false, false, false, {kNone, kNone, kNone, kNone},
     {true, true, false, false}},
    {"MK1200 inverted", maker<VekomaMK1200InvertedTrackType>(), true, true, true, {kNone, kNone, kNone, kNone},
     {true, true, false, false}},
    {"MK1200 flyer", maker<VekomaFlyerMK1200TrackType>(), false, false, false, {kNone, kNone, kNone, kNone},
     {true, true, false, false}},
    {"MK900", maker<VekomaMK900TrackType>(), false, true, true, {kNone, kNone, kNone, kNone}, {}},
    {"mine train", maker<VekomaMineTrainTrackType>(), false, false, false, {kNone, kNone, kNone, kNone}, {}},
    {"wooden", maker<WoodyTrackType>(), false, false, false, {kNone, kNone, kNone, kNone}, {}},
};

// Scenes are reference counted, so the smart pointer must give back its reference and not delete.
// A unique_ptr skips its deleter when it holds null, so a create call that returns nothing needs
// no special case.
struct SceneReleaser {
    void operator()(VX3DScene* scene) const { scene->release(); }
};
using ScenePtr = std::unique_ptr<VX3DScene, SceneReleaser>;

// Adds the mounted model data to the renderer fixture. Set-up goes from renderer to data, and
// tear-down goes the other way round.
class TrackTypeBuilders : public vx3d::test::RendererFixture {
protected:
    void SetUp() override {
        RendererFixture::SetUp();
        data.emplace(test_folders::programFolder());
        // A fatal failure in SetUp keeps the test body from running, so missing data shows up here
        // and not as a row of wrong answers. TearDown still runs.
        ASSERT_TRUE(data->isMounted());
    }
    void TearDown() override {
        // Has to come first, while both the mounted data and the renderer still exist, so that no
        // cached part outlives the test that read it.
        vx3d::clearCachedObjects();  // the part models read, cached by path and colours
        data.reset();
        RendererFixture::TearDown();
    }

    // Optional because mounting must wait for SetUp and be undone in TearDown, while a plain
    // member would live from the fixture's construction to its destruction.
    std::optional<vx3d::test::MountedModelData> data;
};

// Sorts an extras object by its shape alone and takes no reference. It is a post with its tie only
// if firstChild is set and the children list is empty; anything else that is not null counts as
// kPart, including an object with neither.
Extras kindOf(const VX3DRenderObject* object) {
    if (object == nullptr) {
        return kNone;
    }
    // A part of several meshes holds one child object per mesh; a post carries its tie alone.
    return object->firstChild != nullptr && object->children.empty() ? kPostAndTie : kPart;
}

} // namespace

TEST_F(TrackTypeBuilders, EveryTrackTypeAnswersTheDevicePiecesOfItsMake) {
    for (const BuilderRow& row : kRows) {
        const std::unique_ptr<TrackType> type = row.make();
        // The temporary ScenePtr releases the scene at the end of the statement, so only the
        // comparison's result is left.
        EXPECT_EQ(ScenePtr(type->createLIMScene()) != nullptr, row.lim) << row.name;
        EXPECT_EQ(ScenePtr(type->createBrakeScene()) != nullptr, row.brake) << row.name;
        EXPECT_EQ(ScenePtr(type->createWheelScene()) != nullptr, row.wheel) << row.name;
        for (int variant = 0; variant < 4; ++variant) {
            // The section kind is plain track, so the variant is the one thing that differs
            // between the four passes.
            const FakeSegment segment(variant, false, false, false, kSectionTrack);
            SegmentExtrasContext context;
            VX3DRenderObject* extras = type->buildSegmentExtras(segment, context);
            EXPECT_EQ(kindOf(extras), row.extras[variant]) << row.name << " variant " << variant;
            if (extras != nullptr) {
                // A count of 1 means the caller holds the sole reference, so the release that
                // follows frees the object. A higher count would point to an owner that outlives
                // the call.
                EXPECT_EQ(extras->refCount, 1) << row.name;
                extras->release();
            }
            // Variant 0 is paired with 1, and 1, 2 and 3 are paired with 0. The pair is never two
            // equal variants, so a joint is really being asked for.
            const int next = variant == 0 ? 1 : 0;
            const uint32_t flags = withTrackVariant(0x1u, variant), nextFlags = withTrackVariant(0x1u, next);
            VX3DRenderObject* joint = type->buildVariantTransition(true, 0xFF808080u, flags, nextFlags, vx3d::Matrix4());
            EXPECT_EQ(joint != nullptr, row.transition[variant]) << row.name << " variant " << variant;
            if (joint != nullptr) {
                // The joint comes with a reference too and would leak without this.
                joint->release();
            }
        }
    }
}

// The simulator's catalogue has no three-tube Gerstlauer track: every connector there takes
// the post and its tie.
TEST_F(TrackTypeBuilders, TheSimulatorsGerstlauerConnectorsAreAllPostsWithTies) {
    // This setting is shared by the whole program, so the last line of the test must put it back.
    // The checks in between are EXPECT ones, which carry on after a failure and still reach that
    // line.
    catalogueServices().program = CatalogueProgram::Simulator;
    const Gerstlauer1200TrackType large;
    const Gerstlauer800TrackType small;
    for (const TrackType* type : {static_cast<const TrackType*>(&large), static_cast<const TrackType*>(&small)}) {
        for (int variant = 0; variant < 4; ++variant) {
            VX3DRenderObject* extras =
                type->buildSegmentExtras(FakeSegment(variant, false, false, false, kSectionTrack), {});
            // In the table above, variant 2 of the 1200 and variant 1 of the 800 answer kPart;
            // with the simulator's setting these two must turn into posts with ties as well.
            EXPECT_EQ(kindOf(extras), kPostAndTie) << type->getTypeId() << " variant " << variant;
            if (extras != nullptr) {
                extras->release();
            }
        }
    }
    catalogueServices().program = CatalogueProgram::Editor;
}
