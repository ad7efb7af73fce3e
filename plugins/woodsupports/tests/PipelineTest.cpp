// The generation frame: when a run happens, its host calls, the output lists with their
// checked links and compaction, and the delivery to the editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "plugins/woodsupports/GenerationPipeline.h"
#include "plugins/woodsupports/OccupancyGrid.h"
#include "plugins/woodsupports/PlugInTexts.h"
#include "plugins/woodsupports/SupportOutput.h"
#include "plugins/woodsupports/TrackParameters.h"
#include "plugins/woodsupports/tests/support/PlugInFixture.h"
#include "plugins/woodsupports/tests/support/PlugInRunInput.h"
#include "plugins/woodsupports/tests/support/StructureInvariants.h"

namespace woodsupports::testing {
namespace {

using Names = std::vector<std::string>;

// Runs whole activations through the exported entry point on a small default track and checks the
// calls that reach the host. Tests that need another track load their own over it.
class Pipeline : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        // Two segments between three vertices, the counts that the segment limit test relies on.
        straight(20.0f, 10.0f, 0.0f, 2).loadInto(host);
    }
    // Filters the recorded calls down to the wanted names, keeping their order and repeats, so
    // that a test can check a sequence without listing the calls in between.
    Names namesAmong(const std::vector<std::string>& wanted) const {
        Names result;
        for (const HostCall& call : host.calls) {
            if (std::find(wanted.begin(), wanted.end(), call.name) != wanted.end()) {
                result.push_back(call.name);
            }
        }
        return result;
    }
};

// The host may notify a change while the plug-in is still reading the track. The hook re-enters
// the export from within a segment read; the inner activation opens and closes its own session but
// starts no second generation.
TEST_F(Pipeline, AChangeNotifiedDuringAGenerationReturnsAtOnce) {
    moduleState().settings.buildMode = kBuildPreviewFinal;
    Names nested;
    bool inside = false;
    host.onCall = [&](const HostCall& call) {
        // Re-enters once only; otherwise each later segment read would add another three names to
        // the list.
        if (call.name == "hostGetSegment" && !inside) {
            inside = true;
            // Inner and outer calls share one list, so the inner ones are those appended from this
            // position on.
            const size_t before = host.calls.size();
            VXPlugInActivate(1, -1);
            for (size_t i = before; i < host.calls.size(); ++i) {
                nested.push_back(host.calls[i].name);
            }
        }
    };
    VXPlugInActivate(1, -1);
    EXPECT_EQ(nested, (Names{"hostBeginSession", "hostAcquireTrack", "hostEndSession"}));
    EXPECT_FALSE(moduleState().generating);
    // The outer run went on to deliver.
    EXPECT_EQ(host.callsNamed("hostResizeAutoSupportData").size(), 2u);
}

// Editability is asked before anything is emptied: the call list holds no resize, so an existing
// preview stays as it was.
TEST_F(Pipeline, GenerateFinalOnATrackThatCannotBeEditedChangesNothingAndSaysSo) {
    moduleState().settings.buildMode = kBuildGenerateFinal;
    host.editable = false;
    VXPlugInActivate(1, -1);
    EXPECT_EQ(host.callNames(),
              (Names{"hostBeginSession", "hostAcquireTrack", "hostCanEditTrack", "message", "hostEndSession"}));
    EXPECT_EQ(host.callsNamed("message").at(0).text, "The track cannot be edited now; no supports were generated.");
    EXPECT_FALSE(moduleState().generating);
}

TEST_F(Pipeline, GenerateFinalDeliversTurnsTheListsIntoSupportsAndEmptiesThePreview) {
    moduleState().settings.buildMode = kBuildGenerateFinal;
    VXPlugInActivate(1, -1);
    // The order matters: the old preview is emptied, the lists are sized and filled, the host
    // turns them into supports, and only then is the preview emptied again. Emptying it before the
    // generate call would leave the host nothing to convert.
    EXPECT_EQ(namesAmong({"cursor on", "cursor off", "hostResizeAutoSupportData", "hostGenerateAutoSupports"}),
              (Names{"cursor on", "hostResizeAutoSupportData", "hostResizeAutoSupportData", "hostGenerateAutoSupports",
                     "hostResizeAutoSupportData", "cursor off"}));
    const auto resizes = host.callsNamed("hostResizeAutoSupportData");
    const std::vector<double> empty{host.handleValue(), 0, 0, 0, 0};
    // The first and third resize carry zero counts; the second, between them, sizes the delivery.
    EXPECT_EQ(resizes[0].args, empty);
    EXPECT_EQ(resizes[2].args, empty);
    EXPECT_EQ(host.callsNamed("hostGenerateAutoSupports").at(0).args, (std::vector<double>{host.handleValue(), 1}));
    // Generate Final is a command of the sheet; a change notification leaves the mode alone.
    EXPECT_EQ(moduleState().settings.buildMode, kBuildGenerateFinal);
}

