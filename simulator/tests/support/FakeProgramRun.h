#pragma once
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/VX3DEngine.h"
#include "engine/files/MemoryFile.h"
#include "engine/platform/WindowMessage.h"
#include "engine/tests/support/FakeWindowSystem.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonFile.h"
#include "model/section/TrackSection.h"
#include "model/tests/support/TrackBuilder.h"
#include "simulator/app/SimApp.h"
#include "simulator/base/SimSettings.h"
#include "simulator/tests/support/ProgramRun.h"

// The whole program on the scripted window layer (and the GL recording backend the caller
// installs): start-up, intro, menu or ride, shut-down, in process.
namespace fake_program {

// Windowed 640 x 480 settings without scenery and static shadow, so a ride starts quickly from
// an empty program folder; saved to the current settings store with application state 0.
inline void saveQuickRideSettings() {
    SimSettings writer = program_run::windowedSettings();
    writer.scenery = false;
    writer.shadowlevel = 0;
    writer.save();
    writer.writeAppState(0);
}

// A rideable closed circuit with a station, written as a track file at path.
inline void writeRideableTrack(const std::filesystem::path& path) {
    installTrackFileFormat();
    TrackDocument document;
    track_builder::buildTrack(document, {kSectionStation, kSectionTrack, kSectionTrack, kSectionBrake}, 20.0f, true);
    vx3d::intern::MemoryFile file;
    std::string error;
    document.saveToFile(file, error);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(file.getData()), static_cast<std::streamsize>(file.getSize()));
}

// Runs the program from programFolder with the words after its name. Whenever the loop waits in
// the menu, inMenu runs (by default Enter, on the focused quit button of the program's menu);
// other waits get a mouse move. Answers the exit code.
inline int run(VXSimApp& app, vx3d::system::FakeWindowSystem& fake, const std::filesystem::path& programFolder,
               std::vector<std::string> words, std::function<void()> inMenu = {}) {
    vx3d::system::setWindowSystem(&fake);
    if (!inMenu) {
        inMenu = [&fake] { fake.queue(vx3d::system::WM_KEYDOWN, vx3d::system::VK_RETURN); };
    }
    fake.onWait = [&] {
        if (simState().runState == AppState::InMenu) {
            inMenu();
        } else {
            fake.queue(vx3d::system::WM_MOUSEMOVE);
        }
    };
    vx3d::VX3DEngine::StartOptions options;
    options.executablePath = (programFolder / "TarvelonSimulator").string();
    options.bindVorbisLibrary = false;
    app.engineStartOptions = options;
    words.insert(words.begin(), "TarvelonSimulator");
    std::vector<char*> argv;
    for (std::string& w : words) {
        argv.push_back(w.data());
    }
    const int exitCode = app.main(static_cast<int>(argv.size()), argv.data());
    fake.onWait = nullptr;
    vx3d::system::setWindowSystem(nullptr);
    return exitCode;
}

} // namespace fake_program
