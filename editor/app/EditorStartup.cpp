/*
 * Brings the editor up and down around one process-wide context. InitApplication parses the
 * command line, starts the engine through a replaceable function pointer, then creates the
 * services, scene and command states before the settings are read, because the settings fill
 * fields in both the options and the scene. ExitApplication runs the other way: settings are
 * written while the scene still exists, then scene, services and engine go. The options, port and
 * context are function-local statics, so code that runs before start-up can already reach them.
 */
#include "editor/app/EditorStartup.h"

#include <cstdint>
#include <ctime>
#include <fstream>
#include <sstream>

#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/base/LanguageTable.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/CommandStateTable.h"
#include "editor/shell/ShellServices.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/workers/AutoSupportTool.h"
#include "engine/core/VX3DEngine.h"
#include "engine/import/ModelImporters.h"
#include "engine/import/SurfaceMaterialLWO2.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/Log.h"
#include "engine/platform/PathHelpers.h"
#include "engine/platform/Random.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UserFolders.h"
#include "engine/render/EditorExtensions.h"
#include "model/file/TarvelonFile.h"
#include "model/services/GlobalServices.h"
#include "model/services/RequiredFolders.h"

namespace {

bool startEngineForProgram(int argc, char** argv) { return vx3d::VX3DEngine::init(argc, argv); }

// Replaced only through setEngineStarter, which never stores null, so InitApplication can call it
// without a test.
EngineStarter engineStarter = &startEngineForProgram;

// The path comes back through joinPath's last argument; the base path is asked for on each call,
// not kept.
std::string folderBelowProgram(const char* name) {
    std::string path;
    vx3d::system::joinPath(vx3d::getBasePath(), name, path);
    return path;
}

// Several options share one starting folder, such as the three track paths, but each is a separate
// copy and can change on its own later.
void setFolders(EditorOptions& options) {
    options.lastElementInserted = options.lastElementSaved = folderBelowProgram("elements");
    options.carTexturesFolder = folderBelowProgram("cartextures");
    options.environmentsFolder = folderBelowProgram("environments");
    options.lastTrackOpened = options.lastTrackSavedAs = options.lastDesignImported = folderBelowProgram("tracks");
    options.objectsFolder = options.lastSceneObject = folderBelowProgram("objects");
    options.pluginsFolder = folderBelowProgram("plugins");
    options.terrainTexturesFolder = folderBelowProgram("teratextures");
}

// The log goes to the user's state folder, as the simulator's does: the program folder may be
// read-only for the user. Its first line says where it is.
void setEditorLogFile() {
    const std::string folder = vx3d::system::getUserStateFolder();
    if (!vx3d::system::makeFolders(folder)) {
        vx3d::logPrintf("Warning: no user folder for the log (\"%s\"); set XDG_STATE_HOME or HOME\n", folder.c_str());
        return;
    }
    const std::string path = folder + "/logedit.txt";
    vx3d::setLogFile(path);  // with the lines the engine collected before
    // The engine's lines are already in the file, so putting a line first means reading it all and
    // writing it again. The reading stream is a temporary that closes at the end of its statement,
    // before the next one truncates the same file.
    std::stringstream collected;
    collected << std::ifstream(path, std::ios::binary).rdbuf();
    std::ofstream(path, std::ios::binary | std::ios::trunc) << "Log file: \"" << path << "\"\n" << collected.str();
}

void readSettings(EditorOptions& options, VXScene& scene) {
    vx3d::system::Settings* store = openSettingsStore();
    store->getBool("showtip", options.showTipAtStartup);
    // The option holds a unit system object, not a number, so the id travels through a local int
    // and selectUnitSystem turns it back into an object.
    int units = options.unitSystem->getId();
    store->getInt("Units", units);
    selectUnitSystem(units);
    store->getBool("warnings", options.warnings);
    store->getBool("ShowInfoAfterLoad", options.showInfoAfterLoad);
    store->getBool("EnableUndo", scene.undoEnabled);
    store->getBool("AutoScale", options.autoScale);
    store->getBool("AutoCenter", options.autoCenter);
    store->getString("WebSite", options.webSiteAddress);
    vx3d::system::destroySettings(store);
}

// Stores the values readSettings reads, except WebSite, which is only read. With no scene, the
// stored EnableUndo is left untouched.
void writeSettings(const EditorOptions& options, const VXScene* scene) {
    vx3d::system::Settings* store = openSettingsStore();
    store->setBool("showtip", options.showTipAtStartup);
    store->setInt("Units", options.unitSystem->getId());
    store->setBool("warnings", options.warnings);
    store->setBool("ShowInfoAfterLoad", options.showInfoAfterLoad);
    if (scene != nullptr) {
        store->setBool("EnableUndo", scene->undoEnabled);
    }
    store->setBool("AutoScale", options.autoScale);
    store->setBool("AutoCenter", options.autoCenter);
    store->flush();
    vx3d::system::destroySettings(store);
}

} // namespace