// Both preview modes read the vertices and deliver, but leave out the host's generate call and the
// wait cursor, which belong to Generate Final.
TEST_F(Pipeline, PreviewQualitiesCollectTheTrackAndDeliverWithoutGenerating) {
    for (const int32_t mode : {kBuildPreviewSimple, kBuildPreviewFinal}) {
        // Calls of the previous mode would otherwise count towards the two resizes.
        host.calls.clear();
        moduleState().settings.buildMode = mode;
        VXPlugInActivate(1, -1);
        EXPECT_EQ(host.generateCount, 0);
        EXPECT_EQ(host.callsNamed("hostResizeAutoSupportData").size(), 2u) << mode;
        EXPECT_FALSE(host.callsNamed("hostGetVertex").empty()) << mode;
        EXPECT_TRUE(namesAmong({"cursor on"}).empty()) << mode;
    }
}

// The failure strikes as the wait cursor is set. The run must still leave an empty preview, close
// the session, clear the generating flag so that later changes are not turned away, and hand on
// the session's result.
TEST_F(Pipeline, AFailedAllocationEndsTheRunWithThePreviewEmptied) {
    moduleState().settings.buildMode = kBuildGenerateFinal;
    ui.failOnWaitCursor = true;
    host.endSessionResult = 3;
    EXPECT_EQ(VXPlugInActivate(1, -1), 3);
    EXPECT_EQ(host.generateCount, 0);
    EXPECT_EQ(host.callsNamed("hostResizeAutoSupportData").back().args,
              (std::vector<double>{host.handleValue(), 0, 0, 0, 0}));
    EXPECT_EQ(host.sessionDepth, 0);
    EXPECT_FALSE(moduleState().generating);
    // The cursor is restored exactly once even though setting it failed.
    EXPECT_EQ(namesAmong({"cursor off"}).size(), 1u);
}

// An open track has one segment fewer than it has vertices, so a single vertex holds none however
// many the host reports. Such tracks stop after the emptying resize, before any vertex is read.
TEST_F(Pipeline, TracksWithoutVerticesOrSegmentsGetAnEmptyPreview) {
    moduleState().settings.buildMode = kBuildPreviewFinal;
    struct Case {
        const char* what;
        int32_t vertices;
        int32_t segments;
    };
    const Case cases[] = {{"no vertices", 0, 5}, {"no segments", 3, 0}, {"one vertex, open", 1, 3}};
    for (const Case& c : cases) {
        host.calls.clear();
        host.vertexCountOverride = c.vertices;
        host.segmentCountOverride = c.segments;
        VXPlugInActivate(1, -1);
        EXPECT_EQ(host.callsNamed("hostResizeAutoSupportData").size(), 1u) << c.what;
        EXPECT_TRUE(host.callsNamed("hostGetVertex").empty()) << c.what;
        EXPECT_EQ(host.sessionDepth, 0) << c.what;
    }
}

// The host's segment count is limited by its vertex count, because a segment needs a vertex at
// both ends: open segment 1 ends at vertex 2, the last one here.
TEST_F(Pipeline, ASegmentCountAboveWhatTheVerticesHoldIsCut) {
    moduleState().settings.buildMode = kBuildPreviewFinal;
    host.segmentCountOverride = 50; // three vertices hold two open segments
    VXPlugInActivate(1, -1);
    for (const HostCall& call : host.callsNamed("hostGetSegment")) {
        // The first argument is the handle, so the index is the second.
        EXPECT_LT(call.args[1], 2);
    }
    for (const HostCall& call : host.callsNamed("hostGetVertex")) {
        EXPECT_LT(call.args[1], 3);
    }
    prepare(0); // the generation's own build is gone: the same collection on the test's
    EXPECT_EQ(trackData().segmentOptions.size(), 2u);

    HostTrack track(&moduleState().hostTable, host.handle());
    CoasterInfo closed{};
    closed.closedCircuit = 1;
    // A closed circuit also joins the last vertex back to the first, so three vertices hold three
    // segments, and the reported 50 is cut to that.
    EXPECT_EQ(track.segmentCount(closed), 3);
    // An index the host refuses reads as a zeroed record.
    const SegmentRecord refused = track.segment(7);
    // Combining the fields with a bitwise or makes a single stray bit in one of them show.
    EXPECT_EQ(refused.selected | refused.sectionKind | int32_t(refused.flags), 0);
    const VertexRecord none = track.vertex(-1);
    EXPECT_EQ(none.position[0], 0.0f);
}

