// Arbitrary bytes as the simulator's stored settings, used the way the simulator uses them: the
// same text stands for the simulator's key (options, key bindings) and the screensaver's (its
// options and play lists). The bindings that load must stay a list the help screen and the
// menu can show, and the play lists must hand out entries until each was played once.
// Seed with testdata/settings.
// Seeds: testdata/settings
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/fuzz/PrivateTempFolder.h"
#include "engine/platform/FileSettings.h"
#include "engine/platform/Log.h"
#include "simulator/app/HelpScreen.h"
#include "simulator/base/SimCommand.h"
#include "simulator/base/SimSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > vx3d::system::FileSettings::kMaxFileBytes) {
        return 0;
    }
    static const bool started = [] {
        vx3d::setLogEnabled(false);
        ::setenv("XDG_CONFIG_HOME", privateTempFolder().c_str(), 1);
        return true;
    }();
    (void)started;
    writePrivateTempFile("tarvelon/Software/Tarvelon Coasters/Tarvelon Simulator.settings", data, size);
    writePrivateTempFile("tarvelon/Software/Tarvelon Coasters/Tarvelon ScreenSaver.settings", data, size);

    SimSettings settings;
    settings.load();
    settings.readAppState();
    settings.loadScreensaverSettings();
    if (settings.bindings.size() != makeDefaultBindings().size() || settings.appState < 0 || settings.appState > 4 ||
        settings.screensaverTracks.size() != settings.screensaverTrackPlayed.size() ||
        settings.screensaverMusic.size() != settings.screensaverMusicPlayed.size()) {
        std::abort();
    }
    std::string text;
    for (const KeyBinding& binding : settings.bindings) {
        binding.getText(text);
    }
    helpHintText(settings.bindings);

    // One round through each play list, then one more entry: the flags start over.
    const size_t tracks = std::min<size_t>(settings.screensaverTracks.size(), 64);
    for (size_t i = 0; i <= tracks; ++i) {
        if (settings.FindNextTrack().has_value() != (tracks > 0)) {
            std::abort();
        }
    }
    const size_t music = std::min<size_t>(settings.screensaverMusic.size(), 64);
    for (size_t i = 0; i <= music; ++i) {
        settings.FindNextMusic();
    }
    return 0;
}
