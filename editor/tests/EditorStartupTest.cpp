/*
 * The tests start and end the editor inside temporary folders and check what startup reads, what
 * exit writes and what the user gets to see. The fixture points the engine at a made-up install
 * folder and the settings at a private configuration folder, then records every user interface
 * call. Options, scene and engine starter are shared by the whole process, so the fixture resets
 * them around each test. The command line and process flag tests at the end need no started editor
 * and do without the fixture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "editor/app/EditorStartup.h"
#include "editor/base/EditorOptions.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/EditorProcessFlags.h"
#include "editor/tests/support/RecordingUserInterface.h"
#include "engine/tests/support/ScopedEnvironment.h"
#include "engine/core/VX3DEngine.h"
#include "engine/platform/PathHelpers.h"
#include "engine/platform/Settings.h"
#include "engine/tests/TempFolder.h"
#include "model/services/GlobalServices.h"

namespace {

// The engine starter is a plain function pointer without room for a path, so SetUp leaves the path
// here before a test calls start().
std::string programPath;  // the editor's file in the test's install folder

// The arguments are ignored and the engine is told that its executable lies in the temporary
// install folder. Base path lookups then end up there and not beside the test binary.
bool startEngineInTestFolder(int, char**) {
    vx3d::VX3DEngine::StartOptions options;
    options.executablePath = programPath;
    options.bindVorbisLibrary = false;
    return vx3d::VX3DEngine::init(options);
}

bool failToStartEngine(int, char**) { return false; }

class EditorStartup : public ::testing::Test {
protected:
    void SetUp() override {
        // Only some of the program's folders exist on disk. The objects, elements and plugins
        // folders are left out, yet their paths are still expected in the options.
        for (const char* name : {"help", "data", "tracks", "cartextures", "teratextures", "environments"}) {
            std::filesystem::create_directories(install.path / name);
        }
        programPath = install.file("TarvelonEditor");
        editorOptions() = EditorOptions();
        setEngineStarter(&startEngineInTestFolder);
    }
    void TearDown() override {
        // A test that has already exited, or whose start failed before a scene was made, has
        // nothing left to close.
        if (getScene() != nullptr) {
            ExitApplication();
        }
        setEngineStarter(nullptr);
        editorOptions() = EditorOptions();
    }

    bool start(std::vector<std::string> arguments = {"TarvelonEditor"}) { return InitApplication(arguments); }

    // A value of the editor's settings store as the test sees it.
    int storedInt(const char* name) {
        vx3d::system::Settings* store = openSettingsStore();
        // None of the tests expects -99, so an entry that exit failed to write shows up as a
        // mismatch and can't pass for a stored 0 or 1.
        int value = -99;
        store->getInt(name, value);
        vx3d::system::destroySettings(store);
        return value;
    }
    void store(const char* name, int value) {
        vx3d::system::Settings* settings = openSettingsStore();
        settings->setInt(name, value);
        // The store is closed again before the editor starts, and the editor then opens its own on
        // the same configuration folder.
        vx3d::system::destroySettings(settings);
    }

    TempFolder install{"editor_install"};
    // This member must stay above configHome, whose initialiser uses its path. Destruction runs in
    // reverse, so the environment variable is put back before the folder goes.
    TempFolder config{"editor_config"};
    ScopedEnvironment configHome{"XDG_CONFIG_HOME", config.path.c_str()};
    RecordingUserInterface ui;
};

TEST_F(EditorStartup, AnEmptyStoreGivesEveryDefaultAndExitWritesAllSeven) {
    ASSERT_TRUE(start());
    const EditorOptions& options = editorOptions();
    EXPECT_TRUE(options.showTipAtStartup);
    EXPECT_EQ(options.unitSystem->getId(), 0);
    EXPECT_TRUE(options.warnings);
    EXPECT_TRUE(options.showInfoAfterLoad);
    // The undo switch lives on the scene, not in the options, so it can be read only between start
    // and exit.
    EXPECT_TRUE(getScene()->undoEnabled);
    EXPECT_TRUE(options.autoScale);
    EXPECT_TRUE(options.autoCenter);
    EXPECT_FALSE(options.forceSoftwareRendering);
    EXPECT_EQ(options.SupportKind, kSupportKindSingle);
    EXPECT_EQ(options.SceneryKind, 1);
    EXPECT_EQ(options.inside3DSize, 40);
    EXPECT_TRUE(ui.calls.empty()) << ui.dump();

    ASSERT_TRUE(ExitApplication());
    EXPECT_EQ(getScene(), nullptr);
    EXPECT_EQ(getGlobalProperties(), nullptr);
    // These six flags and Units below make up the seven values. They are read after exit because
    // that is when they are written.
    for (const char* name : {"showtip", "warnings", "ShowInfoAfterLoad", "EnableUndo", "AutoScale", "AutoCenter"}) {
        EXPECT_EQ(storedInt(name), 1) << name;
    }
    EXPECT_EQ(storedInt("Units"), 0);
}

TEST_F(EditorStartup, StoredValuesAreReadAndAnyUnitsButOneIsMetric) {
    store("showtip", 0);
    store("EnableUndo", 0);
    store("AutoCenter", 0);
    store("Units", 1);
    // The values must be in the store before this call, which reads them. AutoScale was not stored
    // and so keeps its default of true.
    ASSERT_TRUE(start());
    EXPECT_FALSE(editorOptions().showTipAtStartup);
    EXPECT_FALSE(getScene()->undoEnabled);
    EXPECT_FALSE(editorOptions().autoCenter);
    EXPECT_TRUE(editorOptions().autoScale);
    EXPECT_EQ(editorOptions().unitSystem->getId(), 1);
    // Exit writes the values back, and the two checks after it show that a round trip leaves them
    // as they were. It also closes the first run so that the editor can be started again.
    ExitApplication();
    EXPECT_EQ(storedInt("Units"), 1);
    EXPECT_EQ(storedInt("EnableUndo"), 0);

    store("Units", 2);
    ASSERT_TRUE(start());
    // A stored 2 is not taken over: the unit system falls back to id 0. TearDown closes this
    // second run.
    EXPECT_EQ(editorOptions().unitSystem->getId(), 0);
}

TEST_F(EditorStartup, FoldersLieBelowTheProgramFolderAndTheLogInTheUsersStateFolder) {
    TempFolder state("editor_state");
    // The variable must be set before start(), since the log file's place is derived from it.
    ScopedEnvironment stateHome("XDG_STATE_HOME", state.path.c_str());
    ASSERT_TRUE(start({"TarvelonEditor", "-forcesw"}));
    const EditorOptions& options = editorOptions();
    EXPECT_TRUE(options.forceSoftwareRendering);
    const std::string base = vx3d::getBasePath();
    // The option paths are joined with a backslash on every platform, so they are compared as text
    // and not looked up on disk.
    EXPECT_EQ(options.objectsFolder, base + "\\objects");
    EXPECT_EQ(options.lastSceneObject, options.objectsFolder);
    EXPECT_EQ(options.lastTrackSavedAs, base + "\\tracks");
    EXPECT_EQ(options.lastElementSaved, base + "\\elements");
    EXPECT_EQ(options.terrainTexturesFolder, base + "\\teratextures");
    EXPECT_EQ(options.pluginsFolder, base + "\\plugins");
    // The program folder may be read-only for the user: nothing is written there.
    EXPECT_FALSE(std::filesystem::exists(install.file("logedit.txt")));
    const std::string logFile = state.file("tarvelon/logedit.txt");
    std::stringstream log;
    // If the log file is missing, nothing is copied and the text stays empty, which fails the next
    // check.
    log << std::ifstream(logFile).rdbuf();
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // log opens with its own path.
    EXPECT_EQ(log.str().rfind("Log file: \"" + logFile + "\"\n", 0), 0u) << log.str();
    EXPECT_NE(log.str().find("Tarvelon Editor 1.71 Log-File\n\nInitApplication\n"), std::string::npos) << log.str();
    EXPECT_EQ(getLocalizedText("edit.title.error"), std::string("Error"));
}

TEST_F(EditorStartup, AFailedEngineStartEndsBeforeAScene) {
    // Replaces the starter that SetUp installed. TearDown clears whichever one is set.
    setEngineStarter(&failToStartEngine);
    EXPECT_FALSE(start());
    EXPECT_EQ(getScene(), nullptr);
    EXPECT_EQ(getGlobalProperties(), nullptr);
}

TEST_F(EditorStartup, AnEightBitScreenShowsTheErrorInTheUsersLanguage) {
    // LC_ALL and LC_MESSAGES take precedence over LANG, so both are cleared to let LANG alone
    // choose the language.
    ScopedEnvironment all("LC_ALL", nullptr);
    ScopedEnvironment messages("LC_MESSAGES", nullptr);
    {
        ScopedEnvironment lang("LANG", "en_GB.UTF-8");
        ui.colorDepth = 8;
        EXPECT_FALSE(start());
        ASSERT_EQ(ui.count("showMessageBox"), 1) << ui.dump();
        EXPECT_NE(ui.calls[0].find("16 (recommended)"), std::string::npos) << ui.calls[0];
        EXPECT_NE(ui.calls[0].find("| Error | 0 3"), std::string::npos) << ui.calls[0];
        // The refused start is still closed with an exit, so the German attempt begins from a
        // clean state.
        ExitApplication();
    }
    ScopedEnvironment lang("LANG", "de_DE.UTF-8");
    // Dropping the English message makes calls[0] the German one.
    ui.calls.clear();
    EXPECT_FALSE(start());
    ASSERT_EQ(ui.count("showMessageBox"), 1) << ui.dump();
    EXPECT_NE(ui.calls[0].find("Farbtiefe"), std::string::npos) << ui.calls[0];
    EXPECT_NE(ui.calls[0].find("| Fehler | 0 3"), std::string::npos) << ui.calls[0];
    ui.calls.clear();
    // With 16 bits the same start succeeds and shows no message, so the colour depth alone caused
    // the refusal.
    ui.colorDepth = 16;
    ExitApplication();
    EXPECT_TRUE(start());
    EXPECT_TRUE(ui.calls.empty()) << ui.dump();
}

TEST(EditorCommandLine, OnlyADashStartsAFlagAndTheFirstOtherArgumentIsTheFile) {
    struct Case {
        std::vector<std::string> arguments;
        bool forceSoftware;
        std::string file;
        // Defaults to false so that only the rows concerned with help have to name it.
        bool help = false;
    };
    // Flags match exactly and by case, so -ForceSW has no effect. In the row with two files, the
    // unknown -x is skipped, the first file is kept, the second is dropped, and -forcesw still
    // counts although it comes after them.
    const Case cases[] = {
        {{"editor"}, false, ""},
        {{"editor", "-forcesw"}, true, ""},
        {{"editor", "-ForceSW"}, false, ""},
        {{"editor", "/home/a/b.vxtrack"}, false, "/home/a/b.vxtrack"},
        {{"editor", "-x", "first.vxtrack", "second.vxtrack", "-forcesw"}, true, "first.vxtrack"},
        {{"-forcesw"}, false, ""},  // the program's own name is no argument
        {{"editor", "--help"}, false, "", true},
        {{"editor", "a.vxtrack", "-h"}, false, "a.vxtrack", true},
        {{"editor", "-help"}, false, "", false},  // another flag, ignored as before
        {{"editor", "--HELP"}, false, "", false},
        {{"--help"}, false, "", false},
    };
    for (const Case& c : cases) {
        const EditorCommandLine line = parseEditorCommandLine(c.arguments);
        EXPECT_EQ(line.forceSoftwareRendering, c.forceSoftware) << c.arguments.back();
        EXPECT_EQ(line.fileName, c.file) << c.arguments.back();
        EXPECT_EQ(line.helpRequested, c.help) << c.arguments.back();
    }
    for (const char* option : {"TRACK", "-forcesw", "-h, --help"}) {
        EXPECT_NE(editorUsageText().find(option), std::string::npos) << option;
    }
}

TEST(EditorProcessFlags, ActivationFreesTheCursorOnlyInMouseLook) {
    RecordingUserInterface ui;
    // Outside mouse look, losing activation only clears the flag and leaves the cursor alone.
    OnActivateApp(false);
    EXPECT_FALSE(editorOptions().applicationActive);
    EXPECT_TRUE(ui.calls.empty());
    setMouseLook(true);
    OnActivateApp(false);
    OnActivateApp(true);
    setMouseLook(false);
    EXPECT_TRUE(editorOptions().applicationActive);
    // The four calls come from the two activation changes: leaving shows and frees the cursor,
    // returning hides and confines it. Switching mouse look itself records nothing.
    EXPECT_EQ(ui.dump(),
              "setMouseCursorVisible 1\nclipMouseCursor 0\n"
              "setMouseCursorVisible 0\nclipMouseCursor 1\n");
}

TEST(EditorProcessFlags, TheTipRunsModallyOnlyWhenAskedAndMayTurnItselfOff) {
    RecordingUserInterface ui;
    // The recorded dialog answers that the tip should not come back, which must end up in the
    // option.
    ui.tipShowAtStartupAnswer = false;
    editorOptions().showTipAtStartup = true;
    showTipAtStartup();
    EXPECT_EQ(ui.dump(), "showTipOfTheDay 1\n");
    EXPECT_FALSE(editorOptions().showTipAtStartup);
    EXPECT_FALSE(isModalActive());
    showTipAtStartup();
    // The count is still 1, so the second request was dropped because the option is now off.
    EXPECT_EQ(ui.calls.size(), 1u);
    EXPECT_TRUE(setModalActive(true));
    EXPECT_TRUE(isModalActive());
    setModalActive(false);
    // The option is shared by the whole process, so it is turned on again for later tests.
    editorOptions().showTipAtStartup = true;
}

} // namespace
