// The tool's user interface run through the plug-in's entry points with the real sheet and a
// fake host; the sheet is answered by control ids through wx's modal-dialog hook, which is all
// the plug-in leaves a host to reach it by.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include <string>

#include "plugins/woodsupports/ModuleState.h"
#include "plugins/woodsupports/PlugInSettings.h"
#include "plugins/woodsupports/SegmentFlags.h"
#include "plugins/woodsupports/tests/support/FakeHost.h"
#include "plugins/woodsupports/tests/support/ScopedLocale.h"
#include "plugins/woodsupports/tests/support/SyntheticTracks.h"
#include "plugins/woodsupports/wx/tests/support/ModalAnswers.h"

namespace woodsupports::testing {
namespace {

// Book page indexes for controlOn. Ids such as 1009 occur on both pages, so an id names a control
// only together with its page.
constexpr size_t kGlobal = 0;
constexpr size_t kSegment = 1;

// Gives each test a fresh host, a main window and a queue of dialog answers. The members are
// destroyed in reverse order, so answers goes first: its destructor unhooks from wx and fails the
// test if a queued dialog never came.
class SheetRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The module state is global and outlives the fixture, so it is reset here and again in
        // TearDown; otherwise a build mode set by one test would still hold in the next.
        resetModuleState();
        straight(40.0f, 10.0f, 0.0f, 4).loadInto(host);
        ASSERT_EQ(host.initPlugIn(), 1);
        // Drops the calls recorded during start-up, so callsNamed sees only what the test itself
        // triggers.
        host.calls.clear();
        // The editor's main window, which the sheet belongs to.
        frame = new wxFrame(nullptr, wxID_ANY, "editor");
        frame->Show();
        wxTheApp->SetTopWindow(frame);
    }
    void TearDown() override {
        wxTheApp->SetTopWindow(nullptr);
        frame->Destroy();
        // Destroy on a top-level window only queues the deletion, so wx gets a turn here to handle
        // pending work before the next test makes its own frame.
        wxTheApp->Yield(true);
        resetModuleState();
    }

    // Expects the sheet: checks its owner, lets act change its controls, answers the code.
    void expectSheet(std::function<void(wxDialog&)> act, int code) {
        answers.expect([this, act, code](wxDialog& sheet) {
            EXPECT_EQ(std::string(sheet.GetTitle().utf8_str()), "Grain Wick v.1.0.3");
            EXPECT_EQ(sheet.GetParent(), frame);
            if (act) {
                act(sheet);
            }
            return code;
        });
    }

    FakeHost host;
    wxFrame* frame = nullptr;
    ModalAnswers answers;
};

TEST_F(SheetRun, PreviewFinalQualityAndOkSetsTheBuildModeAndBuildsThePreview) {
    expectSheet([](wxDialog& sheet) { controlOn<wxRadioButton>(sheet, kGlobal, 1003).SetValue(true); }, wxID_OK);
    VXPlugInActivate(4, 0);
    EXPECT_EQ(answers.shown(), 1);
    EXPECT_EQ(moduleState().settings.buildMode, kBuildPreviewFinal);
    EXPECT_FALSE(host.nodes.empty());
    // The preview is made of host nodes; the host's own support generation must not run for it.
    EXPECT_EQ(host.generateCount, 0);
}

TEST_F(SheetRun, CancelLeavesTheSettingsAndTheSegmentsAsTheyWere) {
    host.segments[1].selected = 1;
    // The low bits 0x5 stand beside the handrails bit so that the test also notices a write that
    // damages unrelated flags.
    host.segments[1].flags = 0x5u | (1u << kLeftHandrailsBit);
    const PlugInSettings before = moduleState().settings;
    expectSheet(
        [](wxDialog& sheet) {
            controlOn<wxRadioButton>(sheet, kGlobal, 1002).SetValue(true);
            controlOn<wxCheckBox>(sheet, kGlobal, 1012).SetValue(false);
            controlOn<wxCheckBox>(sheet, kSegment, 1018).Set3StateValue(wxCHK_CHECKED);
            controlOn<wxCheckBox>(sheet, kSegment, 1009).Set3StateValue(wxCHK_UNCHECKED);
        },
        wxID_CANCEL);
    VXPlugInActivate(5, 0);
    const PlugInSettings& after = moduleState().settings;
    EXPECT_EQ(after.buildMode, before.buildMode);
    EXPECT_EQ(after.leftCatwalks, before.leftCatwalks);
    EXPECT_EQ(host.segments[1].flags, 0x5u | (1u << kLeftHandrailsBit));
    // Equal flags alone would not reveal a write of the same value, so the absence of the calls is
    // checked too.
    EXPECT_TRUE(host.callsNamed("hostSetSegment").empty());
    EXPECT_TRUE(host.callsNamed("hostResizeAutoSupportData").empty());
}

