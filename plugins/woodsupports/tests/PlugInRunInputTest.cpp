// The fuzz target's seeds and the inputs its runs found, run as the target runs them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "plugins/woodsupports/tests/support/PlugInRunInput.h"
#include "plugins/woodsupports/tests/support/SyntheticTracks.h"

namespace woodsupports::testing {
namespace {

const std::filesystem::path kFolder = std::filesystem::path(TARVELON_TESTDATA_DIR) / "woodsupports";

std::vector<uint8_t> readBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

std::string runFile(const std::filesystem::path& path) {
    const std::vector<uint8_t> bytes = readBytes(path);
    return runPlugInInput(bytes.data(), bytes.size());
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
        EXPECT_EQ(readBytes(path), bytes) << path;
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

} // namespace
} // namespace woodsupports::testing
