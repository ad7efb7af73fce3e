// The motion step replayed against a recorded run: 400 s of the demo track and of every
// style's circuit, the trains' positions and speeds and the frames of their gears and cars
// hashed at every step. A change to the step that moves any train, gear or car by one bit
// anywhere shows here, with the 10 s window it first shows in.
//
// To record the reference again (only when the physics is meant to change):
//   TARVELON_RECORD_SIMULATION_REPLAY=1 <this test program> --gtest_filter='SimulationReplay.*'
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/files/NormalFile.h"
#include "engine/platform/Random.h"
#include "engine/tests/support/TestFolders.h"
#include "model/catalogue/StyleTable.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonFile.h"
#include "model/train/Car.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"
#include "tools/makeassets/DemoTracks.h"

namespace fs = std::filesystem;

namespace {

const fs::path kProgramFolder = test_folders::programFolder();
const fs::path kReference = fs::path(test_folders::testDataFolder()) / "simulation" / "replay.txt";
constexpr float kStep = 0.04f;
constexpr int kStepsPerWindow = 250;  // 10 s
constexpr int kWindows = 40;          // 400 s

uint64_t mix(uint64_t hash, uint32_t value) {
    return (hash ^ value) * 1099511628211ull;  // FNV-1a, a word at a time
}

uint32_t bitsOf(float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

uint64_t mixFrame(uint64_t hash, const vx3d::Matrix4& frame) {
    for (int i = 0; i < 16; ++i) hash = mix(hash, bitsOf(frame[i]));
    return hash;
}

// The running hash at the end of every 10 s window.
std::vector<uint64_t> replay(const std::string& trackName) {
    installTrackFileFormat();
    vx3d::seedRandom(1);
    TrackDocument document;
    auto file = vx3d::createNormalFile((kProgramFolder / trackName).string());
    EXPECT_EQ(document.load(*file), 0) << trackName << ": " << document.getLastError();
    EXPECT_TRUE(document.setSimulationEnabled(true)) << trackName;
    std::vector<uint64_t> windows;
    uint64_t hash = 14695981039346656037ull;
    for (int window = 0; window < kWindows; ++window) {
        for (int step = 0; step < kStepsPerWindow; ++step) {
            const bool ran = document.trains().stepSimulation(kStep, nullptr);
            EXPECT_TRUE(ran) << trackName << " at step " << window * kStepsPerWindow + step;
            if (!ran) {
                return windows;
            }
            for (int t = 0; t < document.trains().getTrainCount(); ++t) {
                const Train& train = *document.trains().getTrain(t);
                hash = mix(mix(hash, bitsOf(train.position)), bitsOf(train.speed));
                for (int g = 0; g < train.getGearCount(); ++g) hash = mixFrame(hash, train.getGear(g)->frame);
                for (int c = 0; c < train.getCarCount(); ++c) hash = mixFrame(hash, train.getCar(c)->frame);
            }
        }
        windows.push_back(hash);
    }
    const Train& first = *document.trains().getTrain(0);
    EXPECT_GT(first.stationStops, 1) << trackName << ": the first train laps the circuit";
    return windows;
}

std::vector<std::string> replayedTracks() {
    std::vector<std::string> names{makeassets::kDemoTrackName};
    for (const StyleRecord* style : makeassets::circuitStyles()) names.push_back(makeassets::styleCircuitName(*style));
    return names;
}

// "<window> <hash>" lines after a "track <name>" line.
std::map<std::string, std::vector<uint64_t>> readReference() {
    std::map<std::string, std::vector<uint64_t>> reference;
    std::ifstream in(kReference);
    std::string line;
    std::vector<uint64_t>* current = nullptr;
    while (std::getline(in, line)) {
        if (line.rfind("track ", 0) == 0) {
            current = &reference[line.substr(6)];
        } else if (current != nullptr && !line.empty()) {
            std::istringstream fields(line);
            int window = 0;
            std::string hex;
            fields >> window >> hex;
            current->push_back(std::strtoull(hex.c_str(), nullptr, 16));
        }
    }
    return reference;
}

} // namespace

TEST(SimulationReplay, EveryTrainIsWhereTheRecordedRunHadItAtEveryStep) {
    const std::vector<std::string> tracks = replayedTracks();
    if (std::getenv("TARVELON_RECORD_SIMULATION_REPLAY") != nullptr) {
        fs::create_directories(kReference.parent_path());
        std::ofstream out(kReference);
        for (const std::string& track : tracks) {
            out << "track " << track << "\n";
            const std::vector<uint64_t> windows = replay(track);
            for (size_t w = 0; w < windows.size(); ++w) {
                char hex[17];
                std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(windows[w]));
                out << (w + 1) * 10 << " " << hex << "\n";
            }
        }
        GTEST_SKIP() << "recorded " << kReference;
    }
    const auto reference = readReference();
    ASSERT_EQ(reference.size(), tracks.size()) << "the recorded run covers other tracks: " << kReference;
    for (const std::string& track : tracks) {
        SCOPED_TRACE(track);
        const auto recorded = reference.find(track);
        ASSERT_NE(recorded, reference.end());
        const std::vector<uint64_t> windows = replay(track);
        ASSERT_EQ(windows.size(), recorded->second.size());
        for (size_t w = 0; w < windows.size(); ++w) {
            ASSERT_EQ(windows[w], recorded->second[w]) << "first differs in the 10 s before " << (w + 1) * 10 << " s";
        }
    }
}