// Runs each build mode with each value placed in a position, a roll and a handle, on top of two
// coinciding vertices. It checks only that the run ends in order: session closed, no bad index
// handed to the host, and the module ready for the next run.
TEST_F(Pipeline, NonFiniteHugeAndZeroLengthInputRunsToTheEnd) {
    const float values[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f, 3e38f, 0.0f};
    for (const int32_t mode : {kBuildPreviewSimple, kBuildPreviewFinal, kBuildGenerateFinal}) {
        for (const float value : values) {
            // Built anew for each value, so that spoiled vertices do not pile up.
            SyntheticTrack track = circuit(20.0f, 10.0f, 6);
            track.vertices[1].position[0] = value;
            track.vertices[2].roll = value;
            track.vertices[3].controlPoint2[2] = value;
            track.vertices[4] = track.vertices[5]; // a zero-length segment
            track.loadInto(host);
            moduleState().settings.buildMode = mode;
            VXPlugInActivate(1, -1);
            EXPECT_EQ(host.sessionDepth, 0) << mode << " " << value;
            EXPECT_EQ(host.badIndexCount, 0) << mode << " " << value;
            EXPECT_FALSE(moduleState().generating);
        }
    }
}

// Whatever the host hands over, the editor waits no longer than the generation's budget: a
// run past it delivers nothing, logs it and, on Generate Final, says so and makes no supports.
TEST_F(Pipeline, AGenerationPastItsTimeBudgetDeliversNothingAndSaysSo) {
    straight(200.0f, 30.0f, 0.0f, 10).loadInto(host);
    // A negative budget puts the deadline before the start, so the run is late from its first
    // check and the test does not depend on the speed of the machine.
    moduleState().generationBudget = std::chrono::milliseconds(-1);
    for (const int32_t mode : {kBuildPreviewSimple, kBuildPreviewFinal, kBuildGenerateFinal}) {
        host.calls.clear();
        ui.logLines.clear();
        generate(mode, kStyleChapel);
        // The preview is emptied first, and nothing is delivered after.
        EXPECT_EQ(host.callsNamed("hostResizeAutoSupportData").size(), 1u) << mode;
        EXPECT_TRUE(host.points.empty() && host.beams.empty() && host.nodes.empty()) << mode;
        EXPECT_TRUE(host.callsNamed("hostGenerateAutoSupports").empty()) << mode;
        // The log gets one line per run, not one for each place that notices the deadline.
        ASSERT_EQ(ui.logLines.size(), 1u) << mode;
        EXPECT_NE(ui.logLines[0].find("took longer than -1 ms"), std::string::npos) << ui.logLines[0];
        const std::vector<HostCall> messages = host.callsNamed("message");
        // Only the explicit command interrupts the user with a message; previews run on each
        // change and just log.
        if (mode == kBuildGenerateFinal) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, kEnglishTexts.overBudget);
        } else {
            EXPECT_TRUE(messages.empty()) << mode;
        }
        EXPECT_EQ(host.sessionDepth, 0);
        EXPECT_FALSE(moduleState().generating);
    }
    // The same track with the normal budget gives beams, which shows that the empty results above
    // came from the budget and not from the input.
    moduleState().generationBudget = kGenerationBudget;
    ui.logLines.clear();
    generate(kBuildPreviewFinal, kStyleChapel);
    EXPECT_FALSE(host.beams.empty());
    EXPECT_TRUE(ui.logLines.empty());
}

// Once the time is spent nothing is built, so the grid is not filled either: on a loaded
// machine its fill would keep a run that already failed going.
TEST_F(Pipeline, AGenerationPastItsTimeBudgetFillsNoGrid) {
    circuit(30.0f, 10.0f, 8).loadInto(host);
    prepare(0);
    // The grid has to be filled at first, or the empty one below would prove nothing.
    ASSERT_GT(trackData().grid.width, 0);
    trackData().overBudget = true;
    // A fill after the deadline must also clear what the grid held; old cells left behind would
    // describe an earlier state.
    fillOccupancyGrid(trackData());
    EXPECT_EQ(trackData().grid.width, 0);
    EXPECT_TRUE(trackData().grid.sampleIndices.empty());
}

