/*
 * Runs the terrain editor inside the test process on two temporary folders, one for the program
 * and one for the settings. The constructor prepares the folders and the global state, start
 * launches the editor, and the other calls act on its one global frame, pumping wx events where
 * they must wait. The accessors dereference that frame, so they need a successful start and no
 * exit since.
 */
#include "engine/tests/support/TestFolders.h"
#include "terraformer/wx/tests/support/TerraformerSession.h"

#include <cstdlib>
#include <filesystem>

#include <wx/statusbr.h>

#include "editor/wx/tests/support/WxTestHelpers.h"
#include "engine/tests/support/ProgramFolder.h"
#include "terraformer/shell/TerraformerState.h"
#include "terraformer/util/TerraText.h"
#include "terraformer/wx/TerraformerCanvas.h"
#include "terraformer/wx/TerraformerFrame.h"
#include "terraformer/wx/TerraformerMenu.h"

namespace terraformer {

MessageAnswer RecordingWxPort::showMessageBox(const std::string& text, const std::string& title, MessageButtons,
                                              MessageIcon icon) {
    messageBoxes.push_back({title, text, icon});
    return messageBoxAnswer;
}

TerraformerSession::TerraformerSession(const std::string& name)
    : install("terraformer_run_" + name), settings("terraformer_settings_" + name) {
    linkProgramFolder(install.path, {"TarvelonSimulator", "tracks"});
    std::filesystem::copy(std::filesystem::path(test_folders::programFolder()) / "tracks", install.path / "tracks");
    writeArgumentRecorder(install.path / "TarvelonSimulator");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // An unset variable is kept as an empty string, which the XDG rules treat like an unset one,
    // so the destructor can write it back in both cases.
    oldConfig = config != nullptr ? config : "";
    setenv("XDG_CONFIG_HOME", settings.path.c_str(), 1);
    setProgramFolder(install.path.string());
    resetTerraformerState();
}

// The editor closes first, while its folders and the recording port still exist: members are
// destroyed only after this body.
TerraformerSession::~TerraformerSession() {
    if (running) {
        exit();
    }
    resetTerraformerState();
    setProgramFolder("");
    setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
}

bool TerraformerSession::start(const std::vector<std::string>& arguments, TerraformerStart how) {
    how.arguments = {install.file("TarvelonTerraformer")};
    how.arguments.insert(how.arguments.end(), arguments.begin(), arguments.end());
    // The editor gets a pointer to a member here, so the session must outlive the run.
    if (how.port == nullptr) {
        how.port = &recording;
    }
    running = startTerraformer(how);
    return running;
}

void TerraformerSession::exit() {
    if (terraformerFrame() != nullptr) {
        terraformerFrame()->Close();
        pumpUntil([] { return terraformerFrame() == nullptr; });
    }
    pumpEvents();  // the frame's pending delete
    running = false;
}

TerraformerFrame& TerraformerSession::frame() const { return *terraformerFrame(); }

TerraformerCanvas& TerraformerSession::canvas() const { return *terraformerFrame()->canvas(); }

void TerraformerSession::sendCommand(int commandId) {
    wxCommandEvent event(wxEVT_MENU, itemIdOf(commandId));
    event.SetEventObject(&frame());
    frame().GetEventHandler()->ProcessEvent(event);
    handleReadyEvents();
}

bool TerraformerSession::waitForFrame() {
    return pumpUntil([this] {
        // Fields count from 0, so this is the second one. "FPS: 60" ends the wait; "FPS: Idle" or
        // a text without the prefix does not.
        const wxString rate = frame().GetStatusBar()->GetStatusText(1);
        return rate.StartsWith("FPS: ") && rate != "FPS: Idle";
    });
}

std::vector<std::string> TerraformerSession::simulatorArguments() const {
    // The wait's result is dropped, so after a timeout the read below still goes ahead.
    pumpUntil([&] { return std::filesystem::exists(install.file(kRecordedArgumentsFile)); });
    return readRecordedArguments(install.path);
}

} // namespace terraformer
