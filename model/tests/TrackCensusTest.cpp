// A census of the bundled tracks and of imported designs: the demo track and every style's
// circuit with its station Split up 0-3 times and 1-4 trains, and the converter's designs (the
// stopping designs in modes 0 and 1, the launch designs in powered-launch mode, the design with
// block brakes) with 1-3 trains, sorted as two earlier versions of the ride code rode them
// (rides, refused, stands, crash) in testdata/simulation/track-census-<commit>.txt. Nothing that
// rode at either may stand, crash or be refused now. To record a commit's file again, build this
// test program at that commit with this file copied in (where that commit's test support lacks
// layout_ride::rideBuilt, a stand-in that rides with ride_watch::ride and sorts by the same rules;
// the tracks read from this checkout) and run
//   TARVELON_RECORD_TRACK_CENSUS=<commit> <this test program> --gtest_filter='TrackCensus.Record'
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "converter/RCT2VX.h"
#include "converter/tests/DesignEncoder.h"
#include "engine/files/NormalFile.h"
#include "engine/platform/SharedLibrary.h"
#include "engine/tests/support/TestFolders.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackFileFormat.h"
#include "model/file/TarvelonFile.h"
#include "model/tests/TrackFileBytes.h"
#include "model/tests/support/LayoutRide.h"
#include "model/tests/support/OpenFaults.h"
#include "model/tests/support/RecordLines.h"
#include "model/track/TrackSegment.h"

namespace fs = std::filesystem;

