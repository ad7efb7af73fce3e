/*
 * Exercises the settings dialog models for track, transport, brake, lift and station segments
 * without a window. A model is built on a track record and, for the sections, a section record;
 * the tests type, tick and move controls by id, and ok() then checks the values and writes them
 * back into those same records. When ok() returns false, the focus names the refused field, and
 * the model can be corrected and confirmed again. A recurring rule is that a number in a
 * switched-off row, or one nobody touched, is not refused and keeps its stored value.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/base/EditorOptions.h"
#include "editor/dialogs/BrakeSegmentSettingsDialogModel.h"
#include "editor/dialogs/LiftSegmentSettingsDialogModel.h"
#include "editor/dialogs/SectionRanges.h"
#include "editor/dialogs/StationSegmentSettingsDialogModel.h"
#include "editor/dialogs/TrackSegmentSettingsDialogModel.h"
#include "editor/dialogs/TransportSegmentSettingsDialogModel.h"
#include "editor/tests/support/FakeSettingsDialogs.h"

using namespace section_ranges;

namespace {

using Track = TrackSegmentSettingsDialogModel;

// Fills the first variantCount names, at most the four listed here. The other names and, without
// lockTexts, both lock texts keep their defaults, which the track dialog takes as nothing to show.
TrackSegmentSettings trackWithVariants(int variantCount, bool lockTexts) {
    TrackSegmentSettings track;
    const char* names[] = {"Normal", "Spine", "Wide", "Flat"};
    for (int i = 0; i < variantCount; ++i) {
        track.variantNames[static_cast<size_t>(i)] = names[i];
    }
    if (lockTexts) {
        track.lockText = "Lock seats";
        track.unlockText = "Unlock seats";
    }
    return track;
}

TransportSectionSettings transportRecord(bool shuttle) {
    TransportSectionSettings s;
    setSectionRanges(s);
    // 10 m/s appears in the dialog as 36 km/h.
    s.speed = 10.0f;
    s.acceleration = 2.0f;
    s.deceleration = 1.0f;
    s.shuttle = shuttle ? 1 : 0;
    s.speedingUpPasses = 3;
    s.speedLimit = 300.0f;  // out of range, as a damaged file may hold it
    return s;
}

BrakeSectionSettings brakeRecord() {
    BrakeSectionSettings s;
    setSectionRanges(s);
    s.speedLimit = 5.0f;
    s.deceleration = 9.0f;
    s.hysteresis = 1.0f;
    // A third is no whole percent, so a value written back from the slider's position could not
    // reproduce it.
    s.triggerPosition = 1.0f / 3.0f;
    s.transportSpeed = 900.0f;  // out of range while the transport is off
    s.transportAcceleration = 3.0f;
    s.transportDeceleration = 3.0f;
    s.launchAcceleration = 15.0f;
    return s;
}

StationSectionSettings stationRecord(int device) {
    StationSectionSettings s;
    setSectionRanges(s);
    // Bits 8-31 are set along with bits 0 and 3, so that a test can see the upper ones dropped
    // when the record is stored.
    s.flags = 0xFFFFFF00u | 0x09u;
    s.optionalDevice = device;
    s.waitTimeAverage = 30.0f;
    s.waitTimeMinimum = 20.0f;
    s.waitTimeMaximum = 40.0f;
    s.waitTimeDeviation = 5.0f;
    s.mainBrakeDeceleration = 9.81665f;
    s.preBrakeDeceleration = 19.6333f;
    s.transportAcceleration = 5.0f;
    s.transportDeceleration = 2.0f;
    s.transportSpeed = 3.0f;
    s.preBrakeSpeedLimit = 5.5556f;
    s.preBrakeHysteresis = 1.3889f;
    s.launchAcceleration = 80.0f;  // above 5 g: out of range while the transport is not chosen
    return s;
}

struct UnitsBackToMetric : ::testing::Test {
    // The chosen unit system outlives the fixture, so metric is put back here, even when a test
    // stops early at a failed ASSERT.
    ~UnitsBackToMetric() override { selectUnitSystem(0); }
    FakeSettingsDialogs port;
};

} // namespace

TEST_F(UnitsBackToMetric, TheTrackDialogShowsOnlyNamedVariantsAndLockTextsAndKeepsTheOtherBits) {
    struct Case {
        const char* name;
        int variants;
        bool lockTexts;
        uint32_t flags;
        bool spinesShown;
        int spineChoice;
        uint32_t storedFlags;
    };
    const Case cases[] = {
        {"one variant: no spine radios, bits 2-3 written 0", 1, true, 0xABCD0004u, false, 0, 0xABCD0000u},
        {"bits naming a nameless variant open at variant 0", 2, true, 0x0000000Cu, true, 0, 0x00000000u},
        {"a named variant stays", 4, true, 0x00000008u, true, 2, 0x00000008u},
        {"no lock texts: bits 6-7 cleared, 8-31 kept", 2, false, 0x12345641u, true, 0, 0x12345601u},
        {"lock chosen stays lock", 2, true, 0x00000042u, true, 0, 0x00000042u},
    };
    // Bits 2-3 hold the variant and bits 6-7 the lock choice. 0x0C asks for variant 3, which two
    // names do not cover, so it opens and is stored as 0; 0x12345641 loses bit 6 without lock
    // texts and becomes 0x12345601.
    for (const Case& c : cases) {
        TrackSegmentSettings record = trackWithVariants(c.variants, c.lockTexts);
        record.flags = c.flags;
        Track model(record);
        EXPECT_EQ(model.isShown(Track::kSpineLabel), c.spinesShown) << c.name;
        EXPECT_EQ(model.isShown(Track::kSpine0), c.spinesShown) << c.name;
        EXPECT_EQ(model.isShown(Track::kSpine3), c.spinesShown && c.variants == 4) << c.name;
        // The radio ids run on from kSpine0, so adding the choice gives the radio's id. It is
        // checked even when the radios are hidden.
        EXPECT_TRUE(model.isChecked(Track::kSpine0 + c.spineChoice)) << c.name;
        for (int id : {Track::kNoChange, Track::kLock, Track::kUnlock}) {
            EXPECT_EQ(model.isShown(id), c.lockTexts) << c.name << " " << id;
        }
        ASSERT_TRUE(model.ok()) << c.name;
        EXPECT_EQ(record.flags, c.storedFlags) << c.name;
    }

    TrackSegmentSettings record = trackWithVariants(4, true);
    record.flags = 0x00F00000u;
    Track model(record);
    model.check(Track::kSpine1, true);
    model.check(Track::kUnlock, true);
    model.check(Track::kTunnel, true);
    model.setColour(Track::kRailColor, 0x00123456u);
    EXPECT_FALSE(model.isChecked(Track::kSpine0)) << "a radio clears its group";
    ASSERT_TRUE(model.ok());
    // Spine 1 gives 1 << 2 = 0x04, unlock 2 << 6 = 0x80 and the tunnel 0x01; the high bits
    // 0x00F00000 come through as they were.
    EXPECT_EQ(record.flags, 0x00F00000u | 0x80u | 0x04u | 0x01u);
    EXPECT_EQ(record.railColor, 0xFF123456u) << "colour fields store alpha 255";
}

TEST_F(UnitsBackToMetric, TransportRowsTakePartOnlyInShuttleMode) {
    TrackSegmentSettings track = trackWithVariants(2, false);
    TransportSectionSettings record = transportRecord(false);
    using M = TransportSegmentSettingsDialogModel;
    {
        M model(track, record);
        for (int id : {M::kPasses, M::kPassesSpin, M::kSpeedingDown, M::kSpeedLimit}) {
            EXPECT_FALSE(model.isEnabled(id)) << id;
        }
        EXPECT_EQ(model.getText(M::kSpeed), "36");
        EXPECT_EQ(model.getText(M::kSpeedUnit), "km/h");
        // 72 km/h divided by 3.6 is the 20 m/s found in the record. The left railing is written as
        // 1 into bits 4-5 of the track's flags, which gives 0x10.
        model.setText(M::kSpeed, "72");
        model.check(M::kLeftRailing, true);
        ASSERT_TRUE(model.ok()) << "an out-of-range speed limit in a row that does not take part";
        EXPECT_FLOAT_EQ(record.speed, 20.0f);
        EXPECT_EQ(record.speedLimit, 300.0f);
        EXPECT_EQ(record.speedingUpPasses, 3);
        EXPECT_EQ(track.flags & 0x30u, 0x10u);
    }
    TransportSectionSettings shuttle = transportRecord(true);
    // In shuttle mode the limit's row takes part, so a valid limit leaves the 256 passes as the
    // reason for the refusal.
    shuttle.speedLimit = 10.0f;
    M model(track, shuttle);
    model.setText(M::kPasses, "256");
    EXPECT_FALSE(model.ok());
    EXPECT_EQ(model.getFocusId(), M::kPasses);
    EXPECT_EQ(port.count("showMessageBox"), 1) << port.dump();
    model.setText(M::kPasses, "7");
    ASSERT_TRUE(model.ok());
    EXPECT_EQ(shuttle.speedingUpPasses, 7);
}

TEST_F(UnitsBackToMetric, BrakeTransportValuesFollowEnable) {
    TrackSegmentSettings track = trackWithVariants(2, false);
    using M = BrakeSegmentSettingsDialogModel;
    BrakeSectionSettings record = brakeRecord();
    {
        M model(track, record);
        for (int id : {M::kTransportSpeed, M::kTransportAcceleration, M::kFrictionWheels, M::kLaunch,
                       M::kLaunchAcceleration, M::kHideTransportDevice}) {
            EXPECT_FALSE(model.isEnabled(id)) << id;
        }
        // Text put into a switched-off field is not stored either: the acceleration stays 3
        // although 2 was typed.
        model.setText(M::kTransportAcceleration, "2");
        ASSERT_TRUE(model.ok()) << "a bad transport speed is not checked while Enable is off";
        EXPECT_EQ(record.transportSpeed, 900.0f);
        EXPECT_EQ(record.transportAcceleration, 3.0f);
        EXPECT_EQ(record.triggerPosition, 1.0f / 3.0f) << "an untouched slider keeps the exact position";
    }
    {
        // The copy takes the changes of this block, so that the last block again starts from a
        // record with the transport off and a speed of 900.
        BrakeSectionSettings enabled = record;
        M model(track, enabled);
        model.check(M::kEnableTransport, true);
        EXPECT_TRUE(model.isEnabled(M::kTransportSpeed));
        ASSERT_TRUE(model.ok()) << "an untouched speed out of range is kept, not refused";
        EXPECT_EQ(enabled.transportSpeed, 900.0f);
        EXPECT_EQ(enabled.transportEnabled, 1);
    }
    M model(track, record);
    model.check(M::kEnableTransport, true);
    model.setText(M::kTransportSpeed, "201");
    EXPECT_FALSE(model.ok()) << "a typed speed is checked";
    EXPECT_EQ(model.getFocusId(), M::kTransportSpeed);
    // 18 km/h / 3.6 = 5 m/s, and slider position 75 is stored as 0.75.
    model.setText(M::kTransportSpeed, "18");
    model.setPosition(M::kTriggerPosition, 75);
    ASSERT_TRUE(model.ok());
    EXPECT_FLOAT_EQ(record.transportSpeed, 5.0f);
    EXPECT_FLOAT_EQ(record.triggerPosition, 0.75f);
    EXPECT_EQ(record.transportEnabled, 1);
}

TEST_F(UnitsBackToMetric, ImperialSpeedsAndAccelerationsInGAreStoredInModelUnits) {
    // The system is chosen before the model exists, so the model works in imperial units from the
    // start.
    selectUnitSystem(1);
    TrackSegmentSettings track = trackWithVariants(2, false);
    LiftSectionSettings record;
    setSectionRanges(record);
    record.speed = 5.0f;
    using M = LiftSegmentSettingsDialogModel;
    M model(track, record);
    EXPECT_EQ(model.getText(M::kSpeedUnit), "mph");
    EXPECT_FALSE(model.isEnabled(M::kReleaseAtEnd));
    model.setText(M::kSpeed, "10");
    model.setText(M::kAcceleration, "1");
    ASSERT_TRUE(model.ok());
    // The conversion takes a mile as 1609 m: 10 mph is 16090 m in 3600 s, about 4.469 m/s. One g
    // is stored as 9.81665 m/s2.
    EXPECT_FLOAT_EQ(record.speed, 10.0f * 1609.0f / 3600.0f);
    EXPECT_FLOAT_EQ(record.acceleration, 9.81665f);
}

TEST_F(UnitsBackToMetric, StationDeviceValuesAreCheckedAndStoredOnlyForTheChosenDevice) {
    TrackSegmentSettings track = trackWithVariants(2, false);
    using M = StationSegmentSettingsDialogModel;
    {
        // Device 2 is the pre-brake, 1 the transport and 0 none. The new speed limit is typed
        // while the pre-brake is chosen, and it is dropped because None is chosen by the time ok()
        // runs.
        StationSectionSettings record = stationRecord(2);
        M model(track, record);
        EXPECT_TRUE(model.isEnabled(M::kPreBrakeSpeedLimit));
        EXPECT_FALSE(model.isEnabled(M::kLaunchAcceleration));
        model.setText(M::kPreBrakeSpeedLimit, "50");
        model.check(M::kDeviceNone, true);
        EXPECT_FALSE(model.isEnabled(M::kPreBrakeSpeedLimit));
        ASSERT_TRUE(model.ok()) << "the launch acceleration out of range does not count without the transport";
        EXPECT_EQ(record.optionalDevice, 0);
        EXPECT_EQ(record.preBrakeSpeedLimit, 5.5556f) << "Pre-brake then None keeps the pre-brake values";
        EXPECT_EQ(record.flags, 0x09u) << "only bits 0-5";
    }
    {
        StationSectionSettings record = stationRecord(0);
        M model(track, record);
        // The upper bound is inclusive: 1000 passes, while 1001 is refused and leaves the record
        // at 40.
        model.setText(M::kWaitMaximum, "1001");
        EXPECT_FALSE(model.ok());
        EXPECT_EQ(model.getFocusId(), M::kWaitMaximum);
        EXPECT_EQ(record.waitTimeMaximum, 40.0f);
        model.setText(M::kWaitMaximum, "1000");
        ASSERT_TRUE(model.ok());
        EXPECT_EQ(record.waitTimeMaximum, 1000.0f);
    }
    {
        StationSectionSettings record = stationRecord(0);
        M model(track, record);
        model.check(M::kDeviceTransport, true);
        ASSERT_TRUE(model.ok()) << "chosen, an untouched launch acceleration out of range is kept";
        EXPECT_EQ(record.optionalDevice, 1);
        EXPECT_EQ(record.launchAcceleration, 80.0f);
    }
    {
        StationSectionSettings record = stationRecord(0);
        M model(track, record);
        model.check(M::kDeviceTransport, true);
        EXPECT_TRUE(model.isEnabled(M::kLaunchAcceleration));
        // The field is in g with an upper limit of 5, so 5.5 is refused; 2 is stored as 2 *
        // 9.81665 = 19.6333 m/s2.
        model.setText(M::kLaunchAcceleration, "5.5");
        EXPECT_FALSE(model.ok()) << "chosen, a typed launch acceleration is checked";
        EXPECT_EQ(model.getFocusId(), M::kLaunchAcceleration);
        model.setText(M::kLaunchAcceleration, "2");
        ASSERT_TRUE(model.ok());
        EXPECT_EQ(record.optionalDevice, 1);
        EXPECT_FLOAT_EQ(record.launchAcceleration, 2.0f * 9.81665f);
    }
}

TEST_F(UnitsBackToMetric, TheNestedTrackDialogEditsACopyThatOnlyTheOuterOkHandsOn) {
    // The callback plays the user of the nested dialog: press() runs it on the outer model's own
    // copy of the track settings, and returning true stands for OK.
    port.track = [](TrackSegmentSettings& t) {
        t.flags |= 0x01;
        t.mainTrackColor = 0xFF0000FFu;
        return true;
    };
    TrackSegmentSettings track = trackWithVariants(2, false);
    LiftSectionSettings record;
    setSectionRanges(record);
    record.speed = 1.0f;
    {
        // This model goes out of scope without ok(), so the bit set in its copy is not written to
        // track.
        LiftSegmentSettingsDialogModel cancelled(track, record);
        cancelled.press(SectionDialogModel::kTrackSettings);
        EXPECT_EQ(cancelled.getTrackCopy().flags & 0x01u, 0x01u);
    }
    EXPECT_EQ(track.flags, 0u) << "the outer dialog was cancelled";
    LiftSegmentSettingsDialogModel accepted(track, record);
    accepted.press(SectionDialogModel::kTrackSettings);
    ASSERT_TRUE(accepted.ok());
    EXPECT_EQ(track.flags, 0x01u);
    EXPECT_EQ(track.mainTrackColor, 0xFF0000FFu);
}
