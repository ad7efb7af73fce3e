#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/wx/tests/support/ShownWindow.h"
#include "editor/wx/tests/support/WxTestHelpers.h"
#include "engine/platform/FileSettings.h"
#include "engine/platform/RecentFileStore.h"
#include "engine/tests/TestFiles.h"
#include "terraformer/shell/CommandIds.h"
#include "terraformer/shell/TerraformerState.h"
#include "terraformer/wx/TerraformerFrame.h"
#include "terraformer/wx/tests/support/TerraformerSession.h"
#include "wxui/WxMessageDialog.h"

namespace terraformer {
namespace {

// The demo track opened from the command line, so the close has a recent file to list. The
// terrain editor never creates the shared list: the editor's is there already.
struct OpenedDemo {
    explicit OpenedDemo(TerraformerSession& session) : track(session.file("tracks/Tarvelon Demo.vxtrack")) {
        vx3d::system::updateRecentFileSlots(
            vx3d::system::getUserSettingsRoot(), [](vx3d::system::RecentFileSlots& slots) { slots[0] = "/elsewhere.vxtrack"; },
            true);
        original = readTestFile(track);
    }
    bool listed() const {
        vx3d::system::RecentFileSlots slots;
        vx3d::system::readRecentFileSlots(vx3d::system::getUserSettingsRoot(), slots);
        return slots[0] == vx3d::system::recentFileEntryOf(track);  // listed by its real path
    }
    bool written() const { return readTestFile(track) != original; }

    std::string track;
    std::string original;
};

void changeTheTerrain() { terraformerState().terrain.points[0].y += 1.0f; }

// Raises the signal, then looks for it as the watch's next look does.
void signal(int number) {
    std::raise(number);
    lookForTerminationSignal();
}

struct SignalCase {
    int signal;
    bool changed;       // the terrain was edited
    bool shown;         // the window shows (a user may answer)
    MessageAnswer answer;
    bool asked;
    bool written;
};

// TERM, INT and HUP (a closed terminal) each close the terrain editor as its close box does: the
// question about changed terrain is asked while the window shows, and the program ends whatever
// the answer (Yes saves the track, Cancel writes nothing); with the window hidden nobody is
// asked. The recent-file list is written either way.
TEST(TerraformerTermination, EachSignalClosesAsTheCloseBoxDoesAndKeepsTheRecentList) {
    const SignalCase cases[] = {
        {SIGTERM, false, true, MessageAnswer::Cancel, false, false},
        {SIGINT, true, true, MessageAnswer::Cancel, true, false},
        {SIGHUP, true, true, MessageAnswer::Yes, true, true},
        {SIGTERM, true, false, MessageAnswer::Yes, false, false},
    };
    for (const SignalCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.signal) + (c.changed ? " changed" : "") + (c.shown ? " shown" : " hidden"));
        TerraformerSession session("termination");
        const OpenedDemo demo(session);
        ASSERT_TRUE(session.start({demo.track}));
        session.port().messageBoxAnswer = c.answer;
        if (c.changed) {
            changeTheTerrain();
        }
        if (!c.shown) {
            ASSERT_TRUE(hideForGood(session.frame()));
        }
        std::raise(c.signal);  // heard at the watch's next look
        EXPECT_TRUE(pumpUntil([] { return terraformerFrame() == nullptr; }))
            << "still open after the signal";
        EXPECT_EQ(session.port().messageBoxes.size(), c.asked ? 1u : 0u);
        EXPECT_EQ(demo.written(), c.written);
        EXPECT_TRUE(demo.listed()) << "the recent-file list was not written";
        session.exit();
    }
}

// The question about changed terrain, shown for real, with a signal while it is open: the user
// who closed the window answers it and the program ends whatever the answer; a second signal
// ends it at once, the question answered as Cancel by the program. Nothing is written then, but
// the recent-file list is.
class ShownBoxesPort : public RecordingWxPort {
public:
    MessageAnswer showMessageBox(const std::string& text, const std::string& title, MessageButtons buttons,
                                 MessageIcon icon) override {
        messageBoxes.push_back({title, text, icon});
        return shown ? wxui::runMessageDialog(terraformerFrame(), text, title, buttons, icon) : messageBoxAnswer;
    }
    bool shown = true;  // false once the test has failed: its clean-up is asked nothing
};

