// Whole generations: the rules every delivered structure keeps, over the styles, both preview
// qualities and the synthetic tracks, and the gap the bents leave where the track crosses
// itself. Set WOODSUPPORTS_OBJ_DIR to a folder to get every structure as an OBJ file there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <sstream>

#include "plugins/woodsupports/OccupancyGrid.h"
#include "plugins/woodsupports/TrackParameters.h"
#include "plugins/woodsupports/tests/support/DemoTrack.h"
#include "plugins/woodsupports/tests/support/ObjExport.h"
#include "plugins/woodsupports/tests/support/PlugInFixture.h"
#include "plugins/woodsupports/tests/support/StructureInvariants.h"

namespace woodsupports::testing {
namespace {

constexpr int32_t kStyles[] = {kStyleSimple, kStyleSteeple, kStyleCathedral, kStyleChapel};

struct TrackCase {
    const char* name;
    std::function<SyntheticTrack()> make;
    std::function<float(float, float)> terrain;
};

class Structure : public PlugInTest {
protected:
    void SetUp() override {
        PlugInTest::SetUp();
        host.recording = false;
    }
    void keepAsObj(const std::string& name) {
        if (const char* folder = std::getenv("WOODSUPPORTS_OBJ_DIR")) {
            EXPECT_TRUE(writeObjFile(host, (std::filesystem::path(folder) / (name + ".obj")).string())) << name;
        }
    }
    Vector3 positionOf(int32_t kind, int32_t index) const { return linkEndPosition(host, kind, index); }
    // Generates each track in both preview qualities and every style; each structure must keep
    // the rules, and check looks at it further.
    void forEveryStructure(std::span<const TrackCase> tracks, const std::function<void(const std::string&)>& check) {
        for (const TrackCase& track : tracks) {
            track.make().loadInto(host);
            host.terrain = track.terrain;
            for (const int32_t mode : {kBuildPreviewSimple, kBuildPreviewFinal}) {
                for (const int32_t style : kStyles) {
                    generate(mode, style);
                    const std::string name = std::string(track.name) + " mode " + std::to_string(mode) + " style " +
                                             std::to_string(style);
                    EXPECT_EQ(structureFault(host), "") << name;
                    check(name);
                    keepAsObj(name);
                }
            }
        }
    }
    // Bent members (braces, and posts, beams, legs and slopes: tube 7 with tag 4 or 5) with a
    // point inside the track's clearance, looked at every 0.1 m from end to end. The judge is
    // the plug-in's own collision test as the generation left it, unless final is set: then
    // it probes as final quality does whatever quality built the structure.
    int membersInTheClearance(bool final = true) const {
        constexpr float kStep = 0.1f;
        TrackData& data = trackData();
        const int32_t quality = data.simpleQuality;
        if (final) {
            data.simpleQuality = 0;
        }
        data.segmentCollisionDetection = true;
        int inside = 0;
        for (const FakeHost::Beam& beam : host.beams) {
            const bool bentMember =
                beam.tubeType == kBraceType || (beam.tubeType == kPostType && (beam.owner == 4 || beam.owner == 5));
            if (!bentMember) {
                continue;
            }
            const Vector3 a = positionOf(beam.kind1, beam.index1);
            const Vector3 b = positionOf(beam.kind2, beam.index2);
            const int steps = std::max(1, int(std::ceil((b - a).length() / kStep)));
            bool hit = collidesWithTrack(trackData(), a) || collidesWithTrack(trackData(), b);
            for (int i = 1; i < steps && !hit; ++i) {
                hit = collidesWithTrack(trackData(), lerp(a, b, float(i) / float(steps)));
            }
            inside += hit ? 1 : 0;
        }
        data.simpleQuality = quality;
        return inside;
    }
};

TEST_F(Structure, EveryStyleQualityAndTrackDeliversAStructureThatKeepsTheRules) {
    const TrackCase tracks[] = {
        {"flat circuit 10 m up", [] { return circuit(30.0f, 10.0f, 8); }, {}},
        {"banked helix", [] { return bankedHelix(20.0f, 8.0f, 1.5f, 0.6f, 12); }, {}},
        {"straight over a hill", [] { return straight(60.0f, 20.0f, 0.4f, 3); },
         [](float x, float z) {
             return 12.0f * std::exp(-((x - 27.0f) * (x - 27.0f) + (z - 12.0f) * (z - 12.0f)) / 150.0f);
         }},
        {"figure eight", [] { return figureEight(40.0f, 12.0f, 32); }, {}},
        {"open straight", [] { return straight(30.0f, 10.0f, 2.5f, 2); }, {}},
    };
    forEveryStructure(tracks, [&](const std::string& name) {
        EXPECT_GT(host.nodes.size(), 4u) << name;
        EXPECT_GT(host.faces.size(), 4u) << name;
        EXPECT_EQ(host.badIndexCount, 0) << name;
    });
}

// The upper pass crosses the lower one 6 m above it: its posts and braces must leave the lower
// pass's clearance free, which only final quality tests.
TEST_F(Structure, AtTheFigureEightsCrossingFinalQualityLeavesAGapAndSimpleQualityRunsThrough) {
    figureEight(40.0f, 12.0f, 32).loadInto(host);
    for (const int32_t style : kStyles) {
        generate(kBuildPreviewFinal, style);
        EXPECT_EQ(membersInTheClearance(), 0) << style;
        // Posts still stand around the crossing, below the lower pass.
        int near = 0;
        for (const FakeHost::Node& node : host.nodes) {
            near += std::fabs(node.position[0]) < 4.0f && std::fabs(node.position[2]) < 4.0f ? 1 : 0;
        }
        EXPECT_GT(near, 0) << style;
    }
    generate(kBuildPreviewSimple, kStyleSimple);
    EXPECT_GT(membersInTheClearance(), 0);
}

// Long beams between the outer posts of consecutive bents, Chapel's slopes and long braces
// pass over or beside a lower pass of the track: no point of them may lie in its clearance.
// Simple quality tests nothing, so there the plug-in's own test finds nothing by design.
TEST_F(Structure, NoBentMemberEntersTheClearanceOnTheDemoTrackOrAHairpinDescent) {
    const DemoTrack& demo = demoTrack();
    ASSERT_TRUE(demo.loaded) << "the demo track is missing: build the assets first";
    const TrackCase tracks[] = {
        {"demo track", [&demo] { return demo.track; }, demo.terrain},
        {"hairpin descent", [] { return hairpinDescent(); }, {}},
    };
    forEveryStructure(tracks, [&](const std::string& name) {
        EXPECT_GT(host.nodes.size(), 20u) << name;
        EXPECT_EQ(membersInTheClearance(false), 0) << name;
    });
}

TEST_F(Structure, TheObjTextHasAVertexPerPointAndFootingALinePerLinkAndAQuadPerPlank) {
    straight(20.0f, 10.0f).loadInto(host);
    generate(kBuildPreviewSimple, kStyleSimple);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "woodsupports_structure.obj";
    ASSERT_TRUE(writeObjFile(host, path.string()));
    std::ifstream file(path);
    std::stringstream read;
    read << file.rdbuf();
    std::filesystem::remove(path);
    EXPECT_EQ(read.str(), objText(host));
    size_t vertices = 0;
    size_t lines = 0;
    size_t quads = 0;
    std::istringstream text(read.str());
    for (std::string line; std::getline(text, line);) {
        vertices += line.rfind("v ", 0) == 0 ? 1 : 0;
        lines += line.rfind("l ", 0) == 0 ? 1 : 0;
        quads += line.rfind("f ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(vertices, host.points.size() + host.nodes.size());
    EXPECT_EQ(lines, host.beams.size());
    EXPECT_EQ(quads, host.faces.size());
    // A link to a footing names the vertex after all the points.
    for (size_t i = 0; i < host.beams.size(); ++i) {
        if (host.beams[i].kind2 == 1) {
            std::istringstream all(read.str());
            std::string line;
            for (size_t skip = 0; skip <= 1 + host.points.size() + host.nodes.size() + i; ++skip) {
                std::getline(all, line);
            }
            EXPECT_EQ(line, "l " + std::to_string(host.beams[i].index1 + 1) + " " +
                                std::to_string(host.points.size() + size_t(host.beams[i].index2) + 1));
            break;
        }
    }
}

} // namespace
} // namespace woodsupports::testing
