#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Properties.h"
#include "engine/files/BitmapLoader.h"
#include "engine/files/ImagePathLists.h"
#include "engine/gui/GuiManager.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/TerminationSignals.h"
#include "engine/platform/WindowMessage.h"
#include "engine/platform/WindowSystem.h"
#include "engine/render/Texture.h"
#include "engine/tests/TempFolder.h"
#include "engine/tests/TestFiles.h"
#include "engine/tests/support/TestFolders.h"
#include "model/services/GlobalServices.h"
#include "simulator/app/SimApp.h"
#include "simulator/base/SimClock.h"
#include "simulator/base/SimSettings.h"
#include "simulator/scenery/BackgroundPanorama.h"
#include "simulator/scenery/RenderFlare.h"
#include "simulator/scenery/RenderSky.h"
#include "simulator/tests/support/ProgramRun.h"

namespace {

// The program on the real window layer and GL: when the menu opens it checks what was loaded,
// builds the sky, panorama and flares from the shipped images, and presses Enter on the
// focused quit button.
class MenuWatchingApp : public VXSimApp {
public:
    void enterMenu() override {
        VXSimApp::enterMenu();
        ++menusEntered;
        introShown = vx3d::isLoadedImage("update15/title.jpg");
        cursorLoaded = vx3d::gui::hasMouseCursor();
        clickSoundLoaded = simState().clickSound != nullptr;
        checkSceneryImages();
        vx3d::system::getWindowSystem().postMessage(
            vx3d::system::WindowMessage{vx3d::system::WM_KEYDOWN, vx3d::system::VK_RETURN, 0});
    }
    void renderFrame() override {
        VXSimApp::renderFrame();
        if (simState().runState == AppState::InMenu) {
            ++menuFrames;
        }
    }

    void checkSceneryImages() {
        Properties& p = *getGlobalProperties();
        const char* faces[][2] = {
            {"sim.skyboxup.texture.path", "update15/env/SoBaHup.png"},
            {"sim.skyboxfront.texture.path", "update15/env/SoBaHnorth.png"},
            {"sim.skyboxback.texture.path", "update15/env/SoBaHsouth.png"},
            {"sim.skyboxleft.texture.path", "update15/env/SoBaHeast.png"},
            {"sim.skyboxright.texture.path", "update15/env/SoBaHwest.png"},
            {"sim.clouds.texture.path", "update15/env/clouds1.png"},
            {"sim.clouds.layer2.texture.path", "update15/env/clouds2.png"},
            {"sim.background.texture.path", "data/bg.tex"},
            {"sim.sun.texture.path", "data/sun.tex"},
        };
        for (const auto& face : faces) {
            p.set(face[0], face[1]);
        }
        for (int i = 1; i <= 6; ++i) {
            p.set("sim.flare" + std::to_string(i) + ".texture.path", "data/flare" + std::to_string(i) + ".tex");
        }
        RenderSky sky;
        skyLoaded = sky.faceTextureSize == 256 && sky.cloudTexture[0] != sky.cloudTexture[1] &&
                    sky.cloudTexture[1] != nullptr && sky.faces[RenderSky::kBack] != nullptr;
        skyReport = "face size " + std::to_string(sky.faceTextureSize);
        for (int i = 0; i < 7; ++i) {  // the sky's own images
            const auto& face = faces[i];
            if (!vx3d::isLoadedImage(face[1])) {
                skyLoaded = false;
                skyReport += std::string(", not loaded: ") + face[1];
            }
        }
        BackgroundPanorama panorama;
        panoramaLoaded = panorama.enabled;
        RenderFlare flare(vx3d::Vector3(0, 1, -1));
        flaresLoaded = flare.sunTexture != nullptr;
        for (vx3d::Texture* texture : flare.flareTextures) {
            flaresLoaded = flaresLoaded && texture != nullptr;
        }
        treesLoaded = true;
        for (const char* tree : {"data/tree0.tex", "data/tree1.tex", "data/tree2.tex"}) {
            treesLoaded = treesLoaded && vx3d::loadBitmap(tree) != nullptr;
        }
    }