class QuestionPlayer : public wxModalDialogHook {
public:
    explicit QuestionPlayer(std::function<void(wxDialog&)> play)
        : play(std::move(play)), timer([this] {
              if (question != nullptr) {
                  this->play(*question);
              }
          }) {
        Register();
    }
    ~QuestionPlayer() override { Unregister(); }
    wxDialog* showing() const { return question; }

protected:
    int Enter(wxDialog* dialog) override {
        if (dynamic_cast<wxMessageDialog*>(dialog) != nullptr) {
            question = dialog;
            timer.StartOnce(200);  // fires inside the question's loop
        }
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
        if (dialog == question) {
            question = nullptr;
        }
    }

private:
    std::function<void(wxDialog&)> play;
    TimerCall timer;
    wxDialog* question = nullptr;
};

TEST(TerraformerTermination, ASignalWhileTheQuestionShowsIsNeverForgotten) {
    struct QuestionCase {
        const char* name;
        int answer;  // wxID_NONE: a second signal instead
    };
    for (const QuestionCase& c : {QuestionCase{"Cancel", wxID_CANCEL}, QuestionCase{"a second signal", wxID_NONE}}) {
        SCOPED_TRACE(c.name);
        TerraformerSession session("termination_question");
        const OpenedDemo demo(session);
        ShownBoxesPort shown;
        TerraformerStart how;
        how.port = &shown;
        ASSERT_TRUE(session.start({demo.track}, how));
        changeTheTerrain();
        QuestionPlayer player([&c](wxDialog& question) {
            signal(SIGTERM);
            if (c.answer == wxID_NONE) {
                signal(SIGHUP);
            } else {
                wxui::answerShownMessageBox(question, c.answer);
            }
        });
        TimerCall endTheQuestion([&player, &shown] {
            if (player.showing() != nullptr) {
                ADD_FAILURE() << "the question still shows a minute later";
                shown.shown = false;
                wxui::answerShownMessageBox(*player.showing(), wxID_CANCEL);
            }
        });
        endTheQuestion.StartOnce(60000);
        session.frame().Close();  // the user's close box
        EXPECT_TRUE(pumpUntil([] { return terraformerFrame() == nullptr; }))
            << "still open after the answer";
        shown.shown = false;
        EXPECT_EQ(shown.messageBoxes.size(), 1u);
        EXPECT_FALSE(demo.written());
        EXPECT_TRUE(demo.listed()) << "the recent-file list was not written";
        session.exit();
    }
}

// The shown question's port that, asked where to save, shows a plain modal dialog titled
// "Where" in place of the toolkit's file chooser and, on OK, answers where.
class WhereAskedPort : public ShownBoxesPort {
public:
    static constexpr const char* kTitle = "Where";
    explicit WhereAskedPort(std::string where) : where(std::move(where)) {}
    bool showSaveFileDialog(std::string& path, const std::string&, const std::string&, const std::string&,
                            const std::string&) override {
        wxDialog dialog(terraformerFrame(), wxID_ANY, kTitle);
        if (dialog.ShowModal() != wxID_OK) {
            return false;
        }
        path = where;
        return true;
    }

private:
    std::string where;
};

// Plays the user and the session inside each dialog's loop: in the question a signal, then Yes;
// asked where, OK or a second signal.
class NewQuestionPlayer : public wxModalDialogHook {
public:
    explicit NewQuestionPlayer(bool secondSignalWhileAskedWhere)
        : secondSignal(secondSignalWhileAskedWhere), timer([this] { play(); }) {
        Register();
    }
    ~NewQuestionPlayer() override { Unregister(); }
    // Ends what still shows when the program did not (the test has failed); false when nothing.
    bool endWhatIsOpen() {
        if (!showing()) {
            return false;
        }
        if (open->GetTitle() == WhereAskedPort::kTitle) {
            open->EndModal(wxID_CANCEL);
        } else {
            wxui::answerShownMessageBox(*open, wxID_CANCEL);
        }
        return true;
    }
    int questions = 0;

protected:
    int Enter(wxDialog* dialog) override {
        open = dialog;
        openIsQuestion = dynamic_cast<wxMessageDialog*>(dialog) != nullptr;
        if (openIsQuestion) {
            ++questions;
        }
        timer.StartOnce(200);  // fires inside the dialog's loop
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
        if (dialog == open) {
            open = nullptr;
        }
    }

private:
    // "Where" refused by the program is gone without the hook's Exit. (A message box is never
    // listed among wx's top-level windows: GTK makes it.)
    bool showing() const {
        return open != nullptr && (openIsQuestion || (wxTopLevelWindows.Find(open) != nullptr && open->IsModal()));
    }
    void play() {
        if (!showing()) {
            return;
        }
        if (open->GetTitle() == WhereAskedPort::kTitle) {
            if (secondSignal) {
                signal(SIGHUP);  // the program ends the dialog itself
            } else {
                open->EndModal(wxID_OK);
            }
        } else if (questions == 1) {
            signal(SIGTERM);
            wxui::answerShownMessageBox(*open, wxID_YES);
        }
    }

