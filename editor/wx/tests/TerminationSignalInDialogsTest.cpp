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
#include <string>
#include <vector>

#include "editor/app/EditorStartup.h"
#include "editor/document/CMainDoc.h"
#include "editor/shell/CommandIds.h"
#include "editor/wx/dialogs/WxMessageBox.h"
#include "editor/wx/WxUserInterfacePort.h"
#include "editor/wx/dialogs/CPreferencesDialog.h"
#include "editor/wx/dialogs/CTrackInfoDialog.h"
#include "editor/wx/dialogs/TipOfTheDayDialog.h"
#include "editor/wx/frame/CMyMainFrameWnd.h"
#include "editor/wx/frame/WxCommandIds.h"
#include "editor/wx/tests/support/EditorRun.h"
#include "engine/platform/Settings.h"

namespace {

using editor_run::editorApp;
using editor_run::ProgramFolder;

enum class DialogKind { TipOfTheDay, TrackInfo, Preferences, FileOpen, ExitQuestion };

struct SignalCase {
    const char* name;
    DialogKind kind;
    int32_t command;  // the menu command that opens the dialog, 0: it opens by itself
};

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
        return dynamic_cast<const wxMessageDialog*>(dialog) != nullptr;
    }
    return false;
}

// The program's own port, but its message boxes open even in a test run (the port answers
// them without a window there, and no modal loop would run). Their texts go to asked, which
// outlives the port (the application deletes it at exit).
class ShownBoxesPort : public WxUserInterfacePort {
public:
    explicit ShownBoxesPort(std::vector<std::string>& asked) : asked(asked) {}
    int showMessageBox(const std::string& text, const std::string& title, int type, int icon) override {
        asked.push_back(text);
        return runWxMessageDialog(text, title, type, icon);
    }

private:
    std::vector<std::string>& asked;
};

// Runs action at each expiry of the timer (once after StartOnce).
class TimerCall : public wxTimer {
public:
    explicit TimerCall(std::function<void()> action) : action(std::move(action)) {}
    void Notify() override { action(); }

private:
    std::function<void()> action;
};

// Raises SIGTERM from a timer inside the modal loop of the first dialog of the wanted kind. A
// message box runs the toolkit's own loop, which a test cannot answer; for it the hook runs a
// modal loop of its own until the application has heard the signal (heard; at most ten
// seconds), and the box answers Yes. Registered after the application's tracker, so it is
// asked first.
class SignalInsideDialog : public wxModalDialogHook {
public:
    SignalInsideDialog(DialogKind kind, std::function<bool()> heard)
        : wanted(kind), heard(std::move(heard)), raise([] { std::raise(SIGTERM); }) {
        Register();
    }
    ~SignalInsideDialog() override { Unregister(); }

    bool raisedInside() const { return raised; }

protected:
    int Enter(wxDialog* dialog) override {
        const bool messageBox = dynamic_cast<wxMessageDialog*>(dialog) != nullptr;
        if (raised || !isKind(dialog, wanted)) {
            return messageBox ? wxID_YES : wxID_NONE;
        }
        raised = true;
        raise.StartOnce(150);
        if (!messageBox) {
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
    void Exit(wxDialog*) override {}

private:
    DialogKind wanted;
    std::function<bool()> heard;
    TimerCall raise;
    bool raised = false;
};

class TerminationInADialog : public ::testing::TestWithParam<SignalCase> {};

// A TERM signal while a modal dialog is open (the session ends, the user presses Ctrl+C in the
// terminal): the dialog ends with Cancel, the frame closes once control is back in the main
// loop, and the program ends as after File > Exit: exit code 0, "ExitApplication" logged, the
// settings written. During File > Exit's own question nothing more is asked; its "Yes" saves.
TEST_P(TerminationInADialog, EndsTheDialogThenTheProgramCleanly) {
    const SignalCase& c = GetParam();
    ProgramFolder folder(std::string("editor_signal_dialog_") + c.name);
    editor_run::storeShowTip(c.kind == DialogKind::TipOfTheDay);
    editor_run::storeEditorOption("ShowInfoAfterLoad", c.kind == DialogKind::TrackInfo);
    editor_run::storeEditorOption("warnings", false);  // no warnings box before the save
    const std::string track = folder.file("mine.vxtrack");
    std::filesystem::copy_file(folder.file("tracks/Tarvelon Demo.vxtrack"), track);
    std::vector<std::string> commandLine{folder.program()};
    if (c.kind == DialogKind::TrackInfo || c.kind == DialogKind::ExitQuestion) {
        commandLine.push_back(track);
    }

    CTarvelonEditor& app = editorApp();
    std::vector<std::string> asked;
    app.setPortForNextStart(std::make_unique<ShownBoxesPort>(asked));
    SignalInsideDialog signal(c.kind, [&folder] { return folder.readLog().find("Termination signal\n") != std::string::npos; });
    ASSERT_TRUE(app.InitInstance(commandLine));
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
    TimerCall giveUp([&app] {
        ADD_FAILURE() << "the editor still runs a minute later";
        app.ExitMainLoop();
    });
    giveUp.StartOnce(60000);
    // As the program runs it: the loop ends when the last window has gone.
    const int exitCode = app.OnRun();
    giveUp.Stop();

    EXPECT_TRUE(signal.raisedInside()) << "the dialog never opened";
    EXPECT_EQ(exitCode, 0);
    EXPECT_EQ(app.getMainFrame(), nullptr);
    EXPECT_EQ(app.ExitInstance(), 0);
    const std::string log = folder.readLog();
    EXPECT_NE(log.find("Termination signal\n"), std::string::npos) << log;
    EXPECT_NE(log.find("ExitApplication\n"), std::string::npos) << log;
    // Written at exit though never stored before.
    vx3d::system::Settings* store = openSettingsStore();
    int units = -1;
    bool autoCenter = false;
    EXPECT_TRUE(store->getInt("Units", units));
    EXPECT_TRUE(store->getBool("AutoCenter", autoCenter));
    vx3d::system::destroySettings(store);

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
                                                      kCmdExit}),
                         [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

} // namespace
