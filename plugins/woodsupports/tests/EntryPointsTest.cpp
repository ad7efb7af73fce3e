// The three exports as the editor calls them: initialisation against the info block and the
// query, and the session bracket of every activation.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "plugins/VXPlugInInterface.h"
#include "plugins/woodsupports/tests/support/PlugInFixture.h"

namespace woodsupports::testing {
namespace {

using Names = std::vector<std::string>;

// Three outcomes of initialisation: an unaccepted version is turned away before the block or the
// host is touched, a failing query still leaves the block filled in, and only a full success keeps
// the handle.
TEST(PlugInInit, FillsTheInfoBlockAndKeepsTheTableOnlyWhenTheHostAnswers) {
    struct Case {
        const char* what;
        int32_t version;
        bool queryAnswers;
        int32_t result;
        bool written;
    };
    const Case cases[] = {
        {"version 0", 0, true, 0, false},
        {"failing query", 1, false, 0, true},
        {"accepted", 1, true, 1, true},
    };
    for (const Case& c : cases) {
        // Starts each case without the handle an earlier one may have kept, so the check at the
        // end of the loop speaks for this case alone.
        resetModuleState();
        FakeHost host;
        host.queryAnswers = c.queryAnswers;
        PlugInInfo info;
        // A recognisable fill shows whether the plug-in wrote to the block; with zeros, a written
        // zero would go unnoticed.
        std::memset(&info, 0xAB, sizeof(info));
        info.interfaceVersion = c.version;
        // Taken after the version is set, so that the plug-in's own writes are the only possible
        // difference.
        const PlugInInfo before = info;
        EXPECT_EQ(VXPlugInInit(host.handle(), &FakeHost::query, &info), c.result) << c.what;
        if (c.written) {
            EXPECT_EQ(info.capabilities, 16u) << c.what;
            EXPECT_STREQ(info.name, "Grain Wick v.1.0.3") << c.what;
            EXPECT_EQ(host.callNames(), Names{"hostQueryInterface"}) << c.what;
            EXPECT_EQ(host.calls[0].args, std::vector<double>{-6}) << c.what;
        } else {
            EXPECT_EQ(std::memcmp(&info, &before, sizeof(info)), 0) << c.what;
            EXPECT_TRUE(host.calls.empty()) << c.what;
        }
        // Only an accepted init keeps the handle that later activations pass on.
        EXPECT_EQ(moduleState().pluginHandle, c.result ? host.handle() : nullptr) << c.what;
    }
    // The accepted case leaves the module holding the handle of a host that was local to the loop,
    // so it is dropped before another test runs.
    resetModuleState();
}

class Activation : public PlugInTest {};

// Whatever the mode, the calls sit between session begin and session end, and the activation
// returns what the session end returned. The last case goes further than the bare bracket because
// the build mode is still disabled, which reads the coaster and empties the preview.
TEST_F(Activation, EveryModeRunsInsideOneSessionAndAnswersTheSessionEnd) {
    struct Case {
        const char* what;
        int32_t mode;
        bool hasTrack;
        Names calls;
    };
    const Names bracket{"hostBeginSession", "hostAcquireTrack", "hostEndSession"};
    const Case cases[] = {
        {"import", 2, true, bracket},
        {"export", 3, true, bracket},
        {"unknown mode", 9, true, bracket},
        {"change without a track", 1, false, bracket},
        {"tool without a track", 4, false, bracket},
        {"change while disabled", 1, true,
         {"hostBeginSession", "hostAcquireTrack", "hostGetCoasterInfo", "hostResizeAutoSupportData",
          "hostEndSession"}},
    };
    straight(10.0f, 10.0f).loadInto(host);
    for (const Case& c : cases) {
        host.calls.clear();
        host.hasTrack = c.hasTrack;
        // An unusual number, so that a constant returned by the plug-in could not pass for it.
        host.endSessionResult = 1234;
        EXPECT_EQ(VXPlugInActivate(c.mode, -1), 1234) << c.what;
        EXPECT_EQ(host.callNames(), c.calls) << c.what;
        for (const HostCall& call : host.calls) {
            // The host handle is the first argument of each call inside the session.
            EXPECT_EQ(call.args.at(0), host.handleValue()) << c.what << " " << call.name;
        }
        EXPECT_EQ(host.sessionDepth, 0) << c.what;
    }
    // Disabled empties the preview and touches nothing else.
    host.calls.clear();
    // The last case left a track in place, so this activation reaches the resize.
    VXPlugInActivate(1, -1);
    EXPECT_EQ(host.callsNamed("hostResizeAutoSupportData").at(0).args,
              (std::vector<double>{host.handleValue(), 0, 0, 0, 0}));
}

// Mode 4 opens the settings sheet, and the edit callback throws from inside it. The exception must
// stay within the export, with the session closed and its result still returned.
TEST_F(Activation, AnExceptionInTheToolStillClosesTheSession) {
    straight(10.0f, 10.0f).loadInto(host);
    ui.edit = [](SettingsSheetValues&) { throw std::bad_alloc(); };
    host.endSessionResult = 5;
    EXPECT_EQ(VXPlugInActivate(4, 0), 5);
    EXPECT_EQ(host.sessionDepth, 0);
    EXPECT_EQ(host.callNames().back(), "hostEndSession");
}

// Settings outlive deinitialisation, and no host call is made, since there is no session around
// it.
TEST_F(Activation, DeinitLeavesTheModuleAsItIs) {
    moduleState().settings.buildStyle = kStyleChapel;
    VXPlugInDeinit();
    EXPECT_EQ(moduleState().settings.buildStyle, kStyleChapel);
    EXPECT_TRUE(host.calls.empty());
}

} // namespace
} // namespace woodsupports::testing
