/*
 * Drives a whole editor run inside the test process. EditorSession prepares the folder and
 * settings in its constructor, start() hands a ScriptedPort to the application and runs
 * InitInstance, sendCommand() feeds the frame menu events, and exit() closes the frame and calls
 * ExitInstance. Dialogs raised on the way end in ScriptedPort, which records them and answers from
 * its queues, so the answers must be queued before the command that asks for them.
 */
#include "editor/wx/tests/support/EndToEnd.h"


#include <chrono>
#include <filesystem>
#include <fstream>

#include <wx/app.h>

#include "editor/wx/frame/CMainFrame.h"
#include "editor/wx/frame/WxCommandIds.h"
#include "editor/wx/tests/support/WxTestHelpers.h"
#include "engine/platform/Settings.h"
#include "engine/tests/support/ProgramFolder.h"

namespace editor_e2e {

namespace {

// Answers are used up in order. An empty queue gives an empty string, which runFileDialog takes as
// Cancel, so a dialog the test did not foresee is cancelled instead of waiting for a user.
std::string takeAnswer(std::deque<std::string>& answers) {
    if (answers.empty()) {
        return {};
    }
    std::string answer = answers.front();
    answers.pop_front();
    return answer;
}

} // namespace

int ScriptedPort::showMessageBox(const std::string& text, const std::string& title, int, int) {
    messageBoxes.push_back(title + ": " + text);
    return messageBoxAnswer;
}

bool ScriptedPort::runFileDialog(const FileDialogRequest& request, std::vector<std::string>& paths) {
    if (request.kind == FileDialogKind::OpenSeveral) {
        return WxUserInterfacePort::runFileDialog(request, paths);
    }
    const bool open = request.kind == FileDialogKind::Open;
    // Recorded before the answer is looked at, so cancelled dialogs are listed too. With
    // openAnswers holding just "a.map", the first Open returns true with that path and the second
    // returns false, yet fileDialogs has two entries.
    fileDialogs.push_back((open ? "open " : "save ") + request.filter);
    const std::string answer = takeAnswer(open ? openAnswers : saveAnswers);
    if (answer.empty()) {
        return false;
    }
    paths.assign(1, answer);
    return true;
}

void ScriptedPort::showTipOfTheDay(bool&) {}

bool ScriptedPort::openInBrowser(const std::string& address) {
    browsed.push_back(address);
    return true;
}

EditorSession::EditorSession(const std::string& name) : folder(name) {
    // The built simulator's link is replaced by the stub.
    writeArgumentRecorder(folder.file("TarvelonSimulator"));
    // No tip of the day at the first idle moment, no track info after a load.
    vx3d::system::Settings* store = openSettingsStore();
    store->setBool("showtip", false);
    store->setBool("ShowInfoAfterLoad", false);  // the demo's description would open Track Info
    store->flush();
    vx3d::system::destroySettings(store);
}

// Ends an editor that the test left running, for instance after a failed assertion. This body runs
// before the members are destroyed, so the program folder still exists during the exit.
EditorSession::~EditorSession() {
    if (running) {
        exit();
    }
}

bool EditorSession::start(const std::vector<std::string>& arguments) {
    pending = std::make_unique<ScriptedPort>();
    // The plain pointer is taken before the move empties pending; port() relies on it from then
    // on.
    scripted = pending.get();
    CTarvelonEditor& app = editor_run::editorApp();
    app.setPortForNextStart(std::move(pending));
    std::vector<std::string> commandLine = {folder.program()};
    commandLine.insert(commandLine.end(), arguments.begin(), arguments.end());
    running = app.InitInstance(commandLine);
    if (running) {
        // Lets the events that follow the start be handled before the test sends its first
        // command.
        pumpEvents(std::chrono::milliseconds(200));
    }
    return running;
}

int EditorSession::exit() {
    CTarvelonEditor& app = editor_run::editorApp();
    // The frame may be gone already, when the test closed it itself. sendCommand needs a frame, so
    // just ExitInstance is left to do then.
    if (app.getMainFrame() != nullptr) {
        sendCommand(kCmdExit);
        pumpUntil([&] { return app.getMainFrame() == nullptr; });
    }
    running = false;
    return app.ExitInstance();
}

CMainFrame& EditorSession::frame() const { return *CMainFrame::get(); }

std::string EditorSession::programFolder() const {
    return std::filesystem::path(folder.program()).parent_path().string();
}

void EditorSession::sendCommand(int32_t commandId) {
    wxCommandEvent event(wxEVT_MENU, wxIdOf(commandId));
    event.SetEventObject(&frame());
    frame().GetEventHandler()->ProcessEvent(event);
    // ProcessEvent runs the command's handler before it returns; this also handles the events that
    // the handler left waiting.
    handleReadyEvents();
}

std::vector<std::string> EditorSession::simulatorArguments() const {
    // The simulator is a process of its own, so its file may appear some time after the command
    // that started it.
    pumpUntil([&] { return std::filesystem::exists(folder.file(kRecordedArgumentsFile)); });
    return readRecordedArguments(programFolder());
}

} // namespace editor_e2e
