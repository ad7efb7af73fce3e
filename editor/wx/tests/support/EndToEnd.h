#pragma once
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "editor/wx/WxUserInterfacePort.h"
#include "editor/wx/tests/support/EditorRun.h"

class CMainFrame;

// The editor run in process as a user runs it, for end-to-end tests: a program folder of the
// test's own that links the built one but puts a stub "TarvelonSimulator" there (it writes the
// arguments it was started with, one a line, into "simulator-arguments.txt" beside itself), an
// empty settings store, the real frame, and a port that answers the file dialogs and message
// boxes from the test's script instead of opening them. Commands reach the frame as menu events.
namespace editor_e2e {

// The wx port with the dialogs scripted. Each file dialog takes the next queued answer (empty:
// Cancel); each message box is recorded as "title: text" and answered messageBoxAnswer. The tip
// of the day is never shown.
class ScriptedPort : public WxUserInterfacePort {
public:
    int showMessageBox(const std::string& text, const std::string& title, int type, int icon) override;
    // Open and Save only; the several-file dialog is the real one.
    bool runFileDialog(const FileDialogRequest& request, std::vector<std::string>& paths) override;
    void showTipOfTheDay(bool& showAtStartup) override;
    bool openInBrowser(const std::string& address) override;

    std::deque<std::string> openAnswers;
    std::deque<std::string> saveAnswers;
    std::vector<std::string> messageBoxes;
    std::vector<std::string> fileDialogs;  // "open <filter>" or "save <filter>", in order
    std::vector<std::string> browsed;
    int messageBoxAnswer = kResultNo;
};

class EditorSession {
public:
    // name keeps the folders of concurrent tests apart.
    explicit EditorSession(const std::string& name);
    ~EditorSession();
    EditorSession(const EditorSession&) = delete;
    EditorSession& operator=(const EditorSession&) = delete;

    // Starts the editor with these arguments after the program's name; false when it ended.
    bool start(const std::vector<std::string>& arguments = {});
    // Closes the main window as Exit does and ends the program in process; its exit code.
    int exit();

    CMainFrame& frame() const;
    ScriptedPort& port() const { return *scripted; }
    // The program folder and a file in it.
    std::string programFolder() const;
    std::string file(const std::string& name) const { return folder.file(name); }
    std::string program() const { return folder.program(); }
    // The editor's log of the run, "logedit.txt" in the state folder.
    std::string readLog() const { return folder.readLog(); }

    // Sends the command (its table id) to the frame as the menu does.
    void sendCommand(int32_t commandId);
    // The stub simulator's arguments, waiting up to five seconds for them; empty when it never ran.
    std::vector<std::string> simulatorArguments() const;

private:
    editor_run::ProgramFolder folder;
    ScriptedPort* scripted = nullptr;  // owned by the application once started
    std::unique_ptr<ScriptedPort> pending;
    bool running = false;
};

} // namespace editor_e2e
