#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "editor/app/EditorStartup.h"
#include "editor/document/CMainDoc.h"
#include "editor/shell/CommandIds.h"
#include "wxui/WxMessageDialog.h"
#include "editor/wx/dialogs/CPreferencesDialog.h"
#include "editor/wx/dialogs/CTrackInfoDialog.h"
#include "editor/wx/dialogs/TipOfTheDayDialog.h"
#include "editor/wx/frame/CMyMainFrameWnd.h"
#include "editor/wx/frame/WxCommandIds.h"
#include "editor/wx/tests/support/AskedBoxesPort.h"
#include "editor/wx/tests/support/EditorRun.h"
#include "editor/wx/tests/support/WxTestHelpers.h"

namespace {

using editor_run::editorApp;
using editor_run::ProgramFolder;

enum class DialogKind { TipOfTheDay, TrackInfo, Preferences, FileOpen, ExitQuestion, InformationBox };

// When the signal comes: inside the dialog's modal loop, as the dialog's ShowModal enters (before
// its loop runs), or at a stage of start-up. Those but the first are heard at once, as a timer's
// look at that moment would.
enum class Moment { InsideTheDialog, AsTheDialogEnters, FrameShown, StartupDone };

struct SignalCase {
    const char* name;
    DialogKind kind;
    int32_t command;  // the menu command that opens the dialog, 0: it opens by itself
    Moment moment = Moment::InsideTheDialog;
};

// The case's name stands for it in the test's name, so the name CTest lists stays the same
// from one build to the next (its bytes would hold the address of the name).
void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

bool isInformationBox(const wxDialog* dialog) {
    const auto* box = dynamic_cast<const wxMessageDialog*>(dialog);
    return box != nullptr && (box->GetMessageDialogStyle() & (wxYES_NO | wxCANCEL)) == 0;
}

bool isKind(const wxDialog* dialog, DialogKind kind) {
    switch (kind) {
    case DialogKind::TipOfTheDay:
        return dynamic_cast<const CTipOfTheDayDialog*>(dialog) != nullptr;
    case DialogKind::TrackInfo:
        return dynamic_cast<const CTrackInfoDialog*>(dialog) != nullptr;
    case DialogKind::Preferences:
        return dynamic_cast<const CPreferencesDialog*>(dialog) != nullptr;
    case DialogKind::FileOpen:
        return dynamic_cast<const wxFileDialog*>(dialog) != nullptr;
    case DialogKind::ExitQuestion:
        return dynamic_cast<const wxMessageDialog*>(dialog) != nullptr && !isInformationBox(dialog);
    case DialogKind::InformationBox:
        return isInformationBox(dialog);
    }
    return false;
}

// Raises SIGTERM in the first dialog of the wanted kind: from a timer inside its modal loop, or
// as it enters, heard at once (lookNow). The exit question is a stand-in: the toolkit's question
// runs a loop of its own that a test cannot answer, so the hook runs a modal loop of its own
// until the application has heard the signal (heard; at most ten seconds), and the box answers
// Yes. An information box shows for real. Registered after the application's tracker, so it is
// asked first; it notes every dialog that showed after the signal (their Exit runs only then).
class SignalInsideDialog : public wxModalDialogHook {
public:
    SignalInsideDialog(DialogKind kind, Moment moment, std::function<bool()> heard, std::function<void()> lookNow)
        : wanted(kind), moment(moment), heard(std::move(heard)), lookNow(std::move(lookNow)),
          raise([] { std::raise(SIGTERM); }) {
        Register();
    }
    ~SignalInsideDialog() override { Unregister(); }

