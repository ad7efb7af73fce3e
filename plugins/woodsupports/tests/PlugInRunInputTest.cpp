// The fuzz target's seeds and the inputs its runs found, run as the target runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "engine/tests/ProcessorTime.h"
#include "engine/tests/support/TestFolders.h"
#include "plugins/woodsupports/OccupancyGrid.h"
#include "plugins/woodsupports/TrackParameters.h"
#include "plugins/woodsupports/tests/support/FakeHost.h"
#include "plugins/woodsupports/tests/support/PlugInFixture.h"
#include "plugins/woodsupports/tests/support/PlugInRunInput.h"
#include "plugins/woodsupports/tests/support/SyntheticTracks.h"

namespace woodsupports::testing {
namespace {

const std::filesystem::path kFolder = std::filesystem::path(test_folders::testDataFolder()) / "woodsupports";

std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string runFile(const std::filesystem::path& path) {
    const std::vector<uint8_t> bytes = readBytes(path);
    return runPlugInInput(bytes.data(), bytes.size());
}

bool sameFloats(const float* a, const float* b, size_t count) {
    return std::memcmp(a, b, count * sizeof(float)) == 0;
}

// What of the track the host serves after reading the bytes differs from the track, or empty.
std::string readBackDifference(const SyntheticTrack& track, const std::vector<uint8_t>& bytes) {
    FakeHost host;
    loadPlugInRunTrack(host, bytes.data(), bytes.size());
    if (host.vertices.size() != track.vertices.size()) {
        return std::to_string(host.vertices.size()) + " vertices read, " + std::to_string(track.vertices.size()) +
               " written";
    }
    if ((host.coaster.closedCircuit != 0) != track.closed) {
        return track.closed ? "read as open" : "read as closed";
    }
    if (host.segments.size() != track.segments.size()) {
        return std::to_string(host.segments.size()) + " segments read, " + std::to_string(track.segments.size()) +
               " written";
    }
    for (size_t i = 0; i < track.vertices.size(); ++i) {
        const VertexRecord& read = host.vertices[i];
        const VertexRecord& written = track.vertices[i];
        if (!sameFloats(read.position, written.position, 3) ||
            !sameFloats(read.controlPoint1, written.controlPoint1, 3) ||
            !sameFloats(read.controlPoint2, written.controlPoint2, 3) || !sameFloats(&read.roll, &written.roll, 1)) {
            return "vertex " + std::to_string(i) + " differs";
        }
    }
    for (size_t i = 0; i < track.segments.size(); ++i) {
        const SegmentRecord& read = host.segments[i];
        const SegmentRecord& written = track.segments[i];
        if (read.selected != written.selected || read.sectionKind != written.sectionKind ||
            read.flags != written.flags) {
            return "segment " + std::to_string(i) + " differs";
        }
    }
    return {};
}

// Every vertex count the layout holds, open and closed, reads back as written: the closed flag
// was once or-ed into the count, which the reader takes modulo 17, so 8 closed vertices read
// back as 6 and 16 as 14.
TEST(PlugInRunInput, TheReaderGetsBackEveryTrackTheWriterWrites) {
    for (const bool closed : {false, true}) {
        for (size_t count = 0; count <= kMaxInputVertices; ++count) {
            std::vector<Vector3> points;
            std::vector<float> rolls;
            for (size_t i = 0; i < count; ++i) {
                points.push_back({5.0f * float(i), 10.0f + float(i), float(i % 3)});
                rolls.push_back(0.05f * float(i));
            }
            SyntheticTrack track = polyline(points, rolls);
            track.closed = closed;
            if (closed && count > 0) {
                track.segments.push_back(SegmentRecord{});
            }
            for (size_t i = 0; i < track.segments.size(); ++i) {
                track.segments[i] = SegmentRecord{int32_t(i % 2), int32_t(i % 5), 0x01010000u * uint32_t(i) + 1u};
            }
            EXPECT_EQ(readBackDifference(track, plugInRunBytes(track)), "")
                << count << (closed ? " vertices, closed" : " vertices, open");
        }
    }
}

TEST(PlugInRunInput, TheSeedsAreWhatTheWriterMakesAndRunClean) {
    struct Seed {
        const char* name;
        SyntheticTrack track;
    };
    SyntheticTrack helix = bankedHelix(20.0f, 8.0f, 1.5f, 0.6f, 12);
    helix.segments[3].sectionKind = VX_SECTION_STATION;
    SyntheticTrack straightPiece = withTunnel(40.0f, 5.0f, 4, 1, 2);
    straightPiece.segments[3].flags |= 0x01ff0000u; // individual settings, every option on
    const Seed seeds[] = {
        {"circuit.bin", circuit(30.0f, 10.0f, 8)},
        {"banked-helix-with-station.bin", helix},
        {"figure-eight.bin", figureEight(40.0f, 12.0f, 16)},
        {"vertical-climb.bin", verticalClimb(10.0f)},
        {"straight-with-tunnel.bin", straightPiece},
    };
    for (const Seed& seed : seeds) {
        const std::vector<uint8_t> bytes = plugInRunBytes(seed.track);
        const std::filesystem::path path = kFolder / "seeds" / seed.name;
        // TARVELON_WRITE_TESTDATA=1 writes them anew after a deliberate change of the layout.
        if (std::getenv("TARVELON_WRITE_TESTDATA") != nullptr) {
            std::filesystem::create_directories(path.parent_path());
            std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                        std::streamsize(bytes.size()));
        }
        const std::vector<uint8_t> stored = readBytes(path);
        EXPECT_EQ(stored, bytes) << path;
        // The file is the track it is named after: its vertices, closed or open, its segments.
        EXPECT_EQ(readBackDifference(seed.track, stored), "") << seed.name;
        EXPECT_EQ(runPlugInInput(bytes.data(), bytes.size()), "") << seed.name;
    }
}

// Inputs that once kept a run of the target busy for 10 s to minutes: tracks reaching far
// outside the park, whose samples every collision probe scanned in a few border cells, and a
// track climbing hundreds of metres between two samples, whose clearance a post top was
// lowered through 3 m at a time. Now each run stays within seconds even in a sanitizer build.
TEST(PlugInRunInput, TheInputsThatOnceRanForMinutesFinishInTime) {
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kFolder / "slow")) {
        // Processor time, not wall time: a loaded machine running tests side by side must not
        // make a run that ends in time look slow.
        const std::clock_t start = std::clock();
        EXPECT_EQ(runFile(entry.path()), "") << entry.path();
        const double seconds = static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
        EXPECT_LT(seconds, 5.0) << entry.path();
        ++files;
    }
    EXPECT_EQ(files, 4);
}

