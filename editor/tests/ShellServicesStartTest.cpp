/*
 * Tests what the editor does when it starts the simulator or opens a help page, with a recording
 * user interface in place of real dialogs and processes. The fixtures start the engine as if the
 * program were installed in a temporary folder, and the simulator tests add a scene with a track
 * that can be ridden. The tests then set the answers that the interface will give, trigger the
 * command and compare its log of calls as text, so the order of saving, message boxes and launches
 * matters. Clearing the log between steps keeps earlier calls out of the counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/base/EditorContext.h"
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
#include "model/section/StationSection.h"
#include "model/simulation/SimulationValidation.h"
#include "model/services/GlobalServices.h"
#include "model/tests/support/TrackBuilder.h"

namespace {

// The engine started for a program in a folder of the test's own, with the English texts.
class ShellServicesStart : public ::testing::Test {
protected:
    // The global services are created after the engine has started, and TearDown undoes the two in
    // reverse order.
    void SetUp() override {
        vx3d::VX3DEngine::StartOptions options;
        // The simulator and the help folder are looked for beside this path, which is why the
        // expected paths are built from install.path too.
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
        // An output stream does not create missing folders, so they are made first. The temporary
        // stream closes at the end of its statement, so the page is complete when this returns.
        std::filesystem::create_directories(install.path / folder);
        std::ofstream(install.path / folder / page) << "<html></html>";
    }

    // The space, # and % have a special meaning in addresses or command lines, so a path that is
    // not encoded or kept whole shows up in the log.
    TempFolder install{"editor shell #%"};
    RecordingUserInterface ui;
};

// The simulator tests save a real track through the program's document.
class SimulatorStart : public ShellServicesStart {
protected:
    // The base must run first, because the scene is built on the engine and the global services.
    // Trains are rebuilt before update, and validation comes last, so a broken fixture stops here
    // rather than in a test.
    void SetUp() override {
        ShellServicesStart::SetUp();
        installTrackFileFormat();
        createScene();
        editorOptions().warnings = false;
        // A circuit with a station and a train: a track the simulator can ride.
        TrackDocument& track = *getScene()->getDocument();
        // The leading 1 makes segment 0 the station, which a later test relies on when it casts
        // that section. The final true closes the circuit.
        track_builder::buildTrack(track, {1, 0, 0, 0, 0, 0}, 25.0f, true);
        track.rebuildTrains(1, track.getStyle()->getDefaultCarCount(), true);
        track.update(kChangeTrack);
        ASSERT_EQ(track.validateForSimulation(), kSimulationValid);
    }
    // The warnings option is global, so it is switched back on for tests that run later. The scene
    // goes before the services and the engine beneath it.
    void TearDown() override {
        editorOptions().warnings = true;
        deleteScene();
        ShellServicesStart::TearDown();
    }
    // Fixture members are constructed before SetUp and destroyed after TearDown, so this object
    // exists while the engine is not running. The base's install folder is ready by then.
    CMainDoc document{install.file("settings")};
};

TEST_F(SimulatorStart, ANewTrackIsSavedFirstAndACancelledSaveStartsNothing) {
    OnCoasterStartSimulator(programContext());
    EXPECT_EQ(ui.count("showFileSaveDialog"), 1) << ui.dump();
    EXPECT_EQ(ui.count("launchProcess"), 0);
    // The one box is the note on the platform's Speed (below); nothing else is said.
    EXPECT_EQ(ui.count("showMessageBox"), 1) << ui.dump();

    ui.calls.clear();
    // The spaces and quotes check that the path reaches the simulator as one argument, unchanged.
    const std::string track = install.file("my \"best\" ride.vxtrack");
    ui.dialogAnswer = true;
    ui.dialogPath = track;
    OnCoasterStartSimulator(programContext());
    EXPECT_TRUE(std::filesystem::exists(track));
    EXPECT_EQ(ui.count("showFileSaveDialog"), 1);
    // Checking the last call shows that the launch comes after the save dialog, not just that both
    // happened.
    EXPECT_EQ(ui.calls.back(), "launchProcess [" + simulator() + "] [-s] [" + track + "]") << ui.dump();

    ui.calls.clear();  // saved and unchanged: no second save
    EXPECT_TRUE(startSimulator());
    EXPECT_EQ(ui.count("setWaitCursor"), 0);
    EXPECT_EQ(ui.count("launchProcess"), 1);
}

// F5 on a track the ride cannot run on says why, as Start Simulation does, and starts nothing.
TEST_F(SimulatorStart, ATrackThatCannotBeRiddenSaysWhyAndStartsNothing) {
    struct UnridableCase {
        const char* name;
        int vertices;  // of an open track; 0 empties it
        const char* reason;
    };
    const UnridableCase cases[] = {
        {"no vertex", 0, "edit.warning.notenoughtrains"},
        {"one vertex", 1, "edit.warning.tracktooshort"},
        {"an open track", 6, "edit.warning.notclosed"},
    };
    for (const UnridableCase& c : cases) {
        TrackDocument& track = *getScene()->getDocument();
        track.clear();
        if (c.vertices > 0) {
            // An open track has one segment fewer than vertices: 6 vertices need 5 entries and 1
            // vertex needs none. The test for zero above keeps 0 - 1 from turning into a huge
            // size.
            track_builder::buildTrack(track, std::vector<int>(static_cast<size_t>(c.vertices - 1), 0), 25.0f, false);
            track.rebuildTrains(1, track.getStyle()->getDefaultCarCount(), true);
        }
        track.update(kChangeTrack);
        // Cleared after the track is rebuilt, so the counts below belong to the start command
        // alone.
        ui.calls.clear();
        OnCoasterStartSimulator(programContext());
        EXPECT_EQ(ui.count("launchProcess"), 0) << c.name;
        EXPECT_EQ(ui.count("showFileSaveDialog"), 0) << c.name << ": nothing to save for a ride that cannot run";
        ASSERT_EQ(ui.count("showMessageBox"), 1) << c.name << "\n" << ui.dump();
        std::string shown = ui.calls.back();
        std::string reason = getLocalizedText(c.reason);
        // Both texts are flattened, since the box and the language table may break lines at
        // different places.
        for (std::string* text : {&shown, &reason}) {
            std::replace(text->begin(), text->end(), '\n', ' ');  // the box wraps long lines
        }
        // The warning's text first; a refusal with advice (the track too short: how long it
        // must be) adds it below.
        EXPECT_EQ(shown.rfind("showMessageBox " + reason, 0), 0u) << c.name << ": " << shown;
    }
}

// The fixture's circuit is flat: nothing but the platform takes a train on, and its walking-pace
// Speed would leave a train standing after a few metres. The ride drives departures faster; F5
// says so, naming the platform and the speeds, and the simulator still starts.
TEST_F(SimulatorStart, ASettingTheRideRaisesIsNamedBeforeTheRideStarts) {
    // Saving the track and giving the document its path beforehand keeps the save dialog out of
    // the log, so the note is the first call and the launch the last.
    const std::string track = install.file("flat.vxtrack");
    ASSERT_TRUE(document.OnSaveDocument(track));
    document.SetPathName(track, false);
    ui.calls.clear();
    OnCoasterStartSimulator(programContext());
    ASSERT_EQ(ui.count("showMessageBox"), 1) << ui.dump();
    std::string shown = ui.calls.front();
    std::replace(shown.begin(), shown.end(), '\n', ' ');  // the box wraps long lines
    // The message is matched in pieces because the raised speed between "up to" and "above its
    // Speed" is computed and not fixed here.
    for (const char* text : {"showMessageBox The ride changes these settings so that its trains come on:",
                             "Station (segment 1) drives departing trains up to ", "above its Speed (10 km/h)",
                             "| Note | 0 2"}) {
        EXPECT_NE(shown.find(text), std::string::npos) << text << " in: " << shown;
    }
    EXPECT_EQ(ui.calls.back(), "launchProcess [" + simulator() + "] [-s] [" + track + "]") << ui.dump();

    // A platform whose Speed takes its trains round is named nowhere.
    TrackDocument& flat = *getScene()->getDocument();
    auto* station = dynamic_cast<StationSection*>(flat.spline().getSegment(0)->getSection());
    ASSERT_NE(station, nullptr);
    bool hasDrive = false, launch = false;
    int32_t kind = 0;
    float speed = 0.0f, acceleration = 0.0f, deceleration = 0.0f, launchAcceleration = 0.0f;
    // The drive is read and written as a whole, so all values are fetched and passed back with
    // just the speed replaced. Speeds are in metres per second: 40 / 3.6 is about 11.1, against
    // the 10 km/h named in the note.
    station->getTransportDrive(hasDrive, kind, speed, acceleration, deceleration, launch, launchAcceleration);
    station->setTransportDrive(hasDrive, kind, 40.0f / 3.6f, acceleration, deceleration, launch, launchAcceleration);
    flat.update(kChangeTrack);
    ui.calls.clear();
    OnCoasterStartSimulator(programContext());
    EXPECT_EQ(ui.count("showMessageBox"), 0) << ui.dump();
    EXPECT_EQ(ui.count("launchProcess"), 1) << ui.dump();
}

TEST_F(SimulatorStart, AMissingSimulatorShowsTheErrorAfterSaving) {
    const std::string track = install.file("a.vxtrack");
    ASSERT_TRUE(document.OnSaveDocument(track));
    document.SetPathName(track, false);
    // Gives the start something to save. The flag must be clear afterwards even though the launch
    // fails, which shows that the save does not depend on the launch.
    markDocumentModified();
    ui.launchAnswer = false;
    ui.calls.clear();
    OnCoasterStartSimulator(programContext());
    EXPECT_FALSE(isDocumentModified());
    EXPECT_EQ(ui.count("showFileSaveDialog"), 0);
    // The size is unsigned, so with fewer than two calls the index size() - 2 below would wrap
    // around.
    ASSERT_GE(ui.calls.size(), 2u) << ui.dump();
    EXPECT_EQ(ui.calls[ui.calls.size() - 2], "launchProcess [" + simulator() + "] [-s] [" + track + "]");
    EXPECT_EQ(ui.calls.back().rfind("showMessageBox Cannot start simulator.", 0), 0u) << ui.calls.back();
    EXPECT_NE(ui.calls.back().find("| Error | 0 3"), std::string::npos);
}

// Walks through the outcomes in the order they can stop the command: page missing, no browser,
// browser launched, launch refused. Each step removes the obstacle of the one before.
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
    // The expected address comes from the same function as the real one, so its encoding is
    // checked separately. A raw # would end the path early and start the anchor there. A % cannot
    // be tested this way, as encoding itself produces it.
    EXPECT_EQ(folder.find_first_of(" #"), std::string::npos) << folder;
    // Comparing the whole log also proves that no message box came with the launch.
    EXPECT_EQ(ui.dump(), "launchProcess [/usr/bin/browser] [" + folder + "/help/editor.html#roll]\n");

    ui.calls.clear();
    ui.launchAnswer = false;
    openHelpPage("editor.html", "");
    // A refused launch is still logged, so the error box follows it as a second entry. With no
    // anchor given, the address ends at the page name.
    EXPECT_EQ(ui.dump(), "launchProcess [/usr/bin/browser] [" + folder + "/help/editor.html]\n"
              "showMessageBox Cannot launch \n\"/usr/bin/browser\"\nto display the help file.\n | Error | 0 3\n");
}

TEST(ShellServices, ContextMenuTextsAreLookedUpAndUnescaped) {
    createGlobalServices();
    getGlobalProperties()->set("&Delete", "&L\\u00f6schen\\tDel");
    EXPECT_EQ(localizeMenuItemText("&Delete"), "&L\\u00f6schen\tDel");
    EXPECT_EQ(localizeMenuItemText("&Undo"), "&Undo");
    destroyGlobalServices();
    // With the services gone there is no table to search, so the text must come back unchanged, as
    // it does for a key without an entry.
    EXPECT_EQ(localizeMenuItemText("&Delete"), "&Delete");
    // The interface is not passed to showContextMenu, yet the call lands in its log, so it has to
    // exist before the call.
    RecordingUserInterface ui;
    EXPECT_FALSE(showContextMenu(3, 4));
    EXPECT_EQ(ui.dump(), "showContextMenu 3 4\n");
}

} // namespace