// Generate Final on a big park is given time in proportion to its track: one budget per
// kSamplesPerBudget samples; a preview keeps its budget, and so does any track small enough
// for a fuzz input, however hostile.
TEST_F(Pipeline, GenerateFinalGetsABudgetThatGrowsWithTheSamplesOfTheTrack) {
    using std::chrono::milliseconds;
    struct Case {
        int32_t samples;
        milliseconds budget;
    };
    const Case cases[] = {{0, milliseconds(2000)},
                          {kSamplesPerBudget, milliseconds(2000)},
                          {2 * kSamplesPerBudget, milliseconds(4000)},
                          {32 * kSamplesPerBudget + kSamplesPerBudget / 2, milliseconds(65000)}};
    // Up to one budget's worth of samples the base of 2000 ms stays, even for none. Beyond that it
    // grows in proportion and not in whole steps: 32.5 times the samples give 32.5 * 2000 = 65000
    // ms.
    for (const Case& c : cases) {
        EXPECT_EQ(finalGenerationBudget(kGenerationBudget, c.samples), c.budget) << c.samples;
    }
    // The largest fuzz input times the samples per segment, plus the one sample that closes the
    // track, still fits into a single budget. Raising the vertex limit or refining the step can
    // break this.
    EXPECT_LE(int32_t(kMaxInputVertices) * int32_t(std::lround(1.0f / kSampleStepFinal)) + 1, kSamplesPerBudget);

    // A 3 km straight of 6000 samples: the deadline is set again once they are counted.
    straight(3000.0f, 10.0f, 0.0f, 120).loadInto(host);
    for (const bool final : {false, true}) {
        GenerationContext context;
        context.host = HostTrack(&moduleState().hostTable, host.handle());
        context.coaster = host.coaster;
        context.start = GenerationClock::now();
        context.budget = kGenerationBudget;
        // The deadline starts out from the plain budget, since the sample count is not known yet.
        context.deadline = context.start + context.budget;
        // This flag alone separates the two runs, so any difference in the deadline comes from it.
        context.growsWithSamples = final;
        collectTrackData(testBuild(), 0, kStyleChapel, context, moduleState().settings);
        prepareTrackSamples(testBuild());
        // The figures are read from the build, where the deadline is moved once the samples are
        // counted.
        const GenerationContext& used = testBuild().track.context;
        const int32_t samples = testBuild().track.sampleCount();
        // With fewer samples both runs would expect the same 2000 ms and the comparison would say
        // nothing.
        ASSERT_GT(samples, kSamplesPerBudget);
        const milliseconds expected = final ? finalGenerationBudget(kGenerationBudget, samples) : kGenerationBudget;
        // Measured from the original start, so the time spent collecting the track counts against
        // the larger budget too.
        EXPECT_EQ(used.deadline - used.start, expected) << (final ? "final" : "preview");
        EXPECT_EQ(used.budget, expected);
    }
}

