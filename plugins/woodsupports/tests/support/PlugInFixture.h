#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <string>
#include <vector>

#include <initializer_list>

#include "plugins/woodsupports/GenerationPipeline.h"
#include "plugins/woodsupports/ModuleState.h"
#include "plugins/woodsupports/SegmentFlags.h"
#include "plugins/woodsupports/PlugInUserInterface.h"
#include "plugins/woodsupports/SupportBuild.h"
#include "plugins/woodsupports/TrackSampling.h"
#include "plugins/woodsupports/tests/support/FakeHost.h"
#include "plugins/woodsupports/tests/support/SyntheticTracks.h"
#include "plugins/woodsupports/tests/support/TestBuild.h"

namespace woodsupports::testing {

// A segment flag word with individual settings: the given option bits set, the others clear.
inline uint32_t individualFlags(std::initializer_list<SegmentFlagBit> bits) {
    uint32_t flags = 1u << kIndividualSettingsBit;
    for (const SegmentFlagBit bit : bits) {
        flags |= 1u << bit;
    }
    return flags;
}

// A seam whose sheet answers as the test scripts it; cursor changes and messages go into the
// host's call list, so their order against the host calls shows.
class ScriptedUserInterface : public PlugInUserInterface {
public:
    explicit ScriptedUserInterface(FakeHost& host) : host(host) {}

    int runSettingsSheet(SettingsSheetValues& values) override {
        shown.push_back(values);
        if (edit) {
            edit(values);
        }
        return result;
    }
    void setWaitCursor(bool waiting) override {
        host.record(waiting ? "cursor on" : "cursor off", {});
        if (waiting && failOnWaitCursor) {
            throw std::bad_alloc();
        }
    }

    void showMessage(const char* text) override { host.record("message", {}, text); }
    void logLine(const char* text) override { logLines.emplace_back(text); }

    FakeHost& host;
    int result = kSheetCancel;
    std::function<void(SettingsSheetValues&)> edit;
    std::vector<SettingsSheetValues> shown;
    std::vector<std::string> logLines;
    bool failOnWaitCursor = false;
};

// A freshly loaded plug-in initialised with a fake host and a scripted seam.
class PlugInTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetModuleState();
        setUserInterface(&ui);
        ASSERT_EQ(host.initPlugIn(), 1);
        host.calls.clear();
    }
    void TearDown() override {
        setUserInterface(nullptr);
        resetModuleState();
    }

    // Collects the track data from the host and samples it, as a generation would.
    void prepare(int32_t simpleQuality, int32_t buildStyle = 0) {
        GenerationContext context;
        context.host = HostTrack(&moduleState().hostTable, host.handle());
        context.coaster = host.coaster;
        collectTrackData(testBuild(), simpleQuality, buildStyle, context, moduleState().settings);
        prepareTrackSamples(testBuild());
    }
    // One preview generation through the entry point, delivered into the fake host.
    void generate(int32_t buildMode, int32_t buildStyle) {
        moduleState().settings.buildMode = buildMode;
        moduleState().settings.buildStyle = buildStyle;
        VXPlugInActivate(VX_ACTIVATE_TRACK_CHANGED, -1);
        keepGenerationForTheTest(buildMode, buildStyle);
    }
    // Each generation drops its build when it ends. The same passes over the same track, run
    // on the test's build (the active one outside a generation) unseen by the host's record,
    // leave what the generation made for the test to look at.
    void keepGenerationForTheTest(int32_t buildMode, int32_t buildStyle) {
        if (buildMode <= kBuildDisabled) {
            return;
        }
        const auto onCall = std::move(host.onCall);
        host.onCall = nullptr;
        const bool recording = host.recording;
        host.recording = false;
        const std::vector<std::string> logLines = ui.logLines;
        GenerationContext context;
        context.host = HostTrack(&moduleState().hostTable, host.handle());
        context.coaster = host.coaster;
        context.deadline = GenerationClock::now() + moduleState().generationBudget;
        collectTrackData(testBuild(), buildMode == kBuildPreviewSimple ? 1 : 0, buildStyle, context,
                         moduleState().settings);
        generateStructure(testBuild());
        ui.logLines = logLines;
        host.recording = recording;
        host.onCall = onCall;
    }

    FakeHost host;
    ScriptedUserInterface ui{host};
};

} // namespace woodsupports::testing