TEST_F(SheetRun, GenerateFinalAndOkGeneratesOnceUnderTheBusyCursorAndTheSheetReopensOnDisabled) {
    expectSheet([](wxDialog& sheet) { controlOn<wxRadioButton>(sheet, kGlobal, 1004).SetValue(true); }, wxID_OK);
    bool busyWhileGenerating = false;
    // The busy cursor is gone again once VXPlugInActivate returns, so its state has to be sampled
    // from inside the host call.
    host.onCall = [&](const HostCall& call) {
        if (call.name == "hostGenerateAutoSupports") {
            busyWhileGenerating = wxIsBusy();
        }
    };
    VXPlugInActivate(4, 0);
    EXPECT_EQ(host.generateCount, 1);
    EXPECT_TRUE(busyWhileGenerating);
    EXPECT_FALSE(wxIsBusy());
    EXPECT_EQ(moduleState().settings.buildMode, kBuildDisabled);

    // A second run opens the sheet anew to see which radio button it starts on. It is cancelled,
    // so the count of one generation must still hold afterwards.
    bool disabledChecked = false;
    expectSheet([&](wxDialog& sheet) { disabledChecked = controlOn<wxRadioButton>(sheet, kGlobal, 1001).GetValue(); },
                wxID_CANCEL);
    VXPlugInActivate(4, 0);
    EXPECT_TRUE(disabledChecked);
    EXPECT_EQ(host.generateCount, 1);
}

TEST_F(SheetRun, TwoSelectedSegmentsThatDifferInOneFlagKeepTheirOwnBitsWhenOkLeavesItMixed) {
    // The two values differ in the right catwalks bit, which the sheet has to show as
    // undetermined, and in their low bits 0x1 and 0x2, which must not leak from one segment to the
    // other.
    const uint32_t first = 0x1u | (1u << kIndividualSettingsBit) | (1u << kRightCatwalksBit);
    const uint32_t second = 0x2u | (1u << kIndividualSettingsBit);
    host.segments[0].selected = 1;
    host.segments[0].flags = first;
    host.segments[2].selected = 1;
    host.segments[2].flags = second;
    bool openedOnSegment = false;
    wxCheckBoxState shown = wxCHK_UNCHECKED;
    expectSheet(
        [&](wxDialog& sheet) {
            openedOnSegment = dynamic_cast<wxPropertySheetDialog&>(sheet).GetBookCtrl()->GetSelection() == 1;
            shown = controlOn<wxCheckBox>(sheet, kSegment, 1013).Get3StateValue();
        },
        wxID_OK);
    VXPlugInActivate(5, 0);
    EXPECT_TRUE(openedOnSegment);
    EXPECT_EQ(shown, wxCHK_UNDETERMINED);
    // OK does write both selected segments, so the unchanged flags below come from writing each
    // one's own bits back, not from skipping the write.
    EXPECT_EQ(host.callsNamed("hostSetSegment").size(), 2u);
    EXPECT_EQ(host.segments[0].flags, first);
    EXPECT_EQ(host.segments[2].flags, second);
}

TEST_F(SheetRun, GenerateFinalOnATrackThatCannotBeEditedShowsThePlugInsMessageAndFallsBackToDisabled) {
    host.editable = false;
    // The expected German text is spelled in UTF-8 bytes. A hex escape runs on over hex digits,
    // and the "t" after \xBC ends it.
    const std::pair<const char*, const char*> cases[] = {
        {"en_US.UTF-8", "The track cannot be edited now; no supports were generated."},
        {"de_DE.UTF-8", "Die Strecke kann gerade nicht bearbeitet werden; es wurden keine St\xC3\xBCtzen erzeugt."},
    };
    for (const auto& [lang, text] : cases) {
        const ScopedLocale locale(lang);
        // Answers are used in the order they are queued: the sheet first, then the message box
        // that follows its OK. Each pass ends on kBuildDisabled, so the second language starts
        // from the same mode as the first.
        expectSheet([](wxDialog& sheet) { controlOn<wxRadioButton>(sheet, kGlobal, 1004).SetValue(true); }, wxID_OK);
        std::string message;
        answers.expect([&](wxDialog& dialog) {
            auto* box = dynamic_cast<wxMessageDialogBase*>(&dialog);
            EXPECT_NE(box, nullptr);
            // EXPECT_NE records a failure but does not stop the lambda, so the pointer still needs
            // this guard.
            if (box != nullptr) {
                message = box->GetMessage().utf8_str().data();
            }
            EXPECT_EQ(std::string(dialog.GetTitle().utf8_str()), "Grain Wick v.1.0.3");
            return wxID_OK;
        });
        VXPlugInActivate(4, 0);
        EXPECT_EQ(message, text) << lang;
        EXPECT_EQ(host.generateCount, 0) << lang;
        EXPECT_EQ(moduleState().settings.buildMode, kBuildDisabled) << lang;
    }
}

TEST_F(SheetRun, ASheetShownModallyTakesWhatTheUserSetWhenItsOkButtonIsPressed) {
    host.segments[3].selected = 1;
    answers.expect([](wxDialog& sheet) {
        // Shown for real: once the modal loop runs, the user picks Chapel, clears the segment's
        // individual settings and presses OK.
        sheet.CallAfter([&sheet] {
            controlOn<wxRadioButton>(sheet, kGlobal, 1008).SetValue(true);
            controlOn<wxCheckBox>(sheet, kSegment, 1018).Set3StateValue(wxCHK_CHECKED);
            wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
            press.SetEventObject(sheet.FindWindow(wxID_OK));
            sheet.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(press);
        });
        // wxID_NONE from the hook tells wx to show the dialog as usual; another value would become
        // ShowModal's result, and the queued call above would find no modal loop to run in.
        return int(wxID_NONE);
    });
    VXPlugInActivate(5, 0);
    EXPECT_EQ(moduleState().settings.buildStyle, kStyleChapel);
    EXPECT_NE(host.segments[3].flags & (1u << kIndividualSettingsBit), 0u);
}

} // namespace
} // namespace woodsupports::testing