// A vertex or handle that is not a number, or lies over 100 km out, or a roll of 1000 rad or
// more (whose side points lie hundreds of metres off, where no post stands) leaves out the
// segments that use it, says so, and every other segment keeps its samples and its supports.
// A roll the editor allows is no reason to leave anything out and logs nothing.
TEST_F(Pipeline, ASegmentWithANonFiniteOrFarOutValueIsSkippedAndTheOthersGetSupports) {
    struct Case {
        const char* what;
        std::function<void(VertexRecord&)> spoil; // of vertex 5
        std::vector<int32_t> skipped;
    };
    // Vertex 5 ends segment 4 and starts segment 5. Its position and roll serve both, while the
    // incoming handle shapes only segment 4 and the outgoing one only segment 5, hence the
    // different lists.
    const Case cases[] = {
        {"NaN in the outgoing handle", [](VertexRecord& v) { v.controlPoint2[0] = NAN; }, {5}},
        {"NaN in the incoming handle", [](VertexRecord& v) { v.controlPoint1[0] = NAN; }, {4}},
        {"an infinite position", [](VertexRecord& v) { v.position[2] = INFINITY; }, {4, 5}},
        {"a NaN roll", [](VertexRecord& v) { v.roll = NAN; }, {4, 5}},
        {"a handle 200 km out", [](VertexRecord& v) { v.controlPoint2[2] = 2e5f; }, {5}},
        {"a position 1e20 m out", [](VertexRecord& v) { v.position[0] = 1e20f; }, {4, 5}},
        {"a roll of 1000 rad", [](VertexRecord& v) { v.roll = 1e3f; }, {4, 5}},
        {"a roll of -1000 rad", [](VertexRecord& v) { v.roll = -1e3f; }, {4, 5}},
        {"a roll of 1e6 rad", [](VertexRecord& v) { v.roll = 1e6f; }, {4, 5}},
        {"a roll of -1e20 rad", [](VertexRecord& v) { v.roll = -1e20f; }, {4, 5}},
        {"a roll of 3e38 rad", [](VertexRecord& v) { v.roll = 3e38f; }, {4, 5}},
        {"a roll of 270 degrees", [](VertexRecord& v) { v.roll = 4.71f; }, {}},
        {"a roll of -270 degrees", [](VertexRecord& v) { v.roll = -4.71f; }, {}},
    };
    constexpr int32_t kSegments = 40;
    for (const Case& c : cases) {
        // Forty segments over 200 m are 5 m each, which puts vertex 5 at x = 25.
        SyntheticTrack track = straight(200.0f, 10.0f, 0.0f, kSegments);
        c.spoil(track.vertices[5]);
        track.loadInto(host);
        ui.logLines.clear();
        generate(kBuildPreviewFinal, kStyleSimple);
        std::vector<int> samplesOf(kSegments, 0);
        for (const TrackSample& sample : trackData().trackSamples) {
            // A sample's index is the number of its segment, and a number outside the track makes
            // at() throw.
            ++samplesOf.at(size_t(sample.index));
        }
        // Footings stand every 3 samples along the 5 m segments: one or more per segment.
        std::vector<int> footingsOf(kSegments, 0);
        for (const FakeHost::Node& node : host.nodes) {
            // Sorts a footing by its x: 37 m falls into segment 7. The clamp takes in one at the
            // very end, where 200 / 5 would give 40.
            ++footingsOf.at(std::clamp(int(node.position[0] / 5.0f), 0, kSegments - 1));
        }
        for (int32_t segment = 0; segment < kSegments; ++segment) {
            const bool skipped = std::count(c.skipped.begin(), c.skipped.end(), segment) != 0;
            // Checked in both directions: a skipped segment has no samples at all, and any other
            // has at least one.
            EXPECT_EQ(samplesOf[size_t(segment)] == 0, skipped) << c.what << ", segment " << segment;
            // Footings are required only from segment 7 on, clear of the gap that segments 4 and 5
            // may leave.
            if (!skipped && segment > 6) {
                EXPECT_GT(footingsOf[size_t(segment)], 0) << c.what << ", segment " << segment;
            }
        }
        EXPECT_EQ(structureFault(host), "") << c.what;
        if (c.skipped.empty()) {
            // The streamed text is evaluated only when the check fails, and then there is a first
            // line to show.
            EXPECT_TRUE(ui.logLines.empty()) << c.what << ": " << ui.logLines.front();
            continue;
        }
        // Two neighbouring segments left out still make one log line, which names the first of
        // them.
        ASSERT_EQ(ui.logLines.size(), 1u) << c.what;
        // The blank after the number keeps segment 4 from matching a line about segment 40.
        EXPECT_NE(ui.logLines[0].find("No supports for segment " + std::to_string(c.skipped[0]) + " "),
                  std::string::npos)
            << ui.logLines[0];
    }
}

// Works on the output lists directly, without a whole generation, so that a test knows the index
// of each point, node and link it adds.
class OutputLists : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        // The expected indices count from 0, so the lists have to start empty.
        clearSupportOutput(supportOutput());
    }
};