// Made on first use, so code and tests that run before start-up (or without it) meet the
// neutral port and an empty scene slot, as the program does before its window exists.
EditorContext& programContext() {
    // The order matters: the context is built from the other two, and statics are destroyed in
    // reverse, so the context goes first.
    static EditorOptions options;
    static UserInterfacePort neutralPort;
    static EditorContext context(options, neutralPort);
    return context;
}

UserInterfacePort& userInterface() { return programContext().getPort(); }

// The returned pointer lets a test put the earlier starter back when it is done.
EngineStarter setEngineStarter(EngineStarter starter) {
    const EngineStarter previous = engineStarter;
    engineStarter = starter != nullptr ? starter : &startEngineForProgram;
    return previous;
}

EditorCommandLine parseEditorCommandLine(const std::vector<std::string>& arguments) {
    EditorCommandLine result;
    // Starts at 1 to skip the program name. For {"editor", "-x", "a.vxtrack", "b.vxtrack",
    // "-forcesw"} the result has fileName "a.vxtrack" and forceSoftwareRendering true; "-x" and
    // the second file are ignored.
    for (size_t i = 1; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-forcesw") {
            result.forceSoftwareRendering = true;
        } else if (vx3d::system::isHelpOption(argument)) {
            // This test must stay before the general "-" test, which would otherwise swallow the
            // help options.
            result.helpRequested = true;
        } else if (!argument.empty() && argument[0] == '-') {
            continue;  // another flag
        } else if (result.fileName.empty() && !argument.empty()) {
            result.fileName = argument;
        }
    }
    return result;
}

std::string editorUsageText() {
    return "Usage: TarvelonEditor [TRACK] [-forcesw]\n"
           "  TRACK          open this track (a .vxtrack file) instead of a new one\n"
           "  -forcesw       draw with Mesa's software renderer\n"
           "  -h, --help     print these options and exit\n";
}

bool InitApplication(const std::vector<std::string>& arguments) {
    const EditorCommandLine commandLine = parseEditorCommandLine(arguments);

    // The pointers refer to the strings inside arguments and are good only while that vector lives
    // unchanged. The closing null follows the C convention for argv and is not counted in argc.
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    // Nothing below has been created yet when this fails, so there is nothing to take down.
    if (!engineStarter(static_cast<int>(arguments.size()), argv.data())) {
        return false;
    }

    installTrackFileFormat();
    // The model readers the simulator registers too: scene objects are 3DS, LightWave and ASE
    // files, and without a reader every one would count as missing.
    vx3d::registerModelImporters();
    // The editor's own engine additions: the framebuffer-object and 3D-texture groups, installed
    // with the renderer when the view's context starts, and the texture-layer rotation of
    // LightWave surfaces.
    vx3d::VX3DRenderer::addEditorExtensionInstallers();
    vx3d::setUseTextureLayerRotation(true);
    createGlobalServices();
    checkRequiredFolders();
    loadDefaultProperties();
    createScene();
    programContext().installAutoSupportTool({hasAutoSupportTool, runAutoSupportTool});
    initCommandStateTable();
    EditorOptions& options = editorOptions();
    options.forceSoftwareRendering = commandLine.forceSoftwareRendering;
    loadDefaultLanguage();

    setFolders(options);
    setEditorLogFile();
    vx3d::logPrintf("%s Log-File\n\n", kEditorVersionText);
    vx3d::logPrintf("InitApplication\n");

    // This has to come after loadDefaultLanguage, since the error box shows localized texts.
    if (userInterface().getColorDepth() <= 8) {
        showWrappedMessageBox(getLocalizedText("edit.error.mustberunningwith16"), getLocalizedText("edit.title.error"),
                              UserInterfacePort::kMessageOk, UserInterfacePort::kIconError);
        return false;
    }

    // Needs createScene to have run: the scene is dereferenced here to receive its undo setting.
    readSettings(options, *getScene());
    vx3d::seedRandom(static_cast<uint32_t>(std::time(nullptr)));
    return true;
}

void OnPreExitApplication() { vx3d::logPrintf("OnPreExitApplication\n"); }

bool ExitApplication() {
    vx3d::logPrintf("ExitApplication\n");
    // Must precede deleteScene, because the undo setting is read from the scene.
    writeSettings(editorOptions(), getScene());
    deleteScene();
    destroyGlobalServices();
    vx3d::VX3DEngine::deinit();
    return true;
}
