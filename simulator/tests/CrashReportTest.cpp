#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/section/TrackSection.h"
#include "model/services/GlobalServices.h"
#include "model/simulation/CrashSite.h"
#include "simulator/app/CrashReport.h"
#include "simulator/app/DefaultTexts.h"
#include "simulator/base/KeyBinding.h"
#include "simulator/base/SimCommand.h"

namespace {

class CrashReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        createGlobalServices();
        registerDefaultTexts();
        fillKeyNames();
    }
    void TearDown() override { destroyGlobalServices(); }
};

CrashSite siteOf(CrashSite::Kind kind, int segment, int sectionKind, bool block) {
    CrashSite site;
    site.kind = kind;
    site.segmentIndex = segment;
    site.sectionKind = sectionKind;
    site.blockSection = block;
    return site;
}

} // namespace

TEST_F(CrashReportTest, TheReasonNamesTheSectionAndTheSegmentCountedFromOne) {
    struct Case { CrashSite site; const char* reason; };
    const Case cases[] = {
        {siteOf(CrashSite::kTrainsMet, 11, kSectionBrake, true), "Two trains met on the block brake (segment 12)."},
        {siteOf(CrashSite::kTrainsMet, 4, kSectionBrake, false), "Two trains met on the brake (segment 5)."},
        {siteOf(CrashSite::kTrainsMet, 0, kSectionStation, true), "Two trains met on the station (segment 1)."},
        {siteOf(CrashSite::kTrainsMet, 2, kSectionLift, true), "Two trains met on the lift (segment 3)."},
        {siteOf(CrashSite::kTrainsMet, 6, kSectionTransport, false), "Two trains met on the transport (segment 7)."},
        {siteOf(CrashSite::kTrainsMet, 8, kSectionTrack, false), "Two trains met on the track (segment 9)."},
        {siteOf(CrashSite::kRanOffEnd, 5, kSectionTrack, false),
         "A train ran off the open end of the track (segment 6)."},
        {siteOf(CrashSite::kNone, -1, kSectionTrack, false), "The simulation stopped."},
    };
    for (const Case& c : cases) {
        const CrashReport report = makeCrashReport(c.site, makeDefaultBindings());
        EXPECT_EQ(report.headline, "CRASH") << c.reason;
        ASSERT_EQ(report.details.size(), 2u) << c.reason;
        EXPECT_EQ(report.details[0], c.reason);
        EXPECT_EQ(report.details[1], "Press 8 to restart the ride.") << c.reason;
    }
}

TEST_F(CrashReportTest, TheRestartLineFollowsTheUsersBinding) {
    const CrashSite site = siteOf(CrashSite::kTrainsMet, 0, kSectionStation, true);
    KeyBindingList moved = makeDefaultBindings();
    findBinding(moved, CmdResetSim)->clear();
    findBinding(moved, CmdResetSim)->addMouseButton(4);
    KeyBindingList unbound = makeDefaultBindings();
    findBinding(unbound, CmdResetSim)->clear();
    std::string middle;
    findBinding(moved, CmdResetSim)->getText(middle);
    struct Case { const char* name; KeyBindingList bindings; std::string line; };
    const Case cases[] = {
        {"on a mouse button", moved, "Press " + middle + " to restart the ride."},
        {"unbound", unbound, "Ride the track again from the menu to restart."},
        {"no bindings", {}, "Ride the track again from the menu to restart."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(makeCrashReport(site, c.bindings).details[1], c.line) << c.name;
    }
    EXPECT_EQ(middle, "Middle Mouse");
}
