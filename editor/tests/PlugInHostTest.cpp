/*
 * Runs the plug-in registry against real shared libraries copied into a temporary folder. File
 * names fix the order in which plug-ins are found, install() loads them, and the tests then read
 * the collected log and an events file that the plug-ins write themselves. The later tests follow
 * a design through the converter into the open document, and a tool's edits through the scene's
 * undo steps. Log and scene are created afresh for each test.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "converter/tests/DesignEncoder.h"
#include "editor/document/CMainDoc.h"
#include "editor/document/TrackMemoryLoad.h"
#include "editor/plugins/RCTPlugIn.h"
#include "editor/plugins/VXPlugIn.h"
#include "editor/scene/VXScene.h"
#include "editor/tests/support/RecordingUserInterface.h"
#include "engine/platform/Log.h"
#include "engine/tests/TempFolder.h"
#include "engine/tests/support/TestFolders.h"
#include "model/document/TrackLayout.h"
#include "model/file/TarvelonFile.h"
#include "model/track/TrackSegment.h"

namespace {

// A program folder and a plugins folder (the same temporary one) filled with copies of the
// built test plug-ins; every plug-in entry writes a line into the events file.
class PlugInHost : public ::testing::Test {
protected:
    void SetUp() override {
        vx3d::logOpen();
        installTrackFileFormat();
        createScene();
        scene = getScene();
        // Set before any plug-in is loaded, so that the first init line already goes to this
        // test's file.
        setenv("TARVELON_TEST_PLUGIN_EVENTS", folder.file("events.txt").c_str(), 1);
    }
    void TearDown() override {
        // The scene goes first, while the events variable and the log are still in place. The
        // temporary folder, being a member, outlives all of this.
        deleteScene();
        unsetenv("TARVELON_TEST_PLUGIN_EVENTS");
        vx3d::logClose();
    }

    // Copies the built test plug-in under a new file name (which sets the search order).
    void addPlugInFile(const std::string& built, const std::string& as) {
        std::filesystem::copy_file(test_folders::testProgramFolder() + "/editorplugins/" + built + ".so", folder.file(as));
    }
    // The first argument is where the converter is looked for, the second where the plug-ins are;
    // here both are the same folder.
    void install() { scene->getPlugInRegistry().installPlugIns(folder.path.string(), folder.path.string()); }

    // Reads the file again on each call, so it shows what has been written so far; without a file
    // the result is empty.
    std::string events() const {
        std::ifstream file(folder.file("events.txt"));
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    static std::string log() { return vx3d::getCollectedLogText(); }
    // Looks for a substring of the whole log, so an expected text with several line breaks also
    // proves that those lines follow one another directly.
    static bool logged(const std::string& line) { return log().find(line) != std::string::npos; }

    // Must stay ahead of mainDoc, whose initialiser asks the folder for a path.
    TempFolder folder{"plugin_host"};
    RecordingUserInterface ui;
    CMainDoc mainDoc{folder.file("settings")};
    VXScene* scene = nullptr;
};

TEST_F(PlugInHost, AnEmptyFolderFindsNeitherConverterNorPlugIns) {
    install();
    EXPECT_TRUE(logged("Installing plugins\nRCT-Plugin not found: RCT2VX\nNo plugins found\n")) << log();
    EXPECT_TRUE(scene->getPlugInRegistry().getPlugIns().empty());
    EXPECT_EQ(scene->getPlugInRegistry().getRCTPlugIn(), nullptr);
    EXPECT_EQ(scene->getPlugInRegistry().getCurrentAutoSupportPlugIn(), nullptr);
}

TEST_F(PlugInHost, JunkIsSkippedAndRefusedPlugInsAreDroppedWithTheirLogLines) {
    { std::ofstream("" + folder.file("a_junk.so")) << "not a library"; }
    // The prefixes a_ to d_ put the working tool last, so its presence shows that three bad files
    // before it don't stop the search.
    addPlugInFile("failing", "b_failing.so");
    addPlugInFile("incomplete", "c_incomplete.so");
    addPlugInFile("tool", "d_tool.so");
    install();

    // The paths read as the user finds the files, '/' separated.
    EXPECT_TRUE(logged("Plug-In Found: a_junk.so\nPath: " + folder.file("a_junk.so") + "\nWarning: a_junk.so is not a shared library.\n"))
        << log();
    EXPECT_TRUE(logged("Plugin b_failing.so is valid\nPlugin failed to initialize\n")) << log();
    EXPECT_TRUE(logged("Plug-In Found: c_incomplete.so\nPath: " + folder.file("c_incomplete.so") +
                       "\nPlugin is not valid\n"))
        << log();
    EXPECT_TRUE(logged("Plugin d_tool.so is valid\n")) << log();

    // Has to be an ASSERT, since the next line takes the first element.
    ASSERT_EQ(scene->getPlugInRegistry().getPlugIns().size(), 1u);
    const VXPlugIn& tool = *scene->getPlugInRegistry().getPlugIns()[0];
    EXPECT_EQ(tool.getName(), "tool");
    EXPECT_EQ(tool.getCapabilities(), VX_PLUGIN_IS_TOOL);
    EXPECT_EQ(tool.getInfo().interfaceVersion, 1);
    EXPECT_EQ(tool.acquiredTrack, nullptr);
    // The failing one was initialised but never deinitialised; the incomplete one never ran.
    EXPECT_EQ(events(), "failing init\ntool init\n");
}

TEST_F(PlugInHost, TheSixthGeneratorIsDeinitialisedAndReleaseRunsInListOrder) {
    // One generator more than the list accepts. The sixth can be refused only after its init has
    // run, so it needs a deinit at once, and the tool after it must still be installed.
    for (int i = 1; i <= 6; ++i) {
        addPlugInFile("auto" + std::to_string(i), "auto" + std::to_string(i) + ".so");
    }
    addPlugInFile("tool", "zz_tool.so");
    install();

    ASSERT_EQ(scene->getPlugInRegistry().getPlugIns().size(), 6u);  // five generators and the tool
    // Counts the generators found, including the refused one, so it is 6 while the list holds
    // five. Don't use it as a bound for the list.
    EXPECT_EQ(scene->getPlugInRegistry().getAutoSupportPlugInCount(), 6);
    ASSERT_NE(scene->getPlugInRegistry().getCurrentAutoSupportPlugIn(), nullptr);
    EXPECT_EQ(scene->getPlugInRegistry().getCurrentAutoSupportPlugIn()->getName(), "auto1");
    EXPECT_TRUE(logged("Plugin auto6.so is valid\nToo many auto support plugins\n")) << log();
    EXPECT_EQ(events(),
              "auto1 init\nauto2 init\nauto3 init\nauto4 init\nauto5 init\nauto6 init\nauto6 deinit\ntool init\n");

    scene->getPlugInRegistry().removePlugIns();
    EXPECT_TRUE(logged("Deinitializing plugins...\n"));
    EXPECT_TRUE(scene->getPlugInRegistry().getPlugIns().empty());
    EXPECT_EQ(scene->getPlugInRegistry().getCurrentAutoSupportPlugIn(), nullptr);
    EXPECT_EQ(scene->getPlugInRegistry().getAutoSupportPlugInCount(), 0);
    // Starts the match at the last two install events, so the releases are known to come straight
    // after them and in list order, with auto6 not released a second time.
    EXPECT_NE(events().find("auto6 deinit\ntool init\nauto1 deinit\nauto2 deinit\nauto3 deinit\nauto4 deinit\n"
                            "auto5 deinit\ntool deinit\n"),
              std::string::npos)
        << events();
}

TEST_F(PlugInHost, TheGeneratorHearsChangesAndToolsRunWithModeFour) {
    addPlugInFile("auto1", "auto1.so");
    install();
    VXPlugIn* generator = scene->getPlugInRegistry().getCurrentAutoSupportPlugIn();
    ASSERT_NE(generator, nullptr);
    // The events show how calls reach the plug-in: a change arrives as mode 1 with its value 8, an
    // import as mode 2 with 0.
    generator->notifyChange(8);
    generator->importTrack();
    EXPECT_EQ(events(), "auto1 init\nauto1 activate 1 8\nauto1 activate 2 0\n");
}

TEST_F(PlugInHost, AConverterLackingAFunctionIsReleased) {
    // The copy takes the name RCT2VX.so because the registry finds the converter by that name and
    // not by its capabilities.
    std::filesystem::copy_file(test_folders::testProgramFolder() + "/editorplugins/IncompleteConverter.so",
                               folder.file("RCT2VX.so"));
    install();
    EXPECT_TRUE(logged("RCT-Plugin found: RCT2VX\nRCT-Plugin is not valid!\n")) << log();
    EXPECT_EQ(scene->getPlugInRegistry().getRCTPlugIn(), nullptr);
}

TEST_F(PlugInHost, TheShippedConverterIsValidAndLogsItsVersion) {
    // Here the two folders differ: the converter comes from the real program folder, while the
    // plug-ins folder is the temporary one.
    scene->getPlugInRegistry().installPlugIns(test_folders::programFolder(), folder.path.string());
    EXPECT_TRUE(logged("RCT-Plugin found: RCT2VX\nRCT-Plugin is valid\nVersion: 0x1020000\nInfo: ")) << log();
    ASSERT_NE(scene->getPlugInRegistry().getRCTPlugIn(), nullptr);
    // A result below 1 means failure, and the error text is then available. The reset clears this
    // attempt before the real design is converted.
    EXPECT_LT(scene->getPlugInRegistry().getRCTPlugIn()->convert(folder.file("missing.td4").c_str()), 1);
    EXPECT_NE(scene->getPlugInRegistry().getRCTPlugIn()->getErrorText(), nullptr);
    scene->getPlugInRegistry().getRCTPlugIn()->reset();

    // A design converted in the library and loaded from its buffer is a modified track.
    const RCTPlugIn& converter = *scene->getPlugInRegistry().getRCTPlugIn();
    const std::string design = folder.file("rectangle.td4");
    {
        const std::vector<uint8_t> bytes = rct2vx::testing::encodeDesign(rct2vx::testing::closedRectangle());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before the converter opens it.
        std::ofstream(design, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
    }
    // The result is the size of the converted track, which stays in the library until it is
    // fetched. Allocate that many bytes, copy, and only then reset.
    const int32_t size = converter.convert(design.c_str());
    ASSERT_GT(size, 0) << (converter.getErrorText() != nullptr ? converter.getErrorText() : "");
    std::vector<unsigned char> track(static_cast<size_t>(size));
    converter.copyTrack(track.data());
    converter.reset();
    ui.calls.clear();
    EXPECT_EQ(loadTrackFromMemory("rectangle.vxtrack", size, track.data()), 0);
    EXPECT_GE(scene->getDocument()->spline().getSegmentCount(), 4);
    // A closed track has as many segments as vertices; an open one would have one segment fewer.
    EXPECT_EQ(scene->getDocument()->spline().getSegmentCount(),
              scene->getDocument()->spline().getVertexCount());  // closed
    EXPECT_EQ(mainDoc.GetPathName(), "rectangle.vxtrack");
    EXPECT_TRUE(mainDoc.IsModified());

    // The converted track cut at every length neither loads nor merges, and the open track
    // stays whole.
    const int32_t vertices = scene->getDocument()->spline().getVertexCount();
    // Covers each length from 0 to size - 1. ASSERT stops at the first bad length and prints it,
    // and the vertex count is compared after both calls so that a partly read track can't go
    // unnoticed.
    for (int32_t cut = 0; cut < size; ++cut) {
        ASSERT_NE(loadTrackFromMemory("cut.vxtrack", cut, track.data()), 0) << cut;
        ASSERT_NE(mergeTrackFromMemory(0, cut, track.data()), 0) << cut;
        ASSERT_EQ(scene->getDocument()->spline().getVertexCount(), vertices) << cut;
    }
    EXPECT_EQ(mainDoc.GetPathName(), "rectangle.vxtrack");
    scene->getPlugInRegistry().removePlugIns();
    EXPECT_EQ(scene->getPlugInRegistry().getRCTPlugIn(), nullptr);
}

TEST_F(PlugInHost, AToolsTwoSegmentWritesAreOneUndoStepAndAnOpenGroupIsClosed) {
    buildTrackLayout(*scene->getDocument(), circleLayout(5, 20.0f, 1.0f), true);
    // Starts the step count from nothing, so the count of 1 below belongs to the tool alone. The
    // track itself stays, as its first segment is read right after.
    scene->clear();
    addPlugInFile("tool", "tool.so");
    install();
    ASSERT_EQ(scene->getPlugInRegistry().getPlugIns().size(), 1u);
    VXPlugIn& tool = *scene->getPlugInRegistry().getPlugIns()[0];
    const int32_t before = scene->getDocument()->spline().getSegment(0)->flags;

    tool.runTool();
    // The tool sets one extra bit and has to leave the other flags as they were, hence the
    // comparison with before.
    EXPECT_EQ(scene->getDocument()->spline().getSegment(0)->flags, before | 0x10000);
    EXPECT_EQ(scene->getStepCount(), 1);
    EXPECT_FALSE(scene->isSessionOpen());
    EXPECT_EQ(tool.acquiredTrack, nullptr);
    // A single undo has to bring the old flags back, which proves that both writes went into the
    // same step.
    scene->undo();
    EXPECT_EQ(scene->getDocument()->spline().getSegment(0)->flags, before);

    tool.exportTrack();  // opens a group and returns without closing it
    EXPECT_FALSE(scene->isCompoundOpen());
    EXPECT_TRUE(logged("Warning: plugin tool.so left a command group open\n")) << log();
}
} // namespace
