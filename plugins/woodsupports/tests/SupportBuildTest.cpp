// The build context: every generation works on its own build, so runs side by side or one
// inside another never see each other's data.
#include <gtest/gtest.h>

#include <vector>

#include "plugins/woodsupports/BuildStyles.h"
#include "plugins/woodsupports/GenerationPipeline.h"
#include "plugins/woodsupports/SupportBuild.h"
#include "plugins/woodsupports/tests/support/PlugInFixture.h"

namespace woodsupports::testing {
namespace {

// The structure as plain numbers, for comparing two builds field by field.
std::vector<double> flatten(const SupportOutput& out) {
    std::vector<double> values;
    for (const Vector3& p : out.points) {
        values.insert(values.end(), {p.x, p.y, p.z});
    }
    for (const SupportNode& n : out.nodes) {
        values.insert(values.end(), {n.position.x, n.position.y, n.position.z, n.valueA, double(n.hasValueA),
                                     n.valueB, double(n.hasValueB)});
    }
    for (const SupportLink& l : out.links) {
        values.insert(values.end(), {double(l.kindA), double(l.indexA), double(l.kindB), double(l.indexB),
                                     double(l.tubeType), double(l.tag), l.angle});
    }
    for (const SupportFace& f : out.faces) {
        values.insert(values.end(), {double(f.corners[0]), double(f.corners[1]), double(f.corners[2]),
                                     double(f.corners[3])});
    }
    return values;
}

// What the host holds after a delivery, flattened field by field as flatten does, so the two
// compare equal exactly when the host got the build's structure.
std::vector<double> flatten(const FakeHost& host) {
    std::vector<double> values;
    for (const std::vector<float>& p : host.points) {
        values.insert(values.end(), p.begin(), p.end());
    }
    for (const FakeHost::Node& n : host.nodes) {
        values.insert(values.end(), {n.position[0], n.position[1], n.position[2], n.firstValue, double(n.firstFlag),
                                     n.secondValue, double(n.secondFlag)});
    }
    for (const FakeHost::Beam& b : host.beams) {
        values.insert(values.end(), {double(b.kind1), double(b.index1), double(b.kind2), double(b.index2),
                                     double(b.tubeType), double(b.owner), b.value});
    }
    for (const FakeHost::Face& f : host.faces) {
        values.insert(values.end(), {double(f.points[0]), double(f.points[1]), double(f.points[2]),
                                     double(f.points[3])});
    }
    return values;
}

class SupportBuilds : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        circuit(60.0f, 12.0f, 48).loadInto(host);
        moduleState().settings.buildMode = kBuildPreviewFinal;
        moduleState().settings.buildStyle = kStyleSteeple;
    }
    GenerationContext context() {
        GenerationContext made;
        made.host = HostTrack(&moduleState().hostTable, host.handle());
        made.coaster = host.coaster;
        return made;
    }
    void build(SupportBuild& into) {
        collectTrackData(into, 0, kStyleSteeple, context(), moduleState().settings);
        generateStructure(into);
    }
};

TEST_F(SupportBuilds, TwoBuildsGiveTheSameStructureAndNeitherTouchesTheOther) {
    const std::vector<double> outsideBefore = flatten(testBuild().out);
    const int32_t outsideSamples = testBuild().track.sampleCount();
    SupportBuild first;
    SupportBuild second;
    build(first);
    const std::vector<double> firstStructure = flatten(first.out);
    ASSERT_FALSE(first.out.links.empty());
    build(second);
    EXPECT_EQ(flatten(second.out), firstStructure);
    EXPECT_EQ(second.track.sampleCount(), first.track.sampleCount());
    // Neither run wrote into the build that stands outside a generation.
    EXPECT_EQ(flatten(testBuild().out), outsideBefore);
    EXPECT_EQ(testBuild().track.sampleCount(), outsideSamples);

    // Another track in the second build leaves the first as it was.
    straight(40.0f, 8.0f, 0.0f, 4).loadInto(host);
    build(second);
    EXPECT_NE(flatten(second.out), firstStructure);
    EXPECT_EQ(flatten(first.out), firstStructure);
}

// What the entry point delivers is what a build of the same track holds.
TEST_F(SupportBuilds, TheEntryPointDeliversWhatABuildOfTheTrackHolds) {
    SupportBuild reference;
    build(reference);
    ASSERT_FALSE(reference.out.links.empty());
    VXPlugInActivate(VX_ACTIVATE_TRACK_CHANGED, -1);
    EXPECT_EQ(flatten(host), flatten(reference.out));
}

// A whole generation run from inside another's passes (here from the host's terrain query)
// works on its own build: the outer run delivers the structure it would have delivered alone.
TEST_F(SupportBuilds, ANestedGenerationLeavesTheOuterBuildUntouched) {
    SupportBuild reference;
    build(reference);
    SupportBuild inner;
    bool nested = false;
    host.onCall = [&](const HostCall& call) {
        if (call.name == "hostGetTerrainHeight" && !nested) {
            nested = true;
            straight(40.0f, 8.0f, 0.0f, 4).loadInto(host); // a different track for the inner run
            build(inner);
            circuit(60.0f, 12.0f, 48).loadInto(host);
        }
    };
    SupportBuild outer;
    build(outer);
    ASSERT_TRUE(nested);
    EXPECT_FALSE(inner.out.links.empty());
    EXPECT_NE(flatten(inner.out), flatten(reference.out));
    EXPECT_EQ(flatten(outer.out), flatten(reference.out));
    EXPECT_EQ(outer.track.sampleCount(), reference.track.sampleCount());
}

} // namespace
} // namespace woodsupports::testing