    int menusEntered = 0;
    int menuFrames = 0;
    bool introShown = false;
    bool cursorLoaded = false;
    bool clickSoundLoaded = false;
    bool skyLoaded = false;
    std::string skyReport;
    bool panoramaLoaded = false;
    bool flaresLoaded = false;
    bool treesLoaded = false;
};

TEST(SimProgram, StartsShowsTheIntroAndTheMenuAndQuitsWritingItsLog) {
    const program_run::WindowedUser user("simprogram");
    // The intro's 3500 ms pass on a clock that moves only when the program sleeps.
    uint32_t now = 5000;
    std::string boxes;
    const std::filesystem::path program = test_folders::programFolder();
    MenuWatchingApp app;
    const int exitCode = program_run::run(app, {}, now, boxes);

    EXPECT_EQ(exitCode, 0) << boxes;
    EXPECT_TRUE(boxes.empty()) << boxes;
    EXPECT_EQ(app.menusEntered, 1);
    EXPECT_GE(app.menuFrames, 1);
    EXPECT_TRUE(app.introShown);
    EXPECT_TRUE(app.cursorLoaded);
    EXPECT_TRUE(app.clickSoundLoaded);
    EXPECT_TRUE(app.skyLoaded) << app.skyReport;
    EXPECT_TRUE(app.panoramaLoaded);
    EXPECT_TRUE(app.flaresLoaded);
    EXPECT_TRUE(app.treesLoaded);

    EXPECT_FALSE(std::filesystem::exists(program / "log.txt")) << "an installed program folder is read-only";
    std::ifstream file(user.stateFile("log.txt"));
    ASSERT_TRUE(file.good()) << "log.txt is written in the user's state folder";
    std::stringstream text;
    text << file.rdbuf();
    const std::string log = text.str();
    EXPECT_NE(log.find("Showing IntroScreen.\n"), std::string::npos) << log;
    EXPECT_EQ(log.find("font file not found!"), std::string::npos) << log;
    EXPECT_NE(log.find("mainLoop...success!\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Quitting application.\n"), std::string::npos) << log;
}

// A termination signal at a stage of the run: before the program starts (it waits until the
// loop runs), or in the menu. After maxMenuFrames frames in the menu it quits as a user does,
// so a signal that was not acted on ends the test instead of holding it.
class SignalledApp : public VXSimApp {
public:
    SignalledApp(int signal, bool inTheMenu) : signal(signal), inTheMenu(inTheMenu) {}
    void enterMenu() override {
        VXSimApp::enterMenu();
        if (inTheMenu) {
            std::raise(signal);
        }
    }
    void renderFrame() override {
        VXSimApp::renderFrame();
        if (simState().runState == AppState::InMenu && ++menuFrames == kMaxMenuFrames) {
            vx3d::system::getWindowSystem().postMessage(
                vx3d::system::WindowMessage{vx3d::system::WM_KEYDOWN, vx3d::system::VK_RETURN, 0});
        }
    }
    static constexpr int kMaxMenuFrames = 50;
    int signal;
    bool inTheMenu;
    int menuFrames = 0;
};

// TERM, INT and HUP (a closed terminal) each end the simulator as its window's close box does,
// at start-up as in the menu: exit code 0, the settings saved and the application state cleared,
// so the next start assumes no crash and keeps the user's graphics.
TEST(SimProgram, EachTerminationSignalEndsItAsItsCloseBoxDoes) {
    struct SignalCase {
        int signal;
        bool inTheMenu;
    };
    // The program's main watches the signals from its first line; here the test does.
    vx3d::system::watchTerminationSignals();
    for (const SignalCase& c : {SignalCase{SIGHUP, false}, SignalCase{SIGTERM, false}, SignalCase{SIGHUP, true},
                                SignalCase{SIGTERM, true}, SignalCase{SIGINT, true}}) {
        SCOPED_TRACE(std::to_string(c.signal) + (c.inTheMenu ? " in the menu" : " before the start"));
        const program_run::WindowedUser user("simprogram_signal");
        uint32_t now = 5000;
        std::string boxes;
        SignalledApp app(c.signal, c.inTheMenu);
        if (!c.inTheMenu) {
            std::raise(c.signal);
        }
        const int exitCode = program_run::run(app, {}, now, boxes);

        EXPECT_EQ(exitCode, 0) << boxes;
        EXPECT_LT(app.menuFrames, SignalledApp::kMaxMenuFrames) << "the signal did not end the program";
        const std::string log = readTestFile(user.stateFile("log.txt"));
        EXPECT_NE(log.find("Quitting application.\n"), std::string::npos) << log;
        SimSettings settings = program_run::windowedSettings();
        EXPECT_EQ(settings.readAppState(), 0);
        EXPECT_FALSE(checkApplicationState(settings)) << "the next start would assume a crash";
        settings.setDefaults();
        settings.load();
        EXPECT_EQ(settings.reswidth, 640) << "the user's graphics were reset";
    }
    vx3d::system::stopWatchingTerminationSignals();
}

} // namespace