// Each append returns the position of its record in its own list, and links to points and links to
// nodes share one list. A refused face returns -1.
TEST_F(OutputLists, AppendOperationsStoreTheirRecords) {
    EXPECT_EQ(addPoint(supportOutput(), {1, 2, 3}), 0);
    EXPECT_EQ(addNode(supportOutput(), {4, 5, 6}, 0.0f, 0.0f), 0);
    // The first of the two numbers ends up as value B, and a zero counts as not given: 2.5 and 0
    // set B and leave A unset.
    EXPECT_EQ(addNode(supportOutput(), {4, 5, 6}, 2.5f, 0.0f), 1);
    EXPECT_EQ(addLink(supportOutput(), 0, 0, 9, 3, true, 0.25f), 0);
    EXPECT_EQ(addLinkToNode(supportOutput(), 0, 1, 7, 1, false, 0.0f), 1);
    const SupportOutput& output = supportOutput();
    // The height of 5 passed in is dropped, because a node stands on the ground.
    EXPECT_EQ(output.nodes[0].position.y, 0.0f);
    EXPECT_FALSE(output.nodes[0].hasValueA || output.nodes[0].hasValueB);
    EXPECT_TRUE(output.nodes[1].hasValueB);
    EXPECT_FALSE(output.nodes[1].hasValueA);
    // The flag adds 4 to the tag, so 3 with the flag is stored as 7; the second link has no flag
    // and keeps its 1.
    EXPECT_EQ(output.links[0].tag, 7);
    EXPECT_EQ(output.links[0].kindB, kPointEnd);
    EXPECT_EQ(output.links[1].kindB, kNodeEnd);
    EXPECT_EQ(output.links[1].tag, 1);

    // One negative corner, wherever it stands, refuses the whole face.
    EXPECT_EQ(addFace(supportOutput(), 0, 1, -1, 2), -1);
    EXPECT_EQ(addFace(supportOutput(), -1, 0, 0, 0), -1);
    EXPECT_TRUE(output.faces.empty());
    // Only negative corners are refused. Points 1 to 3 do not exist here, so a caller must pass
    // indices that it got from adding points.
    EXPECT_EQ(addFace(supportOutput(), 0, 1, 2, 3), 0);
}

