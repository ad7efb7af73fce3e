/*
 * Lets a test play the user in the settings dialogs. A test stores a function for a dialog, the
 * code under test opens that dialog through the port, and the shared helper counts the call and
 * passes the records on by reference, so edits reach the caller directly. The functions must be
 * set before the dialog opens. These dialogs add no line to the recorded calls; they show up only
 * in the dialog counter.
 */
#pragma once
#include <functional>

#include "editor/dialogs/AboutInfo.h"
#include "editor/dialogs/CoasterSettings.h"
#include "editor/dialogs/InsertElementSettings.h"
#include "editor/dialogs/PreferencesSettings.h"
#include "editor/dialogs/SegmentSettings.h"
#include "editor/dialogs/StatisticsSettings.h"
#include "editor/dialogs/TerrainSettings.h"
#include "editor/dialogs/TrackInfoSettings.h"
#include "editor/tests/support/RecordingUserInterface.h"

// The recording port with the settings dialogs as fakes: each call is counted and handed
// to the test's function, which may edit the records and answers OK (true) or Cancel (false).
// Without a function a dialog answers false.
class FakeSettingsDialogs : public RecordingUserInterface {
public:
    // Functions start empty, which means Cancel. Those for special sections receive two records,
    // the general segment settings and the section's own, and may edit both.
    std::function<bool(TrackSegmentSettings&)> track;
    std::function<bool(TrackSegmentSettings&, TransportSectionSettings&)> transport;
    std::function<bool(TrackSegmentSettings&, LiftSectionSettings&)> lift;
    std::function<bool(TrackSegmentSettings&, BrakeSectionSettings&)> brake;
    std::function<bool(TrackSegmentSettings&, StationSectionSettings&)> station;
    std::function<bool(CoasterSettings&)> coaster;
    std::function<bool(TerrainSettings&)> terrain;
    std::function<bool(TrackInfoSettings&)> trackInfo;
    std::function<bool(PreferencesSettings&)> preferences;
    std::function<bool(StatisticsSettings&)> statistics;
    std::function<bool(InsertElementSettings&)> insertElement;
    AboutInfo shownAbout;  // what the last about box showed

    // Every settings dialog answers OK and changes something that shows in the saved track.
    void answerOkWithChanges() {
        // The bit is flipped, not set, so each opening changes something, but a second one on the
        // same segment restores the first state: 0 becomes 1, then 0 again.
        track = [](TrackSegmentSettings& t) {
            t.flags ^= 0x01;
            return true;
        };
        // The general record is left unnamed because only the section's own value changes here;
        // the same holds for brake, lift and station.
        transport = [](TrackSegmentSettings&, TransportSectionSettings& s) {
            s.speed = 9.0f;
            return true;
        };
        brake = [](TrackSegmentSettings&, BrakeSectionSettings& s) {
            s.speedLimit = 12.0f;
            return true;
        };
        lift = [](TrackSegmentSettings&, LiftSectionSettings& s) {
            s.speed = 4.0f;
            return true;
        };
        station = [](TrackSegmentSettings&, StationSectionSettings& s) {
            s.waitTimeAverage = 44.0f;
            return true;
        };
        coaster = [](CoasterSettings& s) {
            s.colors[0] = 0xFF112233u;
            return true;
        };
        // Track info, preferences, statistics and insert element get no function here and keep
        // what the test gave them, so they answer Cancel by default.
        terrain = [](TerrainSettings& s) {
            s.detailMode = TerrainSettings::kLowDetail;
            return true;
        };
    }

    // Counts openings, not confirmations: a cancelled dialog and the about box count too.
    int dialogCalls = 0;

    bool showTrackSegmentSettingsDialog(TrackSegmentSettings& t) override { return run(track, t); }
    bool showTransportSegmentSettingsDialog(TrackSegmentSettings& t, TransportSectionSettings& s) override {
        return run(transport, t, s);
    }
    bool showLiftSegmentSettingsDialog(TrackSegmentSettings& t, LiftSectionSettings& s) override {
        return run(lift, t, s);
    }
    bool showBrakeSegmentSettingsDialog(TrackSegmentSettings& t, BrakeSectionSettings& s) override {
        return run(brake, t, s);
    }
    bool showStationSegmentSettingsDialog(TrackSegmentSettings& t, StationSectionSettings& s) override {
        return run(station, t, s);
    }
    bool showCoasterSettingsDialog(CoasterSettings& s) override { return run(coaster, s); }
    bool showTerrainSettingsDialog(TerrainSettings& s) override { return run(terrain, s); }
    bool showTrackInfoDialog(TrackInfoSettings& s) override { return run(trackInfo, s); }
    // This replaces the base class's version, so the base's prepared preferences answer and its
    // copy of the shown settings play no part with this fake.
    bool showPreferencesDialog(PreferencesSettings& s) override { return run(preferences, s); }
    bool showStatisticsDialog(StatisticsSettings& s) override { return run(statistics, s); }
    bool showInsertElementDialog(InsertElementSettings& s) override { return run(insertElement, s); }
    // There is nothing to answer here, so the information is copied for the test to inspect later.
    void showAboutDialog(const AboutInfo& info) override {
        ++dialogCalls;
        shownAbout = info;
    }

private:
    // The variable number of records lets one helper serve dialogs with one and with two. The
    // function is tested first because calling an empty one would throw.
    template <typename Function, typename... Records>
    bool run(const Function& function, Records&... records) {
        ++dialogCalls;
        return function ? function(records...) : false;
    }
};
