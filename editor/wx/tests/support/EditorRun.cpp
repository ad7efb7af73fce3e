#include "editor/wx/tests/support/EditorRun.h"

#include <fstream>
#include <sstream>

#include "editor/base/EditorOptions.h"
#include "engine/platform/Settings.h"

namespace editor_run {

// Every entry of TARVELON_PROGRAM_DIR is linked, so the editor's data is the built one.
ProgramFolder::ProgramFolder(const std::string& name)
    : install(name + "_program"), settings(name + "_settings"), state(name + "_state") {
    for (const auto& entry : std::filesystem::directory_iterator(TARVELON_PROGRAM_DIR)) {
        const std::string file = entry.path().filename().string();
        if (file != "logedit.txt" && file != "log.txt") {
            std::filesystem::create_symlink(entry.path(), install.path / file);
        }
    }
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

} // namespace editor_run