// Links near a level straight along x from 0 to 20 m, 10 m up: its clearance is the box
// 0 < x < 19.5 or so, -1.5 < z < 1.5, 9.35 < y < 13.35. A member is refused wherever along it it
// enters the box, also between the few points the checks once probed (ends and middle, and
// quarters or tenths of the long ones), and kept when it only touches the box's faces or grazes
// it within a centimetre and a half of an end.
TEST_F(OutputLists, CheckedLinksAreRefusedWhereverTheyEnterTheClearance) {
    straight(20.0f, 10.0f).loadInto(host);
    prepare(0);
    enum Kind { kChecked, kLong, kToNode };
    struct Case {
        const char* what;
        Kind kind;
        Vector3 from;
        Vector3 to; // a footing's y is 0 whatever is given
        bool added;
    };
    // A steep brace whose stretch in the box lies between 0.6 and 0.7 of the way.
    const Vector3 braceTop{10.0f, 32.4f, -32.5f};
    // Along the brace z = -32.5 + 50t, which lies within 1.5 m of the middle for t from 0.62 to
    // 0.68. The height there falls from 12.3 to 10.4 m, inside the box. Probes at 0.6 and 0.7
    // would find z at -2.5 and 2.5 and miss it.
    const Vector3 braceFoot{10.0f, 0.0f, 17.5f};
    // The first beam has its middle at z = -3, outside the box, yet crosses it from z = -1.5 on.
    // The corner case enters at x = 0, z = -1 and leaves at x = 0.5, z = -1.5. The short links
    // straddle the tolerance at an end: 1.9 mm is forgiven, 3 cm is not.
    const Case cases[] = {
        {"a 12 m beam across, its middle beside the track",
         kChecked,
         {10.0f, 10.5f, -9.0f},
         {10.0f, 10.5f, 3.0f},
         false},
        {"the same beam as a long link", kLong, {10.0f, 10.5f, -9.0f}, {10.0f, 10.5f, 3.0f}, false},
        {"a 12 m beam beside the track", kChecked, {4.0f, 10.5f, -2.0f}, {16.0f, 10.5f, -2.0f}, true},
        {"a 12 m beam just over the clearance", kLong, {4.0f, 13.4f, 0.0f}, {16.0f, 13.4f, 0.0f}, true},
        {"a 12 m beam just under its top", kLong, {4.0f, 13.3f, 0.0f}, {16.0f, 13.3f, 0.0f}, false},
        {"a steep brace through it between two tenths", kLong, braceTop, braceFoot, false},
        {"the same brace down to a footing", kToNode, braceTop, braceFoot, false},
        {"a post down the clearance's side face", kChecked, {10.0f, 20.0f, 1.5f}, {10.0f, 5.0f, 1.5f}, true},
        {"a post down to a footing beside the track", kToNode, {10.0f, 20.0f, 2.0f}, {10.0f, 0.0f, 2.0f}, true},
        {"a beam cutting the box's first corner", kChecked, {-1.0f, 11.0f, 0.0f}, {3.0f, 11.0f, -4.0f}, false},
        {"an end inside", kChecked, {10.0f, 11.0f, 0.3f}, {10.0f, 11.0f, 8.0f}, false},
        {"a 0.7 m link whose first 1.9 mm lie in the box", kChecked, {10.0f, 11.0f, 1.4981f}, {10.0f, 11.3f, 2.13f},
         true},
        {"the same link drawn the other way", kLong, {10.0f, 11.3f, 2.13f}, {10.0f, 11.0f, 1.4981f}, true},
        {"a 0.7 m link whose first 3 cm lie in the box", kChecked, {10.0f, 11.0f, 1.47f}, {10.0f, 11.3f, 2.13f}, false},
        {"a graze at one end and on through the box", kLong, {10.0f, 11.0f, 1.4981f}, {10.0f, 11.0f, -0.5f}, false},
        {"a 2 cm member inside, tested whole", kChecked, {10.0f, 11.0f, 0.0f}, {10.0f, 11.0f, 0.02f}, false},
        {"nothing in the way", kLong, {-1.0f, 10.5f, -30.0f}, {-1.0f, 10.5f, 30.0f}, true},
    };
    for (const Case& c : cases) {
        // With cleared lists the case's first point, and its node if it has one, get index 0,
        // which the repeated call below relies on.
        clearSupportOutput(supportOutput());
        // The previous case switched detection off at its end.
        trackData().segmentCollisionDetection = true;
        const int32_t a = addPoint(supportOutput(), c.from);
        bool added = false;
        if (c.kind == kToNode) {
            const int32_t node = addNode(supportOutput(), c.to, 0.0f, 0.0f);
            added = addCheckedLinkToNode(testBuild(), a, node, 9, 0, false, 0.0f);
        } else {
            const int32_t b = addPoint(supportOutput(), c.to);
            added = c.kind == kChecked ? addCheckedLink(testBuild(), a, b, 9, 0, false, 0.0f)
                                       : addCheckedLongLink(testBuild(), a, b, 9, 0, false, 0.0f);
        }
        EXPECT_EQ(added, c.added) << c.what;
        // A refused link must leave no record behind, not just return false.
        EXPECT_EQ(supportOutput().links.size(), c.added ? 1u : 0u) << c.what;
        // Collision detection off: every link is added.
        trackData().segmentCollisionDetection = false;
        // Uses the same ends again: node 0, or the point added right after the first.
        EXPECT_TRUE(c.kind == kToNode ? addCheckedLinkToNode(testBuild(), a, 0, 9, 0, false, 0.0f)
                                      : addCheckedLongLink(testBuild(), a, a + 1, 9, 0, false, 0.0f))
            << c.what;
    }
    // Nor in simple quality.
    prepare(1);
    clearSupportOutput(supportOutput());
    const int32_t a = addPoint(supportOutput(), {10.0f, 10.5f, -9.0f});
    const int32_t b = addPoint(supportOutput(), {10.0f, 10.5f, 3.0f});
    // This is the beam that the first case above refused.
    EXPECT_TRUE(addCheckedLink(testBuild(), a, b, 9, 0, false, 0.0f));
    // A negative index is refused even here, where no collision is tested, so the index check does
    // not depend on the quality or the detection setting.
    EXPECT_FALSE(addCheckedLink(testBuild(), -1, 0, 9, 0, false, 0.0f));
    EXPECT_FALSE(addCheckedLongLink(testBuild(), 0, -1, 9, 0, false, 0.0f));
    EXPECT_FALSE(addCheckedLinkToNode(testBuild(), 0, -1, 9, 0, false, 0.0f));
}

