// TarvelonSimulator: until the simulator application lands, the program opens the engine's
// window, clears it to a colour on every redraw and runs until the window is closed. The log
// goes to "log.txt" in the program's folder.
#include <string>

#include "engine/app/ApplicationEntry.h"
#include "engine/app/GLSystem.h"
#include "engine/app/VX3DApp.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/PathHelpers.h"
#include "engine/render/GL.h"
#include "model/catalogue/CatalogueServices.h"
#include "model/file/TarvelonFile.h"

namespace {

constexpr const char* kTitle = "Tarvelon Simulator";

class ClearScreenApp : public vx3d::VX3DApp {
public:
    int main(int argc, char** argv) override;

    void initGL(int width, int height) override {
        VX3DApp::initGL(width, height);
        requestRedraw();
    }
    void resize(int width, int height) override {
        glViewport(0, 0, width, height);
        requestRedraw();
    }
    void renderFrame() override {
        glClearColor(0.35f, 0.55f, 0.8f, 1.0f);  // a sky blue
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        vx3d::swapBuffers();
    }
    void getWindowTitle(std::string& out) override { out = kTitle; }
    void getApplicationName(std::string& out) override { out = kTitle; }
};

// The folder of the running program, never the working directory; "." when it is unknown.
std::string executableFolder() {
    std::string path = vx3d::system::getRunningExecutablePath();
    vx3d::system::normalizePathSeparators(path);
    std::string folder;
    vx3d::system::getParentDirectory(path, false, folder);
    return folder;
}

int ClearScreenApp::main(int argc, char** argv) {
    // Track documents read and write their files through the installed format.
    installTrackFileFormat();
    // The simulator's catalogue and file readers (the ride's own support looks, drives shown).
    catalogueServices().program = CatalogueProgram::Simulator;
    vx3d::logOpen();
    vx3d::logPrintf("Tarvelon Simulator starting...\n");
    for (int i = 1; i < argc; ++i) {
        vx3d::logPrintf("Argument %d: %s\n", i, argv[i]);
    }
    createDisplayModeList();
    std::string logPath;
    vx3d::system::joinPath(executableFolder(), "log.txt", logPath);
    vx3d::setLogFile(logPath);

    const vx3d::DisplayMode desktop = getDesktopMode();
    const int result = mainLoop(vx3d::DisplayModeRequest{800, 600, desktop.bitsPerPixel, false, 8, 0});
    clearWindowState();
    if (result == 2) {
        vx3d::system::showMessageBox(vx3d::system::kMessageBoxError, kTitle, "%s", getLastErrorText());
    } else if (result != 0) {
        vx3d::system::showMessageBox(vx3d::system::kMessageBoxError, "Fatal Error", "%s", getLastErrorText());
    }
    vx3d::logPrintf(result == 0 ? "Tarvelon Simulator shut down...success!\n"
                                : "Tarvelon Simulator shut down...failed!\n");
    vx3d::logClose();
    return result;
}

int appMain(int argc, char** argv) {
    ClearScreenApp app;
    return app.main(argc, argv);
}

} // namespace

int main(int argc, char** argv) { return vx3d::runApplicationEntry(argc, argv, appMain); }