// Inputs with points 1e8 to 1e36 m out, whose generations each filled a grid of up to a
// million cells: a run of the far-post input cost six to ten times a run of the figure eight
// (the seed with the most vertices an input holds), three times with only the grid's cap in
// place, and now costs a third of one. A limit in seconds cannot tell those apart on a machine
// of unknown speed and load, so each input is timed against that seed: processor time, the
// least of a few runs taken in turns, so whatever slows the machine slows both. No generation
// reaches the budget given, so none is cut short on a busy machine and what is compared is the
// work of the whole run.
TEST(PlugInRunInput, TracksReachingFarOutFinishInTime) {
    constexpr std::chrono::milliseconds kBudgetNoneReaches{600000};
    constexpr double kMostRunsOfTheFigureEight = 1.5;
    const std::vector<uint8_t> figureEight = readBytes(kFolder / "seeds" / "figure-eight.bin");
    ASSERT_FALSE(figureEight.empty());
    // Runs the input, keeps the least processor time of its runs in least and answers its fault.
    const auto timedRun = [&](const std::vector<uint8_t>& bytes, double& least) {
        const std::clock_t start = std::clock();
        const std::string fault = runPlugInInput(bytes.data(), bytes.size(), kBudgetNoneReaches);
        least = std::min(least, test_timing::processorSecondsSince(start));
        return fault;
    };
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kFolder / "far-out")) {
        const std::vector<uint8_t> bytes = readBytes(entry.path());
        double farOutSeconds = std::numeric_limits<double>::infinity();
        double figureEightSeconds = farOutSeconds;
        for (int round = 0; round < 5; ++round) {
            ASSERT_EQ(timedRun(bytes, farOutSeconds), "") << entry.path();
            ASSERT_EQ(timedRun(figureEight, figureEightSeconds), "");
        }
        EXPECT_LT(farOutSeconds, kMostRunsOfTheFigureEight * figureEightSeconds)
            << entry.path() << ": " << farOutSeconds << " s a run, the figure eight " << figureEightSeconds << " s";
        ++files;
    }
    EXPECT_EQ(files, 2);
}

class FarOutTrack : public PlugInTest {};

// A few hundred samples spread over kilometres (or 1e20 m) once got a grid of a million cells,
// filled at every generation: far more work than the samples bring. Segments out of reach are
// now left out, and the cells grow until the grid holds no more than its samples warrant;
// every sample is still listed once.
TEST_F(FarOutTrack, AFewSamplesSpreadFarApartGetAGridOfTheirSize) {
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"far-vertices", readBytes(kFolder / "far-out" / "plugin-run-far-vertices.bin")},
        {"far-post", readBytes(kFolder / "far-out" / "plugin-run-far-post.bin")},
        // No point beyond the 10 km the fuzz target counts as modest: three sides of 20 km.
        {"three 20 km sides", plugInRunBytes(polyline({{-1e4f, 10.0f, -1e4f},
                                                        {1e4f, 10.0f, -1e4f},
                                                        {1e4f, 10.0f, 1e4f},
                                                        {-1e4f, 10.0f, 1e4f}}))},
    };
    for (const Case& c : cases) {
        loadPlugInRunTrack(host, c.bytes.data(), c.bytes.size());
        for (const int32_t simpleQuality : {0, 1}) {
            prepare(simpleQuality);
            const OccupancyGrid& grid = trackData().grid;
            const int64_t samples = trackData().sampleCount();
            ASSERT_GT(samples, 0) << c.what;
            EXPECT_LE(int64_t(grid.width) * grid.height,
                      std::max(int64_t(kGridCellsAlways), int64_t(kGridCellsPerSample) * samples))
                << c.what << " quality " << simpleQuality << ": " << grid.width << " x " << grid.height;
            std::vector<int32_t> listed(grid.sampleIndices);
            std::sort(listed.begin(), listed.end());
            EXPECT_EQ(int64_t(std::unique(listed.begin(), listed.end()) - listed.begin()), samples) << c.what;
        }
    }
}

} // namespace
} // namespace woodsupports::testing
