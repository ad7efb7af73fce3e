#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "editor/base/EditorOptions.h"
#include "editor/base/LanguageTable.h"
#include "editor/document/CMainDoc.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/ShellServices.h"
#include "editor/tests/support/RecordingUserInterface.h"
#include "editor/ui/DialogHelp.h"
#include "engine/core/Properties.h"
#include "engine/core/VX3DEngine.h"
#include "engine/platform/Shell.h"
#include "engine/tests/TempFolder.h"
#include "model/file/TarvelonFile.h"
#include "model/services/GlobalServices.h"

namespace {

// The engine started for a program in a folder of the test's own, with the English texts.
class ShellServicesStart : public ::testing::Test {
protected:
    void SetUp() override {
        vx3d::VX3DEngine::StartOptions options;
        options.executablePath = (install.path / "TarvelonEditor").string();
        options.bindVorbisLibrary = false;
        ASSERT_TRUE(vx3d::VX3DEngine::init(options));
        createGlobalServices();
        loadLanguage(false);
    }
    void TearDown() override {
        destroyGlobalServices();
        vx3d::VX3DEngine::deinit();
    }
    std::string simulator() const { return (install.path / "TarvelonSimulator").string(); }
    void writeHelpPage(const std::string& folder, const std::string& page) {
        std::filesystem::create_directories(install.path / folder);
        std::ofstream(install.path / folder / page) << "<html></html>";
    }

    TempFolder install{"editor shell #%"};
    RecordingUserInterface ui;
};

// The simulator tests save a real track through the program's document.
class SimulatorStart : public ShellServicesStart {
protected:
    void SetUp() override {
        ShellServicesStart::SetUp();
        installTrackFileFormat();
        createScene();
        editorOptions().warnings = false;  // an empty track's warning box is not what is tested
    }
    void TearDown() override {
        editorOptions().warnings = true;
        deleteScene();
        ShellServicesStart::TearDown();
    }
    CMainDoc document{install.file("settings")};
};

TEST_F(SimulatorStart, ANewTrackIsSavedFirstAndACancelledSaveStartsNothing) {
    OnCoasterStartSimulator();
    EXPECT_EQ(ui.count("showFileSaveDialog"), 1) << ui.dump();
    EXPECT_EQ(ui.count("launchProcess"), 0);
    EXPECT_EQ(ui.count("showMessageBox"), 0);

    ui.calls.clear();
    const std::string track = install.file("my \"best\" ride.vxtrack");
    ui.dialogAnswer = true;
    ui.dialogPath = track;
    OnCoasterStartSimulator();
    EXPECT_TRUE(std::filesystem::exists(track));
    EXPECT_EQ(ui.count("showFileSaveDialog"), 1);
    EXPECT_EQ(ui.calls.back(), "launchProcess [" + simulator() + "] [-s] [" + track + "]") << ui.dump();

    ui.calls.clear();  // saved and unchanged: no second save
    EXPECT_TRUE(startSimulator());
    EXPECT_EQ(ui.count("setWaitCursor"), 0);
    EXPECT_EQ(ui.count("launchProcess"), 1);
}

TEST_F(SimulatorStart, AMissingSimulatorShowsTheErrorAfterSaving) {
    const std::string track = install.file("a.vxtrack");
    ASSERT_TRUE(document.OnSaveDocument(track));
    document.SetPathName(track, false);
    markDocumentModified();
    ui.launchAnswer = false;
    ui.calls.clear();
    OnCoasterStartSimulator();
    EXPECT_FALSE(isDocumentModified());
    EXPECT_EQ(ui.count("showFileSaveDialog"), 0);
    ASSERT_GE(ui.calls.size(), 2u) << ui.dump();
    EXPECT_EQ(ui.calls[ui.calls.size() - 2], "launchProcess [" + simulator() + "] [-s] [" + track + "]");
    EXPECT_EQ(ui.calls.back().rfind("showMessageBox Cannot start simulator.", 0), 0u) << ui.calls.back();
    EXPECT_NE(ui.calls.back().find("| Error | 0 3"), std::string::npos);
}

TEST_F(ShellServicesStart, TheHelpPageOpensAsAnEncodedFileAddressOrSaysWhatIsMissing) {
    openHelpPage("editor.html", "roll");
    ASSERT_EQ(ui.calls.size(), 1u);
    EXPECT_NE(ui.calls[0].find("showMessageBox The help file \""), std::string::npos) << ui.calls[0];
    EXPECT_NE(ui.calls[0].find("editor.html\" could not be found | Error | 0 3"), std::string::npos) << ui.calls[0];

    writeHelpPage("help", "editor.html");
    ui.calls.clear();
    openHelpPage("editor.html", "roll");
    EXPECT_EQ(ui.dump(), "showMessageBox No Internet (HTML) Browser found to open the help file | Error | 0 3\n");

    ui.calls.clear();
    ui.browserProgram = "/usr/bin/browser";
    openHelpPage("editor.html", "roll");
    const std::string folder = vx3d::system::fileUrlOf(install.path.string());
    EXPECT_EQ(folder.find_first_of(" #"), std::string::npos) << folder;
    EXPECT_EQ(ui.dump(), "launchProcess [/usr/bin/browser] [" + folder + "/help/editor.html#roll]\n");

    ui.calls.clear();
    ui.launchAnswer = false;
    openHelpPage("editor.html", "");
    EXPECT_EQ(ui.dump(), "launchProcess [/usr/bin/browser] [" + folder + "/help/editor.html]\n"
              "showMessageBox Cannot launch \n\"/usr/bin/browser\"\nto display the help file.\n | Error | 0 3\n");
}

TEST(ShellServices, ContextMenuTextsAreLookedUpAndUnescaped) {
    createGlobalServices();
    getGlobalProperties()->set("&Delete", "&L\\u00f6schen\\tDel");
    EXPECT_EQ(localizeMenuItemText("&Delete"), "&L\\u00f6schen\tDel");
    EXPECT_EQ(localizeMenuItemText("&Undo"), "&Undo");
    destroyGlobalServices();
    EXPECT_EQ(localizeMenuItemText("&Delete"), "&Delete");
    RecordingUserInterface ui;
    EXPECT_FALSE(showContextMenu(3, 4));
    EXPECT_EQ(ui.dump(), "showContextMenu 3 4\n");
}

} // namespace