    bool secondSignal;
    TimerCall timer;
    wxDialog* open = nullptr;
    bool openIsQuestion = false;
};

// A signal while New asks "Save changes?" waits for the user's answer: Yes saves (the open
// track, or, without one, the terrain exported where the user says), then the program ends
// without asking again. A second signal while it asks where ends it at once, nothing written.
TEST(TerraformerTermination, ASignalDuringNewsSaveQuestionKeepsTheUsersYes) {
    struct NewCase {
        const char* name;
        bool trackOpen;
        bool secondSignalWhileAskedWhere;
        bool written;
    };
    const NewCase cases[] = {
        {"no track: the terrain exported where asked", false, false, true},
        {"the open track saved", true, false, true},
        {"no track, a second signal while asked where", false, true, false},
    };
    for (const NewCase& c : cases) {
        SCOPED_TRACE(c.name);
        TerraformerSession session("termination_new");
        const OpenedDemo demo(session);
        const std::string where = session.file("exported.vxtera");
        WhereAskedPort port(where);
        TerraformerStart how;
        how.port = &port;
        ASSERT_TRUE(session.start(c.trackOpen ? std::vector<std::string>{demo.track} : std::vector<std::string>{}, how));
        changeTheTerrain();
        NewQuestionPlayer player(c.secondSignalWhileAskedWhere);
        TimerCall giveUp([&player, &port, &giveUp] {
            ADD_FAILURE() << "a dialog still shows a minute later";
            port.shown = false;
            if (player.endWhatIsOpen()) {
                giveUp.StartOnce(1000);
            }
        });
        giveUp.StartOnce(60000);
        session.sendCommand(kCmdNew);
        EXPECT_TRUE(pumpUntil([] { return terraformerFrame() == nullptr; }))
            << "still open after the answer";
        giveUp.Stop();
        port.shown = false;
        EXPECT_EQ(player.questions, 1) << "asked again";
        EXPECT_EQ(std::filesystem::exists(where), c.written && !c.trackOpen);
        EXPECT_EQ(demo.written(), c.written && c.trackOpen);
        session.exit();
    }
}

// A signal while a dialog of the program runs (Terrain Settings) ends the dialog as its Cancel
// does, then the program.
TEST(TerraformerTermination, ASignalInADialogEndsItAndThenTheProgram) {
    TerraformerSession session("termination_dialog");
    const OpenedDemo demo(session);
    ASSERT_TRUE(session.start({demo.track}));
    wxDialog* open = nullptr;
    TimerCall raise([] { std::raise(SIGTERM); });
    class DialogSeen : public wxModalDialogHook {
    public:
        explicit DialogSeen(std::function<void(wxDialog*)> seen) : seen(std::move(seen)) { Register(); }
        ~DialogSeen() override { Unregister(); }

    protected:
        int Enter(wxDialog* dialog) override {
            seen(dialog);
            return wxID_NONE;
        }
        void Exit(wxDialog*) override { seen(nullptr); }

    private:
        std::function<void(wxDialog*)> seen;
    } seen([&](wxDialog* dialog) {
        open = dialog;
        if (dialog != nullptr) {
            raise.StartOnce(200);  // inside the dialog's loop, heard at the watch's next look
        }
    });
    session.sendCommand(kCmdTerrainSettings);  // returns once the dialog has ended
    EXPECT_EQ(open, nullptr);
    EXPECT_TRUE(pumpUntil([] { return terraformerFrame() == nullptr; }))
        << "still open after the dialog ended";
    EXPECT_FALSE(demo.written());
    EXPECT_TRUE(demo.listed());
    EXPECT_TRUE(session.port().messageBoxes.empty());
    session.exit();
}

} // namespace
} // namespace terraformer
