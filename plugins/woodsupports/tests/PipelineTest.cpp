// The generation frame: when a run happens, its host calls, the output lists with their
// checked links and compaction, and the delivery to the editor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "plugins/woodsupports/GenerationPipeline.h"
#include "plugins/woodsupports/SupportOutput.h"
#include "plugins/woodsupports/tests/support/PlugInFixture.h"

namespace woodsupports::testing {
namespace {

using Names = std::vector<std::string>;

class Pipeline : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        straight(20.0f, 10.0f, 0.0f, 2).loadInto(host);
    }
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

TEST_F(Pipeline, AChangeNotifiedDuringAGenerationReturnsAtOnce) {
    moduleState().settings.buildMode = kBuildPreviewFinal;
    Names nested;
    bool inside = false;
    host.onCall = [&](const HostCall& call) {
        if (call.name == "hostGetSegment" && !inside) {
            inside = true;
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
    EXPECT_EQ(namesAmong({"cursor on", "cursor off", "hostResizeAutoSupportData", "hostGenerateAutoSupports"}),
              (Names{"cursor on", "hostResizeAutoSupportData", "hostResizeAutoSupportData", "hostGenerateAutoSupports",
                     "hostResizeAutoSupportData", "cursor off"}));
    const auto resizes = host.callsNamed("hostResizeAutoSupportData");
    const std::vector<double> empty{host.handleValue(), 0, 0, 0, 0};
    EXPECT_EQ(resizes[0].args, empty);
    EXPECT_EQ(resizes[2].args, empty);
    EXPECT_EQ(host.callsNamed("hostGenerateAutoSupports").at(0).args, (std::vector<double>{host.handleValue(), 1}));
    // Generate Final is a command of the sheet; a change notification leaves the mode alone.
    EXPECT_EQ(moduleState().settings.buildMode, kBuildGenerateFinal);
}

TEST_F(Pipeline, PreviewQualitiesCollectTheTrackAndDeliverWithoutGenerating) {
    for (const int32_t mode : {kBuildPreviewSimple, kBuildPreviewFinal}) {
        host.calls.clear();
        moduleState().settings.buildMode = mode;
        VXPlugInActivate(1, -1);
        EXPECT_EQ(host.generateCount, 0);
        EXPECT_EQ(host.callsNamed("hostResizeAutoSupportData").size(), 2u) << mode;
        EXPECT_FALSE(host.callsNamed("hostGetVertex").empty()) << mode;
        EXPECT_TRUE(namesAmong({"cursor on"}).empty()) << mode;
    }
}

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
    EXPECT_EQ(namesAmong({"cursor off"}).size(), 1u);
}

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

TEST_F(Pipeline, ASegmentCountAboveWhatTheVerticesHoldIsCut) {
    moduleState().settings.buildMode = kBuildPreviewFinal;
    host.segmentCountOverride = 50; // three vertices hold two open segments
    VXPlugInActivate(1, -1);
    for (const HostCall& call : host.callsNamed("hostGetSegment")) {
        EXPECT_LT(call.args[1], 2);
    }
    for (const HostCall& call : host.callsNamed("hostGetVertex")) {
        EXPECT_LT(call.args[1], 3);
    }
    EXPECT_EQ(trackData().segmentOptions.size(), 2u);

    HostTrack track(&moduleState().hostTable, host.handle());
    CoasterInfo closed{};
    closed.closedCircuit = 1;
    EXPECT_EQ(track.segmentCount(closed), 3);
    // An index the host refuses reads as a zeroed record.
    const SegmentRecord refused = track.segment(7);
    EXPECT_EQ(refused.selected | refused.sectionKind | int32_t(refused.flags), 0);
    const VertexRecord none = track.vertex(-1);
    EXPECT_EQ(none.position[0], 0.0f);
}

TEST_F(Pipeline, NonFiniteHugeAndZeroLengthInputRunsToTheEnd) {
    const float values[] = {NAN, INFINITY, -INFINITY, 1e30f, -1e30f, 3e38f, 0.0f};
    for (const int32_t mode : {kBuildPreviewSimple, kBuildPreviewFinal, kBuildGenerateFinal}) {
        for (const float value : values) {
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

class OutputLists : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        clearSupportOutput();
    }
};

TEST_F(OutputLists, AppendOperationsStoreTheirRecords) {
    EXPECT_EQ(addPoint({1, 2, 3}), 0);
    EXPECT_EQ(addNode({4, 5, 6}, 0.0f, 0.0f), 0);
    EXPECT_EQ(addNode({4, 5, 6}, 2.5f, 0.0f), 1);
    EXPECT_EQ(addLink(0, 0, 9, 3, true, 0.25f), 0);
    EXPECT_EQ(addLinkToNode(0, 1, 7, 1, false, 0.0f), 1);
    const SupportOutput& output = supportOutput();
    EXPECT_EQ(output.nodes[0].position.y, 0.0f);
    EXPECT_FALSE(output.nodes[0].hasValueA || output.nodes[0].hasValueB);
    EXPECT_TRUE(output.nodes[1].hasValueB);
    EXPECT_FALSE(output.nodes[1].hasValueA);
    EXPECT_EQ(output.links[0].tag, 7);
    EXPECT_EQ(output.links[0].kindB, kPointEnd);
    EXPECT_EQ(output.links[1].kindB, kNodeEnd);
    EXPECT_EQ(output.links[1].tag, 1);

    EXPECT_EQ(addFace(0, 1, -1, 2), -1);
    EXPECT_EQ(addFace(-1, 0, 0, 0), -1);
    EXPECT_TRUE(output.faces.empty());
    EXPECT_EQ(addFace(0, 1, 2, 3), 0);
}

// Links across a short straight (x 0 to 0.52, 10 m up): its clearance is a thin box, so the
// probes that hit show which fractions each kind of link tests.
TEST_F(OutputLists, CheckedLinksProbeTheirFractionsAndABlockedProbeAddsNothing) {
    straight(0.6f, 10.0f).loadInto(host);
    prepare(0);
    ASSERT_EQ(trackData().sampleCount(), 2);
    struct Case {
        const char* what;
        float fromX;
        float toX;
        int kind; // 0 checked, 1 long, 2 to a node
        bool added;
    };
    const Case cases[] = {
        {"short: the middle", -2.0f, 2.5f, 0, false},
        {"short: a quarter is not probed", -1.0f, 3.8f, 0, true},
        {"long under 10 m: a quarter", -1.0f, 3.8f, 1, false},
        {"long under 10 m: a tenth is not probed", -0.8f, 9.1f, 1, true},
        {"long from 10 m: a tenth", -0.8f, 9.3f, 1, false},
        {"to a node from 10 m: a tenth", -0.8f, 9.3f, 2, false},
        {"an end", 0.3f, 5.0f, 0, false},
        {"nothing in the way", 1.0f, 30.0f, 1, true},
    };
    for (const Case& c : cases) {
        clearSupportOutput();
        trackData().segmentCollisionDetection = true;
        const float y = 10.5f;
        const int32_t a = addPoint({c.fromX, y, 0.0f});
        bool added = false;
        if (c.kind == 2) {
            // The footing stands on the ground: a tenth of the way down lies at 9.45 m, inside.
            const int32_t node = addNode({c.toX, 0.0f, 0.0f}, 0.0f, 0.0f);
            added = addCheckedLinkToNode(a, node, 9, 0, false, 0.0f);
        } else {
            const int32_t b = addPoint({c.toX, y, 0.0f});
            added = c.kind == 0 ? addCheckedLink(a, b, 9, 0, false, 0.0f) : addCheckedLongLink(a, b, 9, 0, false, 0.0f);
        }
        EXPECT_EQ(added, c.added) << c.what;
        EXPECT_EQ(supportOutput().links.size(), c.added ? 1u : 0u) << c.what;
        // Collision detection off or simple quality: every link is added.
        trackData().segmentCollisionDetection = false;
        EXPECT_TRUE(c.kind == 2 ? addCheckedLinkToNode(a, 0, 9, 0, false, 0.0f)
                                : addCheckedLongLink(a, a + 1, 9, 0, false, 0.0f))
            << c.what;
    }
    EXPECT_FALSE(addCheckedLink(-1, 0, 9, 0, false, 0.0f));
    EXPECT_FALSE(addCheckedLongLink(0, -1, 9, 0, false, 0.0f));
    EXPECT_FALSE(addCheckedLinkToNode(0, -1, 9, 0, false, 0.0f));
}

TEST_F(OutputLists, CompactionDropsUnusedNodesAndPointsAndRenumbersTheLinks) {
    for (int i = 0; i < 4; ++i) {
        addNode({float(i), 0.0f, 0.0f}, 0.0f, 0.0f);
    }
    for (int i = 0; i < 6; ++i) {
        addPoint({0.0f, float(i), 0.0f});
    }
    addLinkToNode(5, 3, 9, 0, false, 0.0f);
    addLinkToNode(2, 1, 9, 0, false, 0.0f);
    addLink(2, 5, 8, 1, false, 0.0f);
    addFace(2, 5, 4, 2);
    EXPECT_EQ(compactNodes(), 2);
    EXPECT_EQ(compactPoints(), 3);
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
    EXPECT_EQ(compactNodes(), 0);
    EXPECT_EQ(compactPoints(), 0);
}

TEST_F(OutputLists, AHandFilledStructureIsDeliveredAsTheExactCallList) {
    addPoint({1.0f, 2.0f, 3.0f});
    addPoint({4.0f, 5.0f, 6.0f});
    SupportNode node;
    node.position = {7.0f, 0.0f, 8.0f};
    node.valueA = 1.5f;
    node.hasValueA = true;
    supportOutput().nodes.push_back(node);
    addLinkToNode(1, 0, 9, 2, true, 0.5f);
    addLink(0, 1, 8, 1, false, -0.25f);
    addFace(0, 1, 1, 0);
    deliverStructure(HostTrack(&moduleState().hostTable, host.handle()));
    const double h = host.handleValue();
    const std::vector<std::pair<std::string, std::vector<double>>> expected = {
        {"hostResizeAutoSupportData", {h, 1, 2, 2, 1}},
        {"hostSetAutoSupportPoint", {h, 0, 1, 2, 3}},
        {"hostSetAutoSupportPoint", {h, 1, 4, 5, 6}},
        {"hostSetAutoSupportNode", {h, 0, 0, 7, 0, 8, 0, 1.5, 0, 1}},
        {"hostSetAutoSupportBeam", {h, 0, 2, 1, 1, 0, 9, 6, 0.5}},
        {"hostSetAutoSupportBeam", {h, 1, 2, 0, 2, 1, 8, 1, -0.25}},
        {"hostSetAutoSupportFace", {h, 0, 0, 0, 1, 1, 0, 0}},
    };
    ASSERT_EQ(host.calls.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(host.calls[i].name, expected[i].first) << i;
        EXPECT_EQ(host.calls[i].args, expected[i].second) << i;
    }
    EXPECT_EQ(host.badIndexCount, 0);
}

TEST_F(OutputLists, GroundHeightComesFromTheHostsTerrain) {
    straight(10.0f, 10.0f).loadInto(host);
    host.terrain = [](float x, float z) { return x + 2.0f * z; };
    prepare(0);
    EXPECT_EQ(groundHeightAt({3.0f, 50.0f, 4.0f}), 11.0f);
}

} // namespace
} // namespace woodsupports::testing