    bool raisedInside() const { return raised; }
    // The signal came from outside this hook (a stage of start-up).
    void noteRaised() { raised = true; }
    const std::vector<std::string>& shownAfterTheSignal() const { return shownAfter; }
    // The dialog the signal came in ran its loop (its Exit came): wrong for one that was
    // entering, which a pending termination refuses.
    bool openedWhereRaised() const { return raisedInOpened; }
    // The dialog the signal came in while it is still open, else null.
    wxDialog* dialogStillOpen() const { return stillOpen; }

protected:
    int Enter(wxDialog* dialog) override {
        const bool standIn = dynamic_cast<wxMessageDialog*>(dialog) != nullptr && !isInformationBox(dialog);
        if (raised || !isKind(dialog, wanted) || (moment != Moment::InsideTheDialog && moment != Moment::AsTheDialogEnters)) {
            return standIn ? wxID_YES : wxID_NONE;
        }
        raised = true;
        raisedIn = dialog;
        stillOpen = dialog;
        if (moment == Moment::AsTheDialogEnters) {
            std::raise(SIGTERM);
            lookNow();
            return wxID_NONE;  // the application decides whether it opens
        }
        raise.StartOnce(150);
        if (!standIn) {
            return wxID_NONE;  // the dialog opens; the timer fires in its loop
        }
        wxGUIEventLoop reading;
        int looks = 0;
        TimerCall look([&] {
            if (this->heard() || ++looks > 100) {
                reading.Exit();
            }
        });
        look.Start(100);
        reading.Run();
        look.Stop();
        return wxID_YES;
    }
    void Exit(wxDialog* dialog) override {
        if (dialog == stillOpen) {
            stillOpen = nullptr;
        }
        if (raised && dialog == raisedIn) {
            raisedInOpened = true;
        }
        if (raised && dialog != raisedIn) {
            shownAfter.push_back(dialog->GetTitle().utf8_string());
        }
    }

private:
    DialogKind wanted;
    Moment moment;
    std::function<bool()> heard;
    std::function<void()> lookNow;
    TimerCall raise;
    bool raised = false;
    const wxDialog* raisedIn = nullptr;
    wxDialog* stillOpen = nullptr;
    bool raisedInOpened = false;
    std::vector<std::string> shownAfter;
};

class TerminationInADialog : public ::testing::TestWithParam<SignalCase> {};

// A TERM signal while a modal dialog is open (the session ends, the user presses Ctrl+C in the
// terminal): the dialog ends with Cancel (a box with OK only as its OK), the frame closes once
// control is back in the main loop, and the program ends as after File > Exit: exit code 0,
// "ExitApplication" logged, the settings written. During File > Exit's own question nothing more
// is asked; its "Yes" saves. A signal at any stage of start-up ends it the same way, and from
// the signal on no dialog opens, not even the one whose ShowModal the signal came in (the tip of
// the day would otherwise open over a frame already going, which deletes it while its loop
// runs).
TEST_P(TerminationInADialog, EndsTheDialogThenTheProgramCleanly) {
    const SignalCase& c = GetParam();
    ProgramFolder folder(std::string("editor_signal_dialog_") + c.name);
    editor_run::storeShowTip(c.kind == DialogKind::TipOfTheDay);
    editor_run::storeEditorOption("ShowInfoAfterLoad", c.kind == DialogKind::TrackInfo);
    editor_run::storeEditorOption("warnings", c.kind == DialogKind::InformationBox);
    const std::string track = folder.file("mine.vxtrack");
    std::filesystem::copy_file(folder.file("tracks/Tarvelon Demo.vxtrack"), track);
    std::vector<std::string> commandLine{folder.program()};
    if (c.kind == DialogKind::TrackInfo || c.kind == DialogKind::ExitQuestion) {
        commandLine.push_back(track);
    }

    CTarvelonEditor& app = editorApp();
    std::vector<std::string> asked;
    app.setPortForNextStart(std::make_unique<AskedBoxesPort>(asked, AskedBoxesPort::Boxes::Shown));
    SignalInsideDialog signal(
        c.kind, c.moment, [&folder] { return folder.readLog().find("Termination signal\n") != std::string::npos; },
        [&app] { app.lookForTerminationSignal(); });
    app.setStartupStageHook([&](CTarvelonEditor::StartupStage stage) {
        const bool now = (stage == CTarvelonEditor::StartupStage::FrameShown && c.moment == Moment::FrameShown) ||
                         (stage == CTarvelonEditor::StartupStage::Done && c.moment == Moment::StartupDone);
        if (now) {
            signal.noteRaised();
            std::raise(SIGTERM);
            app.lookForTerminationSignal();
        }
    });
    const bool started = app.InitInstance(commandLine);
    app.setStartupStageHook(nullptr);
    ASSERT_TRUE(started);
    if (c.kind == DialogKind::ExitQuestion) {
        app.getDocument()->SetModifiedFlag(true);
        std::ofstream(track, std::ios::binary | std::ios::trunc) << "stale";  // only a save brings the track back
    }
    if (c.command != 0) {
        app.CallAfter([&app, &c] {
            wxCommandEvent chosen(wxEVT_MENU, wxIdOf(c.command));
            chosen.SetEventObject(app.getMainFrame());
            app.getMainFrame()->GetEventHandler()->ProcessEvent(chosen);
        });
    }
    TimerCall giveUp([&app, &signal] {
        ADD_FAILURE() << "the editor still runs a minute later";
        // A toolkit box runs a loop of its own that would hold the program: it goes first.
        if (wxDialog* open = signal.dialogStillOpen()) {
            wxui::answerShownInformationBox(*open);
        }
        app.ExitMainLoop();
    });
    giveUp.StartOnce(60000);
    // As the program runs it: the loop ends when the last window has gone.
    const int exitCode = app.OnRun();
    giveUp.Stop();

    EXPECT_TRUE(signal.raisedInside()) << "the dialog never opened";
    for (const std::string& title : signal.shownAfterTheSignal()) {
        ADD_FAILURE() << "a dialog opened after the signal: " << title;
    }
    if (c.moment == Moment::AsTheDialogEnters) {
        EXPECT_FALSE(signal.openedWhereRaised()) << "the dialog opened though the signal came as it entered";
    }
    editor_run::expectEndedOnASignal(app, folder, exitCode);

    if (c.kind == DialogKind::ExitQuestion) {
        EXPECT_EQ(asked.size(), 1u) << "asked again: " << asked.back();
        EXPECT_GT(std::filesystem::file_size(track), std::filesystem::file_size(folder.file("tracks/Tarvelon Demo.vxtrack")) / 2)
            << "Yes did not write the track";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKindOfModalDialog, TerminationInADialog,
                         ::testing::Values(SignalCase{"TipOfTheDay", DialogKind::TipOfTheDay, 0},
                                           SignalCase{"TrackInfoAfterALoad", DialogKind::TrackInfo, 0},
                                           SignalCase{"Preferences", DialogKind::Preferences, kCmdPreferences},
                                           SignalCase{"FileOpenDialog", DialogKind::FileOpen, kCmdLoad},
                                           SignalCase{"ExitQuestionOnAModifiedTrack", DialogKind::ExitQuestion,
                                                      kCmdExit},
                                           SignalCase{"InformationBoxOfStartSimulator", DialogKind::InformationBox,
                                                      kCmdStartSimulator},
                                           SignalCase{"StartUpBeforeTheFrameIsMapped", DialogKind::TipOfTheDay, 0,
                                                      Moment::FrameShown},
                                           SignalCase{"StartUpAfterTheMapBeforeTheTip", DialogKind::TipOfTheDay, 0,
                                                      Moment::StartupDone},
                                           SignalCase{"StartUpAsTheTipEnters", DialogKind::TipOfTheDay, 0,
                                                      Moment::AsTheDialogEnters}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

} // namespace
