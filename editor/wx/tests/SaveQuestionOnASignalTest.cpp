#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "editor/app/EditorStartup.h"
#include "editor/document/CMainDoc.h"
#include "editor/shell/CommandIds.h"
#include "editor/wx/frame/CMyMainFrameWnd.h"
#include "editor/wx/frame/WxCommandIds.h"
#include "editor/wx/tests/support/AskedBoxesPort.h"
#include "editor/wx/tests/support/EditorRun.h"
#include "editor/wx/tests/support/WxTestHelpers.h"
#include "wxui/WxMessageDialog.h"
#include "wxui/WxText.h"

namespace {

using editor_run::editorApp;
using editor_run::ProgramFolder;

constexpr const char* kWhereTitle = "Save As";

// Who asked "Save changes?": the user's File > Exit, File > New or a track dropped on the frame
// (a signal then comes while it is open), or the close of a first signal.
enum class Asker { FileExit, FileNew, ADroppedTrack, TheSignal };
// What happens while the question is open, after that.
enum class Then { AnswerYes, AnswerNo, AnswerCancel, ASecondSignal, YesThenASecondSignalWhileAskedWhere };

struct QuestionCase {
    const char* name;
    Asker asker;
    Then then;
    bool untitled;  // a new track: Yes asks where to save it
    bool written;
};

void PrintTo(const QuestionCase& c, std::ostream* out) { *out << c.name; }

// A dialog the program refused to show is gone without the hook's Exit.
bool isShowing(wxDialog* dialog) { return wxTopLevelWindows.Find(dialog) != nullptr && dialog->IsModal(); }

bool isQuestion(const wxDialog* dialog) {
    const auto* box = dynamic_cast<const wxMessageDialog*>(dialog);
    return box != nullptr && (box->GetMessageDialogStyle() & wxYES_NO) != 0;
}

// The program's port with its boxes shown for real; asked where to save, it shows a plain modal
// dialog titled "Save As" in place of the toolkit's file chooser and, on OK, answers where.
class WhereAskedPort : public AskedBoxesPort {
public:
    WhereAskedPort(std::vector<std::string>& asked, std::string where)
        : AskedBoxesPort(asked, Boxes::Shown), where(std::move(where)) {}

    bool runFileDialog(const FileDialogRequest&, std::vector<std::string>& paths) override {
        wxDialog dialog(nullptr, wxID_ANY, kWhereTitle);
        if (dialog.ShowModal() != wxID_OK) {
            return false;
        }
        paths = {where};
        return true;
    }

private:
    std::string where;
};

// Plays the user and the session while the question is open, from inside its loop: a signal
// first when the user asked, then the case's answer or a second signal. "Save As" is answered
// OK, or gets the second signal. Registered after the application's tracker, so it is asked
// first and sees every dialog.
class QuestionPlayer : public wxModalDialogHook {
public:
    QuestionPlayer(const QuestionCase& c, CTarvelonEditor& app)
        : c(c), app(app), play([this] { playQuestion(); }), answerWhere([this] {
              if (where == nullptr || !isShowing(where)) {
                  return;
              }
              if (this->c.then == Then::YesThenASecondSignalWhileAskedWhere) {
                  signal();  // the program ends the dialog itself
              } else {
                  where->EndModal(wxID_OK);
              }
          }) {
        Register();
    }
    ~QuestionPlayer() override { Unregister(); }

    // Ends the innermost dialog open without a signal, when the program did not (the test has
    // failed); false when none is open.
    bool endWhatIsOpen() {
        if (where != nullptr && isShowing(where)) {
            where->EndModal(wxID_CANCEL);
            return true;
        }
        return question != nullptr && wxui::answerShownMessageBox(*question, wxID_CANCEL);
    }