namespace {

constexpr float kCensusSeconds = 120.0f;
// The commits whose rides the census keeps: the one before a row of station pieces became one
// platform, and an earlier one.
const char* const kRecordedCommits[] = {"3f69319", "ad9c41a"};

std::string recordPath(const std::string& commit) {
    return test_folders::testDataFolder() + "/simulation/track-census-" + commit + ".txt";
}

struct CensusEntry {
    std::string sweep;  // "bundled" or "imported": the open faults' sweep, numbered from 1
    unsigned number = 0;
    std::string text;
    std::function<bool(TrackDocument&)> build;  // false: not built
};

// Split up as the editor does: the first split halves the first station piece, the next ones
// halve its later half, then its first quarter, so the pieces differ in length.
bool splitStation(TrackDocument& document, int splits) {
    int station = -1;
    for (int i = 0; i < document.spline().getSegmentCount() && station < 0; ++i) {
        if (document.spline().getSegment(i)->getSection()->getKind() == kSectionStation) station = i;
    }
    if (station < 0) return splits == 0;
    const int order[] = {0, 1, 0};
    for (int k = 0; k < splits && k < 3; ++k) {
        if (!document.splitSegment(station + order[k])) return false;
        document.update(kChangeTrack);
    }
    return true;
}

bool loadBundled(TrackDocument& document, const std::string& path, int splits, int trains) {
    installTrackFileFormat();
    const auto file = vx3d::createNormalFile(path);
    if (file == nullptr || document.load(*file) != 0 || !splitStation(document, splits)) return false;
    document.rebuildTrains(trains, document.trains().getCarsPerTrain(), true);
    document.update(kChangeTrack);
    return true;
}

// The design converted through the shipped RCT2VX.so, as the editor binds it, and loaded.
bool loadConverted(TrackDocument& document, const rct2vx::testing::DesignBuilder& design, int trains) {
    std::unique_ptr<vx3d::system::SharedLibrary> library(
        vx3d::system::loadSharedLibrary(test_folders::programFolder() + "/RCT2VX.so"));
    if (library == nullptr) return false;
    const auto convert = reinterpret_cast<RCT2VXConvertFunction>(library->getSymbol("convertRCT2VX"));
    const auto track = reinterpret_cast<RCT2VXGetTrackFunction>(library->getSymbol("getVXTrack"));
    const auto reset = reinterpret_cast<RCT2VXInitializeFunction>(library->getSymbol("initialize"));
    if (convert == nullptr || track == nullptr || reset == nullptr) return false;
    rct2vx::testing::TempFolder folder;
    const int32_t size = convert(folder.write("design.td4", rct2vx::testing::encodeDesign(design)).c_str());
    if (size <= 0) return false;
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    const bool copied = track(bytes.data()) == size;
    reset();
    if (!copied) return false;
    installTrackFileFormat();
    const int result = document.load(*memoryFileWith(bytes));
    trackFileFormat() = TrackFileFormat{};
    if (result != 0) return false;
    document.rebuildTrains(trains, document.trains().getCarsPerTrain(), true);
    document.update(kChangeTrack);
    return true;
}

// The demo track the simulator rides (as the asset generator writes it: a change to it shows in
// the replay test first) and the style circuits (copies of the generator's).
std::string demoTrackPath() { return test_folders::programFolder() + "/tracks/Tarvelon Demo.vxtrack"; }

std::vector<std::string> bundledTracks() {
    std::vector<std::string> paths{demoTrackPath()};
    std::vector<std::string> styles;
    for (const auto& file : fs::directory_iterator(test_folders::testDataFolder() + "/rides")) {
        const std::string name = file.path().filename().string();
        if (name.rfind("makeassets-style-", 0) == 0) styles.push_back(file.path().string());
    }
    std::sort(styles.begin(), styles.end());
    paths.insert(paths.end(), styles.begin(), styles.end());
    return paths;
}

// The converter's designs: the stopping designs (stations of one to four pieces after drops of
// several heights, and the flat rectangle), the launch designs and the design with a trim brake
// and a block brake before its station.
std::vector<std::pair<std::string, rct2vx::testing::DesignBuilder>> importedDesigns() {
    using rct2vx::testing::DropCircuit;
    std::vector<std::pair<std::string, rct2vx::testing::DesignBuilder>> designs;
    auto drop = [](int pieces, int steps, bool steep) {
        DropCircuit circuit;
        circuit.stationPieces = pieces;
        circuit.heightSteps = steps;
        circuit.steep = steep;
        return rct2vx::testing::dropIntoStation(circuit);
    };
    auto add = [&](const std::string& what, rct2vx::testing::DesignBuilder design, uint8_t mode) {
        design.mode = mode;
        designs.emplace_back(what + ", mode " + std::to_string(mode), design);
    };
    for (const uint8_t mode : {0, 1}) {
        add("rectangle", rct2vx::testing::closedRectangle(), mode);
        for (int pieces = 1; pieces <= 4; ++pieces) {
            for (int steps = 1; steps <= 5; steps += 2) {
                for (const bool steep : {false, true}) {
                    add(std::to_string(pieces) + "-piece station, " + std::to_string(steps) + " steps" +
                            (steep ? " steep" : ""),
                        drop(pieces, steps, steep), mode);
                }
            }
        }
    }
    const std::pair<std::string, rct2vx::testing::DesignBuilder> launches[] = {
        {"rectangle", rct2vx::testing::closedRectangle()},
        {"3-piece station, 1 steps", drop(3, 1, false)},
        {"2-piece station, 5 steps", drop(2, 5, false)},
        {"3-piece station, 3 steps steep", drop(3, 3, true)},
    };
    for (const int mph : {10, 40}) {
        for (const auto& [what, each] : launches) {
            rct2vx::testing::DesignBuilder design = each;
            design.mode = 3;
            design.bytes[40] = uint8_t(mph);
            designs.emplace_back(what + ", launch at " + std::to_string(mph) + " mph", design);
        }
    }
    DropCircuit braked;
    braked.stationPieces = 3;
    braked.heightSteps = 3;
    braked.approachType = 99;
    braked.approachFlags = 5;
    braked.approachPieces = 2;
    braked.designBrakes = 1;
    designs.emplace_back("3-piece station, trim brake and block brake", rct2vx::testing::dropIntoStation(braked));
    return designs;
}

std::vector<CensusEntry> censusEntries() {
    std::vector<CensusEntry> entries;
    unsigned number = 0;
    for (const std::string& path : bundledTracks()) {
        const std::string name = fs::path(path).filename().string();
        for (int splits = 0; splits <= 3; ++splits) {
            for (int trains = 1; trains <= 4; ++trains) {
                entries.push_back({"bundled", ++number,
                                   name + " splits " + std::to_string(splits) + " trains " + std::to_string(trains),
                                   [=](TrackDocument& document) { return loadBundled(document, path, splits, trains); }});
            }
        }
    }
    number = 0;
    for (const auto& [what, design] : importedDesigns()) {
        for (int trains = 1; trains <= 3; ++trains) {
            entries.push_back({"imported", ++number, what + ", trains " + std::to_string(trains),
                               [design = design, trains](TrackDocument& document) {
                                   return loadConverted(document, design, trains);
                               }});
        }
    }
    return entries;
}

std::string keyOf(const CensusEntry& entry) {
    return entry.sweep + " " + std::to_string(entry.number) + " " + entry.text;
}

layout_ride::Outcome rideEntry(const CensusEntry& entry) {
    return layout_ride::rideBuilt(entry.build, kCensusSeconds, false);
}

struct Shard {
    const char* sweep;
    int index;
    int count;
};

void PrintTo(const Shard& shard, std::ostream* out) { *out << shard.sweep << " " << shard.index << "/" << shard.count; }

class TrackCensus : public testing::TestWithParam<Shard> {};

} // namespace

