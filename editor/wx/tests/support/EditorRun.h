#pragma once
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "editor/app/EditorStartup.h"
#include "editor/wx/app/CTarvelonEditor.h"
#include "engine/core/VX3DEngine.h"
#include "engine/tests/TempFolder.h"

namespace editor_run {

// A program folder of the test's own that links every entry of the built one but the log, an
// empty settings store and a state folder (where the log goes) beside it; the editor started in
// process finds its data there.
class ProgramFolder {
public:
    explicit ProgramFolder(const std::string& name);
    ~ProgramFolder() {
        setEngineStarter(nullptr);
        setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1);
        setenv("XDG_STATE_HOME", oldState.c_str(), 1);
    }

    std::string program() const { return programPath(); }
    std::string file(const std::string& name) const { return install.file(name); }
    // The editor's log of the run, in the state folder of the test's own.
    std::string readLog() const;

private:
    static std::string& programPath();
    static bool startEngineHere(int, char**);

    TempFolder install;
    TempFolder settings;
    TempFolder state;
    std::string oldConfig;
    std::string oldState;
};

inline CTarvelonEditor& editorApp() { return static_cast<CTarvelonEditor&>(*wxTheApp); }

// Stores whether the tip of the day shows at start (a modal tip would hold a test's start or
// close back) in the settings store of XDG_CONFIG_HOME.
void storeShowTip(bool on);

// Stores one of the editor's on/off options, such as "ShowInfoAfterLoad", in the same store.
void storeEditorOption(const std::string& name, bool on);

// Whether the editor's exit wrote its settings to the store of XDG_CONFIG_HOME ("Units" and
// "AutoCenter", which nothing stores before).
bool settingsWritten();

// After the editor's main loop, run in process, ended on a termination signal: the loop's code
// 0, the frame gone, the exit's steps done, the signal and the exit logged, the settings written.
void expectEndedOnASignal(CTarvelonEditor& app, const ProgramFolder& folder, int loopExitCode);

} // namespace editor_run
