/*
 * Gives an editor started in process its own folders and reads back what the run left in them. A
 * ProgramFolder has to exist before the editor starts, because its constructor links the data,
 * redirects the XDG variables and installs the engine starter, and its destructor takes the last
 * two back. The free functions open the settings store anew on each call, so they act on whichever
 * store XDG_CONFIG_HOME names at that moment.
 */
#include "editor/wx/tests/support/EditorRun.h"
#include "engine/tests/support/TestFolders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "editor/base/EditorOptions.h"
#include "engine/platform/Settings.h"

namespace editor_run {

// Every entry of the built program folder is linked, so the editor's data is the built one.
ProgramFolder::ProgramFolder(const std::string& name)
    : install(name + "_program"), settings(name + "_settings"), state(name + "_state") {
    for (const auto& entry : std::filesystem::directory_iterator(test_folders::programFolder())) {
        const std::string file = entry.path().filename().string();
        // A linked log would show this run the text of another one.
        if (file != "logedit.txt" && file != "log.txt") {
            std::filesystem::create_symlink(entry.path(), install.path / file);
        }
    }
    // The old value is copied before setenv, which may invalidate the pointer from getenv. An
    // unset variable is kept as an empty string and set back as one, which the XDG rules treat
    // like unset.
    if (const char* old = std::getenv("XDG_CONFIG_HOME")) {
        oldConfig = old;
    }
    setenv("XDG_CONFIG_HOME", settings.path.c_str(), 1);
    if (const char* old = std::getenv("XDG_STATE_HOME")) {
        oldState = old;
    }
    setenv("XDG_STATE_HOME", state.path.c_str(), 1);
    programPath() = install.file("TarvelonEditor");
    setEngineStarter(&startEngineHere);
    editorOptions() = EditorOptions();  // what an earlier start in this process read stays out
}

// The engine starter is a static function without an object, so the path reaches it through this
// one static string. All instances share it: a second ProgramFolder replaces the first one's path.
std::string& ProgramFolder::programPath() {
    static std::string path;
    return path;
}

bool ProgramFolder::startEngineHere(int, char**) {
    vx3d::VX3DEngine::StartOptions options;
    options.executablePath = programPath();
    options.bindVorbisLibrary = false;
    return vx3d::VX3DEngine::init(options);
}

void storeEditorOption(const std::string& name, bool on) {
    vx3d::system::Settings* store = openSettingsStore();
    store->setBool(name, on);
    // Flushed before the store is closed, so that the editor's later start can read the value.
    store->flush();
    vx3d::system::destroySettings(store);
}

void storeShowTip(bool on) { storeEditorOption("showtip", on); }

std::string ProgramFolder::readLog() const {
    std::ifstream in(state.file("tarvelon/logedit.txt"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool settingsWritten() {
    vx3d::system::Settings* store = openSettingsStore();
    int units = -1;
    bool autoCenter = false;
    // The values themselves are dropped; what counts is that both reads find their key.
    const bool written = store->getInt("Units", units) && store->getBool("AutoCenter", autoCenter);
    vx3d::system::destroySettings(store);
    return written;
}

void expectEndedOnASignal(CTarvelonEditor& app, const ProgramFolder& folder, int loopExitCode) {
    EXPECT_EQ(loopExitCode, 0);
    EXPECT_EQ(app.getMainFrame(), nullptr);
    // ExitInstance is called before the log and the settings are read, so what it writes is part
    // of what is checked.
    EXPECT_EQ(app.ExitInstance(), 0);
    const std::string log = folder.readLog();
    EXPECT_NE(log.find("Termination signal\n"), std::string::npos) << log;
    EXPECT_NE(log.find("ExitApplication\n"), std::string::npos) << log;
    EXPECT_TRUE(settingsWritten()) << "the settings were not written";
}

} // namespace editor_run