TEST(TrackCensus, Record) {
    const char* commit = std::getenv("TARVELON_RECORD_TRACK_CENSUS");
    if (commit == nullptr) GTEST_SKIP() << "set TARVELON_RECORD_TRACK_CENSUS to the commit built";
    std::FILE* out = std::fopen(recordPath(commit).c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fprintf(out,
                 "# The bundled tracks and imported designs of model/tests/TrackCensusTest.cpp as commit %s rode\n"
                 "# them for %.0f s: \"<sweep> <number> <entry> => rides|refused|stands|crash|not built\".\n"
                 "# To record again: see the header of model/tests/TrackCensusTest.cpp, then run\n"
                 "#   TARVELON_RECORD_TRACK_CENSUS=%s model_tests --gtest_filter='TrackCensus.Record'\n",
                 commit, double(kCensusSeconds), commit);
    for (const CensusEntry& entry : censusEntries()) {
        std::fprintf(out, "%s => %s\n", keyOf(entry).c_str(), layout_ride::kindName(rideEntry(entry).kind));
    }
    std::fclose(out);
}

// Each sweep's entries that rode at a recorded commit, a share of them in each shard so the check
// runs on several cores: runs of four entries (a bundled track and its splits with 1-4 trains)
// in turn, as more trains ride longer.
TEST_P(TrackCensus, NothingThatRodeIsLost) {
    const Shard shard = GetParam();
    std::vector<CensusEntry> entries = censusEntries();
    std::set<std::string> rode;
    for (const char* commit : kRecordedCommits) {
        const std::vector<std::string> lines = record_lines::read(recordPath(commit));
        ASSERT_EQ(lines.size(), entries.size()) << recordPath(commit);
        for (size_t i = 0; i < lines.size(); ++i) {
            const size_t arrow = lines[i].find(" => ");
            ASSERT_EQ(lines[i].substr(0, arrow), keyOf(entries[i])) << recordPath(commit) << " is of other entries";
            if (lines[i].substr(arrow + 4) == "rides") rode.insert(keyOf(entries[i]));
        }
    }
    std::vector<std::string> lost;
    int ridden = 0;
    for (const CensusEntry& entry : entries) {
        if (entry.sweep != shard.sweep || int(entry.number - 1) / 4 % shard.count != shard.index) continue;
        if (rode.count(keyOf(entry)) == 0) continue;
        ++ridden;
        const layout_ride::Outcome outcome = rideEntry(entry);
        // An entry lost on the code as it is stays listed in the open faults (the sweep's name,
        // the entry's number, the rule its outcome's kind) until it rides again.
        std::set<std::string> broken;
        if (outcome.kind != layout_ride::Kind::Rides) broken.insert(layout_ride::kindName(outcome.kind));
        if (!open_faults::unlisted(entry.sweep, entry.number, broken).empty()) {
            lost.push_back(keyOf(entry) + ": " + outcome.describe());
        }
    }
    std::string text;
    for (const std::string& line : lost) text += "\n  " + line;
    EXPECT_TRUE(lost.empty()) << lost.size() << " of " << ridden << " entries that rode no longer do:" << text;
    EXPECT_GT(ridden, 0);
}

INSTANTIATE_TEST_SUITE_P(Shards, TrackCensus,
                         testing::Values(Shard{"bundled", 0, 2}, Shard{"bundled", 1, 2}, Shard{"imported", 0, 1}),
                         [](const testing::TestParamInfo<Shard>& info) {
                             return std::string(info.param.sweep) + std::to_string(info.param.index);
                         });
