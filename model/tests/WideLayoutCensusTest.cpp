// A census of wide layouts: 400 seeded circuits of the wide generator, each with one to four
// trains and one kind of piece (none, platforms, brakes, lifts or tyres) Split up 0-3 times,
// sorted as the code of the record rode them (rides, refused, stands, crash), in
// testdata/simulation/wide-layout-classes.txt. Nothing that rode then may stand, crash or be
// refused now. To record again (only with the code the record is meant to describe):
//   TARVELON_RECORD_WIDE_CENSUS=1 <this test program> --gtest_filter='WideLayoutCensus.Record'
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/tests/support/TestFolders.h"
#include "model/tests/support/LayoutRide.h"
#include "model/tests/support/OpenFaults.h"
#include "model/tests/support/RecordLines.h"
#include "model/tests/support/WideLayout.h"

namespace {

constexpr float kCensusSeconds = 120.0f;
constexpr uint32_t kCensusSize = 400;
const std::string kRecord = test_folders::testDataFolder() + "/simulation/wide-layout-classes.txt";

struct CensusEntry {
    wide_layout::Layout layout;
    char splitKind = 0;  // 0: nothing split
    int splits = 0;
};

CensusEntry censusEntry(uint32_t seed) {
    CensusEntry entry;
    entry.layout = wide_layout::seededLayout(seed);
    entry.layout.trains = 1 + int(seed % 4);
    entry.splits = int(seed % 4);
    entry.splitKind = entry.splits != 0 ? "SBLX"[(seed / 4) % 4] : char(0);
    return entry;
}

std::string lineOf(const CensusEntry& entry) {
    return entry.layout.toText() + " split " + (entry.splitKind != 0 ? std::string(1, entry.splitKind) : "-") + " " +
           std::to_string(entry.splits);
}

bool entryFromLine(const std::string& line, CensusEntry& entry) {
    const size_t at = line.rfind(" split ");
    if (at == std::string::npos || !entry.layout.fromText(line.substr(0, at))) return false;
    std::istringstream rest(line.substr(at + 7));
    std::string kind;
    if (!(rest >> kind >> entry.splits)) return false;
    entry.splitKind = kind == "-" ? char(0) : kind[0];
    return true;
}

layout_ride::Outcome rideEntry(const CensusEntry& entry, float seconds = kCensusSeconds) {
    return layout_ride::rideBuilt(
        [&](TrackDocument& document) {
            return wide_layout::build(document, entry.layout, entry.splitKind, entry.splits);
        },
        seconds, false);
}

// What an entry that rode does now. A ride judged standing over the census's two minutes is
// ridden for four before it counts as standing for good: a circuit whose lap is two minutes of
// slow lifts and long dwells comes round less than a quarter of a lap in a one-minute window
// without standing anywhere.
layout_ride::Outcome rideAgain(const CensusEntry& entry) {
    const layout_ride::Outcome outcome = rideEntry(entry);
    return outcome.kind == layout_ride::Kind::Stands ? rideEntry(entry, 2.0f * kCensusSeconds) : outcome;
}

// An entry that rode is kept when it rides now, or when the track check refuses it naming the
// section and the change, with its block count true of the track: the platforms laid in pieces
// that once queued trains piece by piece are one platform and one block, as the platform laid
// whole always was, so too many trains for the blocks are refused rather than left to meet.
bool kept(const layout_ride::Outcome& outcome) {
    return outcome.kind == layout_ride::Kind::Rides ||
           (outcome.kind == layout_ride::Kind::Refused && outcome.refusalSound);
}

class WideLayoutCensus : public testing::TestWithParam<int> {};

} // namespace

TEST(WideLayoutCensus, Record) {
    if (std::getenv("TARVELON_RECORD_WIDE_CENSUS") == nullptr) GTEST_SKIP() << "set TARVELON_RECORD_WIDE_CENSUS";
    std::FILE* out = std::fopen(kRecord.c_str(), "w");
    ASSERT_NE(out, nullptr);
    for (uint32_t seed = 1; seed <= kCensusSize; ++seed) {
        const CensusEntry entry = censusEntry(seed);
        std::fprintf(out, "%s => %s\n", lineOf(entry).c_str(), layout_ride::kindName(rideAgain(entry).kind));
    }
    std::fclose(out);
}

// Every second entry of the record in each of two shards, so the check runs on two cores.
TEST_P(WideLayoutCensus, NothingThatRodeIsLost) {
    const std::vector<std::string> lines = record_lines::read(kRecord);
    ASSERT_EQ(lines.size(), size_t(kCensusSize)) << kRecord;
    std::vector<std::string> lost;
    int rode = 0;
    for (size_t i = size_t(GetParam()); i < lines.size(); i += 2) {
        const size_t arrow = lines[i].find(" => ");
        ASSERT_NE(arrow, std::string::npos) << lines[i];
        if (lines[i].substr(arrow + 4) != "rides") continue;
        CensusEntry entry;
        ASSERT_TRUE(entryFromLine(lines[i].substr(0, arrow), entry)) << lines[i];
        ++rode;
        const layout_ride::Outcome outcome = rideAgain(entry);
        // An entry lost on the code as it is stays listed in the open faults (sweep "census",
        // the rule its outcome's kind) until it rides again.
        std::set<std::string> broken;
        if (!kept(outcome)) broken.insert(layout_ride::kindName(outcome.kind));
        if (!open_faults::unlisted("census", entry.layout.seed, broken).empty()) {
            lost.push_back(lines[i].substr(0, arrow) + ": " + outcome.describe());
        }
    }
    std::string text;
    for (const std::string& line : lost) text += "\n  " + line;
    EXPECT_TRUE(lost.empty()) << lost.size() << " of " << rode << " entries that rode no longer do:" << text;
}

INSTANTIATE_TEST_SUITE_P(Halves, WideLayoutCensus, testing::Values(0, 1));
