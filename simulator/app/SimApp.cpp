/*
 * Holds the simulator's program-wide state and the helpers around it: creating and destroying the
 * settings and lights, the click sound, reading the command line and choosing a display mode. The
 * state is one static object that the other functions reach through simState(). createSimGlobals
 * has to run before code that uses the settings pointer, and destroySimGlobals sets it back to
 * null so that the pair can run again. Parsing the command line only fills a result record and
 * leaves the state alone.
 */
#include "simulator/app/SimApp.h"

#include <cstring>
#include <filesystem>
#include <memory>

#include "engine/platform/CommandLine.h"
#include "engine/platform/Log.h"
#include "engine/sound/SoundLayer.h"
#include "model/services/GlobalServices.h"
#include "model/sound/RCSoundLayer.h"
#include "model/sound/RCStaticSound.h"
#include "simulator/base/SimSettings.h"
#include "simulator/lighting/SimLights.h"

namespace {

constexpr int kMinimumModeEdge = 256;
constexpr int kNormalMinFrameTime = 10;  // ms

} // namespace

// Built on the first call, so it is ready however early a caller asks; callers share the one
// object by reference.
SimAppState& simState() {
    static SimAppState state;
    return state;
}

void endTimingDemo() {
    SimAppState& s = simState();
    s.timingDemo = false;
    s.minFrameTime = kNormalMinFrameTime;
}

void createSimGlobals() {
    SimAppState& s = simState();
    // An existing record is kept, so a second call neither leaks it nor loses the live values.
    if (s.settings == nullptr) {
        s.settings = new SimSettings;
    }
    createSimLights();
    s.windowWidth = s.windowHeight = s.renderWidth = s.renderHeight = 0;
}

void destroySimGlobals() {
    SimAppState& s = simState();
    // Deleting null does nothing, so this may run without a matching create.
    delete s.settings;
    s.settings = nullptr;
    destroySimLights();
    s.windowWidth = s.windowHeight = s.renderWidth = s.renderHeight = 0;
}

void startSoundSystem() {
    RCSoundLayer* layer = getRideSoundLayer();
    if (layer == nullptr) {
        return;
    }
    vx3d::logPrintf("Initialising Sound-System...\n");
    const bool started = layer->init(vx3d::sound::createDirectSoundLayer());
    vx3d::logPrintf(started ? "...success.\n" : "...failed.\n");
    simState().clickSound = layer->getStaticSound("data/button.wdt", 0, 1.0f, 2.0f);
}

void releaseClickSound() {
    SimAppState& s = simState();
    RCSoundLayer* layer = getRideSoundLayer();
    // The sound can only go back while its layer exists; without a layer just the pointer is
    // dropped.
    if (s.clickSound != nullptr && layer != nullptr) {
        layer->releaseSound(s.clickSound);
    }
    // Cleared in either case, so playClickSound does nothing from here on and a repeated call
    // releases nothing twice.
    s.clickSound = nullptr;
    s.windowWidth = s.windowHeight = s.renderWidth = s.renderHeight = 0;
}

void playClickSound() {
    RCStaticSound* sound = simState().clickSound;
    if (sound == nullptr || getRideSoundLayer() == nullptr) {
        return;
    }
    sound->request = RCStaticSound::kRequestPlayOnce;
    sound->fadingIn = false;
    sound->fadingOut = false;
    // Comes last because it acts on the three fields set above.
    sound->applyChanges();
}

SimArguments parseSimArguments(int argc, char** argv) {
    SimArguments out;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (argument == nullptr) {
            continue;
        }
        // The next word is taken as the track whatever it looks like: "-s -nostats" makes
        // "-nostats" the track and leaves the statistics visible.
        const bool hasNext = i + 1 < argc && argv[i + 1] != nullptr;
        if (std::strcmp(argument, "-s") == 0 && hasNext) {
            out.pendingTrack = argv[++i];
        } else if (std::strcmp(argument, "-t") == 0 && hasNext) {
            out.pendingTrack = argv[++i];
            out.timingDemo = true;
        } else if (std::strcmp(argument, "-screensaver") == 0) {
            out.screensaverMode = true;
        } else if (std::strcmp(argument, "-nostats") == 0) {
            out.hideStatistics = true;
        } else if (vx3d::system::isHelpOption(argument)) {
            out.helpRequested = true;
        } else if ((std::strcmp(argument, "-s") != 0 && std::strcmp(argument, "-t") != 0) &&
                   out.unknownArgument.empty()) {
            // Only the first unknown word is kept. A trailing "-s" or "-t" also gets as far as
            // this test, which leaves it out.
            out.unknownArgument = argument;
        }
    }
    return out;
}

std::string simUsageText() {
    return "Usage: TarvelonSimulator [options]\n"
           "  -s TRACK       ride TRACK at once: a track file, or a name in the program folder\n"
           "                 such as \"tracks\\Tarvelon Demo.vxtrack\"\n"
           "  -t TRACK       timing demo: ride TRACK for five minutes as fast as possible, then\n"
           "                 print the frames and frames per second and write them to timedemo.txt\n"
           "  -screensaver   run as the screensaver, with the screensaver's own settings\n"
           "  -nostats       start with the statistics hidden\n"
           "  -h, --help     print these options and exit\n";
}

std::string resolveTrackArgument(const std::string& argument) {
    std::error_code error;
    const std::filesystem::path path(argument);
    // With the error_code overload a failed lookup counts as "no such file" instead of throwing,
    // so the argument comes back unchanged.
    if (argument.empty() || !std::filesystem::is_regular_file(path, error)) {
        return argument;
    }
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    // Folds "." and ".." by text alone: in the working folder /a/b, "../c.vxtrack" becomes
    // "/a/c.vxtrack".
    return error ? argument : absolute.lexically_normal().string();
}

vx3d::DisplayModeRequest chooseDisplayMode(const vx3d::VX3DApp& app, SimSettings& settings, bool screensaverMode) {
    // The raised size is written back to the settings in window mode too: 200 x 150 becomes 256 x
    // 256.
    settings.reswidth = std::max(settings.reswidth, kMinimumModeEdge);
    settings.resheight = std::max(settings.resheight, kMinimumModeEdge);
    vx3d::DisplayMode mode{settings.reswidth, settings.resheight, settings.bpp};
    bool fullscreen = settings.mode;
    if (screensaverMode && settings.usedesktopmode) {
        mode = app.getDesktopMode();
        fullscreen = true;
    }
    if (fullscreen) {
        vx3d::logPrintf("find best mode for %dx%dx%d...\n", mode.width, mode.height, mode.bitsPerPixel);
        if (app.findNearestDisplayMode(mode, kMinimumModeEdge, kMinimumModeEdge)) {
            vx3d::logPrintf("found: %dx%dx%d\n", mode.width, mode.height, mode.bitsPerPixel);
        } else {
            vx3d::logPrintf("Error: findDisplayMode did not find a suitable fullscreen mode!\n");
        }
        // The screensaver may be using the desktop mode here, which must not replace the size and
        // depth the user chose.
        if (!screensaverMode) {
            settings.reswidth = mode.width;
            settings.resheight = mode.height;
            settings.bpp = mode.bitsPerPixel;
        }
    }
    return vx3d::DisplayModeRequest{mode.width, mode.height, mode.bitsPerPixel, fullscreen, 0, settings.fsaa};
}