    int questions = 0;
    wxDialog* question = nullptr;  // while it shows

protected:
    int Enter(wxDialog* dialog) override {
        if (isQuestion(dialog)) {
            ++questions;
            question = dialog;
            play.StartOnce(200);  // fires inside the question's loop
        } else if (dialog->GetTitle() == kWhereTitle) {
            where = dialog;
            answerWhere.StartOnce(200);
        }
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override {
        if (dialog == question) {
            question = nullptr;
        } else if (dialog == where) {
            where = nullptr;
        }
    }

private:
    void signal() {
        std::raise(SIGTERM);
        app.lookForTerminationSignal();  // as the watch's next look would
    }
    void playQuestion() {
        if (question == nullptr || questions > 1) {
            return;  // asked again: the test fails on the count
        }
        if (c.asker != Asker::TheSignal) {
            signal();
        }
        switch (c.then) {
        case Then::AnswerYes:
        case Then::YesThenASecondSignalWhileAskedWhere:
            wxui::answerShownMessageBox(*question, wxID_YES);
            break;
        case Then::AnswerNo:
            wxui::answerShownMessageBox(*question, wxID_NO);
            break;
        case Then::AnswerCancel:
            wxui::answerShownMessageBox(*question, wxID_CANCEL);
            break;
        case Then::ASecondSignal:
            signal();  // the program ends the question itself
            break;
        }
    }

    const QuestionCase& c;
    CTarvelonEditor& app;
    TimerCall play;
    TimerCall answerWhere;
    wxDialog* where = nullptr;
};

class SignalDuringTheSaveQuestion : public ::testing::TestWithParam<QuestionCase> {};

// A signal is never forgotten while "Save changes?" is open, whoever asked it (Exit, New, a
// dropped track or the signal's own close): the user at the desk answers it, and then the editor
// ends whatever the answer (Yes saves, where asked for a new track; No and Cancel leave the file
// as it was). A second signal ends it at once without writing the track. Either way the question
// is asked once, the editor ends with 0 and writes its settings.
TEST_P(SignalDuringTheSaveQuestion, TheEditorEndsAndWritesTheTrackOnlyOnYes) {
    const QuestionCase& c = GetParam();
    ProgramFolder folder(std::string("editor_save_question_") + c.name);
    editor_run::storeShowTip(false);
    editor_run::storeEditorOption("ShowInfoAfterLoad", false);
    editor_run::storeEditorOption("warnings", false);
    const std::string demo = folder.file("tracks/Tarvelon Demo.vxtrack");
    const std::string track = folder.file("mine.vxtrack");
    const std::string where = folder.file("saved here.vxtrack");
    std::filesystem::copy_file(demo, track);
    std::vector<std::string> commandLine{folder.program()};
    if (!c.untitled) {
        commandLine.push_back(track);
    }

    CTarvelonEditor& app = editorApp();
    std::vector<std::string> asked;
    app.setPortForNextStart(std::make_unique<WhereAskedPort>(asked, where));
    ASSERT_TRUE(app.InitInstance(commandLine));
    QuestionPlayer player(c, app);
    app.getDocument()->SetModifiedFlag(true);
    std::ofstream(track, std::ios::binary | std::ios::trunc) << "stale";  // only a save brings the track back
    app.CallAfter([&app, &c, &demo] {
        if (c.asker == Asker::TheSignal) {
            std::raise(SIGTERM);  // heard at the watch's next look
            return;
        }
        if (c.asker == Asker::ADroppedTrack) {
            auto* dropped = new wxString[1]{toWx(demo)};  // the event deletes it
            wxDropFilesEvent drop(wxEVT_DROP_FILES, 1, dropped);
            drop.SetEventObject(app.getMainFrame());
            app.getMainFrame()->GetEventHandler()->ProcessEvent(drop);
            return;
        }
        wxCommandEvent chosen(wxEVT_MENU, wxIdOf(c.asker == Asker::FileNew ? kCmdNew : kCmdExit));
        chosen.SetEventObject(app.getMainFrame());
        app.getMainFrame()->GetEventHandler()->ProcessEvent(chosen);
    });
    bool gaveUp = false;
    TimerCall giveUp([&app, &player, &giveUp, &gaveUp] {
        if (!gaveUp) {
            ADD_FAILURE() << "the editor still runs a minute later";
            gaveUp = true;
        }
        if (player.endWhatIsOpen()) {
            giveUp.StartOnce(1000);  // the main loop can end only once control is back in it
            return;
        }
        app.ExitMainLoop();
    });
    giveUp.StartOnce(60000);
    const int exitCode = app.OnRun();
    giveUp.Stop();

    EXPECT_EQ(player.questions, 1) << "asked again";
    editor_run::expectEndedOnASignal(app, folder, exitCode);

    const auto halfTheDemo = std::filesystem::file_size(demo) / 2;
    if (c.untitled) {
        EXPECT_EQ(std::filesystem::exists(where), c.written);
        EXPECT_EQ(std::filesystem::file_size(track), 5u) << "a new track saved over another file";
    } else {
        EXPECT_EQ(std::filesystem::file_size(track) > halfTheDemo, c.written) << "size " << std::filesystem::file_size(track);
        EXPECT_FALSE(std::filesystem::exists(where));
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryAnswer, SignalDuringTheSaveQuestion,
    ::testing::Values(QuestionCase{"ExitAskedThenASignalAndYes", Asker::FileExit, Then::AnswerYes, false, true},
                      QuestionCase{"ExitAskedThenASignalAndNo", Asker::FileExit, Then::AnswerNo, false, false},
                      QuestionCase{"ExitAskedThenASignalAndCancel", Asker::FileExit, Then::AnswerCancel, false, false},
                      QuestionCase{"ExitAskedThenTwoSignals", Asker::FileExit, Then::ASecondSignal, false, false},
                      QuestionCase{"SignalAskedThenCancel", Asker::TheSignal, Then::AnswerCancel, false, false},
                      QuestionCase{"SignalAskedThenASecondSignal", Asker::TheSignal, Then::ASecondSignal, false, false},
                      QuestionCase{"SignalAskedForANewTrackThenYesSavesWhereAsked", Asker::TheSignal,
                                   Then::AnswerYes, true, true},
                      QuestionCase{"ExitAskedForANewTrackThenYesAndASecondSignalWhileAskedWhere",
                                   Asker::FileExit, Then::YesThenASecondSignalWhileAskedWhere, true, false},
                      QuestionCase{"NewAskedForANewTrackThenASignalAndYesSavesWhereAsked", Asker::FileNew,
                                   Then::AnswerYes, true, true},
                      QuestionCase{"NewAskedThenASignalAndYes", Asker::FileNew, Then::AnswerYes, false, true},
                      QuestionCase{"NewAskedThenASignalAndNo", Asker::FileNew, Then::AnswerNo, false, false},
                      QuestionCase{"NewAskedThenASignalAndCancel", Asker::FileNew, Then::AnswerCancel, false, false},
                      QuestionCase{"NewAskedThenTwoSignals", Asker::FileNew, Then::ASecondSignal, false, false},
                      QuestionCase{"NewAskedForANewTrackThenYesAndASecondSignalWhileAskedWhere", Asker::FileNew,
                                   Then::YesThenASecondSignalWhileAskedWhere, true, false},
                      QuestionCase{"DropAskedThenASignalAndYes", Asker::ADroppedTrack, Then::AnswerYes, false, true}),
    [](const ::testing::TestParamInfo<QuestionCase>& info) { return std::string(info.param.name); });

} // namespace