// Nodes that no link uses are dropped, as are points that neither a link nor a face uses, and the
// remaining references are rewritten. Renumbering changes the indices, so the test follows the
// records by their coordinates.
TEST_F(OutputLists, CompactionDropsUnusedNodesAndPointsAndRenumbersTheLinks) {
    for (int i = 0; i < 4; ++i) {
        // A node's x, and below a point's y, equals its index at creation, which identifies it
        // after it has moved.
        addNode(supportOutput(), {float(i), 0.0f, 0.0f}, 0.0f, 0.0f);
    }
    for (int i = 0; i < 6; ++i) {
        addPoint(supportOutput(), {0.0f, float(i), 0.0f});
    }
    addLinkToNode(supportOutput(), 5, 3, 9, 0, false, 0.0f);
    addLinkToNode(supportOutput(), 2, 1, 9, 0, false, 0.0f);
    addLink(supportOutput(), 2, 5, 8, 1, false, 0.0f);
    // Point 4 is used by this face alone, so its survival shows that faces count as users.
    addFace(supportOutput(), 2, 5, 4, 2);
    // Links use nodes 3 and 1, so 0 and 2 go.
    EXPECT_EQ(compactNodes(supportOutput()), 2);
    // Points 2, 4 and 5 are in use, so 0, 1 and 3 go.
    EXPECT_EQ(compactPoints(supportOutput()), 3);
    const SupportOutput& output = supportOutput();
    ASSERT_EQ(output.nodes.size(), 2u);
    ASSERT_EQ(output.points.size(), 3u);
    for (const SupportLink& link : output.links) {
        const Vector3 a = output.points[size_t(link.indexA)];
        if (link.kindB == kNodeEnd) {
            // Point 5 stood on node 3, point 2 on node 1.
            EXPECT_EQ(output.nodes[size_t(link.indexB)].position.x, a.y == 5.0f ? 3.0f : 1.0f);
        } else {
            EXPECT_EQ(a.y, 2.0f);
            EXPECT_EQ(output.points[size_t(link.indexB)].y, 5.0f);
        }
    }
    const int32_t* corners = output.faces[0].corners;
    EXPECT_EQ(output.points[size_t(corners[0])].y, 2.0f);
    EXPECT_EQ(output.points[size_t(corners[1])].y, 5.0f);
    EXPECT_EQ(output.points[size_t(corners[2])].y, 4.0f);
    // Nothing left to drop: the lists stay.
    EXPECT_EQ(compactNodes(supportOutput()), 0);
    EXPECT_EQ(compactPoints(supportOutput()), 0);
}

// Fixes the delivery call by call: the resize with the counts, then points, nodes, beams and
// faces, each in list order. The resize has to lead, since the host's lists need their size before
// entries are set.
TEST_F(OutputLists, AHandFilledStructureIsDeliveredAsTheExactCallList) {
    addPoint(supportOutput(), {1.0f, 2.0f, 3.0f});
    addPoint(supportOutput(), {4.0f, 5.0f, 6.0f});
    SupportNode node;
    node.position = {7.0f, 0.0f, 8.0f};
    node.valueA = 1.5f;
    node.hasValueA = true;
    // Pushed directly to set value A, with value B left out.
    supportOutput().nodes.push_back(node);
    addLinkToNode(supportOutput(), 1, 0, 9, 2, true, 0.5f);
    addLink(supportOutput(), 0, 1, 8, 1, false, -0.25f);
    addFace(supportOutput(), 0, 1, 1, 0);
    deliverStructure(supportOutput(), HostTrack(&moduleState().hostTable, host.handle()));
    const double h = host.handleValue();
    // One node, two points, two links and one face give the resize counts. In the beam calls, kind
    // 2 is a point and kind 1 a node, each followed by its index. The first beam's tag 2 with the
    // flag arrives as 6, the second's 1 without it as 1.
    const std::vector<std::pair<std::string, std::vector<double>>> expected = {
        {"hostResizeAutoSupportData", {h, 1, 2, 2, 1}},
        {"hostSetAutoSupportPoint", {h, 0, 1, 2, 3}},
        {"hostSetAutoSupportPoint", {h, 1, 4, 5, 6}},
        {"hostSetAutoSupportNode", {h, 0, 0, 7, 0, 8, 0, 1.5, 0, 1}},
        {"hostSetAutoSupportBeam", {h, 0, 2, 1, 1, 0, 9, 6, 0.5}},
        {"hostSetAutoSupportBeam", {h, 1, 2, 0, 2, 1, 8, 1, -0.25}},
        {"hostSetAutoSupportFace", {h, 0, 0, 0, 1, 1, 0, 0}},
    };
    // Ends the test on a wrong length, because the loop reads both lists by the same index.
    ASSERT_EQ(host.calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(host.calls[i].name, expected[i].first) << i;
        EXPECT_EQ(host.calls[i].args, expected[i].second) << i;
    }
    EXPECT_EQ(host.badIndexCount, 0);
}

TEST_F(OutputLists, GroundHeightComesFromTheHostsTerrain) {
    straight(10.0f, 10.0f).loadInto(host);
    // A slope that weighs x and z differently shows up swapped coordinates: 3 + 2 * 4 = 11, while
    // the other way round would give 10.
    host.terrain = [](float x, float z) { return x + 2.0f * z; };
    prepare(0);
    // The point's own height of 50 must not enter the result.
    EXPECT_EQ(groundHeightAt(trackData(), {3.0f, 50.0f, 4.0f}), 11.0f);
}

} // namespace
} // namespace woodsupports::testing
