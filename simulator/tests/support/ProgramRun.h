#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/VX3DEngine.h"
#include "engine/platform/MessageBox.h"
#include "engine/tests/TempFolder.h"
#include "engine/tests/support/ProgramFolder.h"
#include "engine/tests/support/TestFolders.h"
#include "simulator/app/SimApp.h"
#include "simulator/base/SimClock.h"
#include "simulator/base/SimSettings.h"

namespace program_run {

// Settings for a windowed 640 x 480 start (fullscreen cannot be tested under Xvfb).
inline SimSettings windowedSettings() {
    SimSettings settings;
    settings.setDefaults();
    settings.mode = false;
    settings.reswidth = 640;
    settings.resheight = 480;
    settings.bpp = 32;
    return settings;
}

// The same, saved to the current settings store.
inline void saveWindowedSettings() { windowedSettings().save(); }

using ::linkProgramFolder;

// A user of the test's own: the settings and state folders (XDG_CONFIG_HOME, and
// XDG_STATE_HOME below it) in a fresh folder, the windowed settings saved there.
struct WindowedUser {
    explicit WindowedUser(const std::string& name) : folder(name) {
        ::setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1);
        ::setenv("XDG_STATE_HOME", (folder.path / "state").c_str(), 1);
        saveWindowedSettings();
    }
    // What the program writes of its own (log, timing demo) is here.
    std::filesystem::path stateFile(const std::string& name) const { return folder.path / "state/tarvelon" / name; }

    TempFolder folder;
};

// Runs the program in process from programFolder with the given arguments after its name, on a
// clock that moves only when the program sleeps (or when the caller moves `now`); message
// boxes are collected into boxes. Answers the exit code.
inline int run(VXSimApp& app, const std::vector<std::string>& arguments, uint32_t& now, std::string& boxes,
               const std::filesystem::path& programFolder = test_folders::programFolder()) {
    setSimClock(SimClock{[&now] { return now; }, [&now](uint32_t ms) { now += ms; }});
    vx3d::system::setMessageBoxHandler(
        [&boxes](int, const std::string& title, const std::string& text) { boxes += title + ": " + text + "\n"; });
    vx3d::VX3DEngine::StartOptions options;
    options.executablePath = (programFolder / "TarvelonSimulator").string();
    app.engineStartOptions = options;
    std::vector<std::string> words = {options.executablePath};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    const int exitCode = app.main(static_cast<int>(argv.size()), argv.data());
    setSimClock(SimClock{});
    vx3d::system::setMessageBoxHandler(nullptr);
    return exitCode;
}

} // namespace program_run
