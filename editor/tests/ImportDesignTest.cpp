/*
 * Drives the command that imports a ride design, with a fake converter in the scene's plug-in
 * registry and a recorder for the dialogs. The command lets the user choose a file, hands its path
 * to convert and takes a positive answer as the size of the converted track and others as failure.
 * On success copyTrack supplies the bytes, which are loaded under a name made from the design's;
 * reset follows a conversion whether it worked or not. The tests set answer, bytes and dialog
 * replies beforehand, then compare recorded calls, document, path and modified flag.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/base/LanguageTable.h"
#include "editor/document/CMainDoc.h"
#include "editor/plugins/RCTPlugIn.h"
#include "editor/scene/VXScene.h"
#include "editor/tests/support/RecordingUserInterface.h"
#include "editor/workers/PlugInCommands.h"
#include "engine/platform/Log.h"
#include "engine/tests/TempFolder.h"
#include "model/document/TrackLayout.h"
#include "model/file/TarvelonFile.h"
#include "model/services/GlobalServices.h"
#include "model/tests/TrackFileBytes.h"

namespace {

// A converter that answers what the test sets and counts what it is asked.
class FakeConverter : public RCTPlugIn {
public:
    // The base gets no plug-in to work with; the overrides below answer from the fields instead.
    FakeConverter() : RCTPlugIn(nullptr) {}
    const char* getErrorText() const override { return errorText.c_str(); }
    int32_t convert(const char* path) const override {
        converted.push_back(path);
        return size;
    }
    void copyTrack(unsigned char* destination) const override {
        // Copies no more than the announced size and no more than there is, so a case may announce
        // a size without supplying the bytes.
        std::memcpy(destination, bytes.data(), std::min(bytes.size(), static_cast<size_t>(size)));
    }
    void reset() const override { ++resets; }

    // What convert answers: a byte count, or 0 or less for a failure.
    int32_t size = 0;
    Bytes bytes;
    std::string errorText;
    // Mutable, like the counter below, because the overridden methods are const and still have to
    // record.
    mutable std::vector<std::string> converted;
    mutable int resets = 0;
};

class ImportDesign : public ::testing::Test {
protected:
    void SetUp() override {
        vx3d::logOpen();
        installTrackFileFormat();
        createGlobalServices();
        loadLanguage(false);
        createScene();
        scene = getScene();
        auto owned = std::make_unique<FakeConverter>();
        // The registry takes ownership of the fake. This pointer is good only until the registry
        // is given another converter or the scene is deleted.
        converter = owned.get();
        scene->getPlugInRegistry().setRCTPlugIn(std::move(owned));
        // The options outlive the test, so TearDown switches the warnings on again.
        editorOptions().warnings = false;
        // The folder the open dialog is expected to start in, as the first test checks in the
        // recorded call.
        editorOptions().lastDesignImported = folder.path.string();
        editorOptions().lastTrackSavedAs = folder.path.string();
        // The converted track: a five-vertex circuit.
        TrackDocument circuit;
        // Built in a document of its own, so that only an import can bring the five-vertex circuit
        // into the scene.
        buildTrackLayout(circuit, circleLayout(5, 20.0f, 1.0f), true);
        converted = trackImageOf(circuit);
    }
    // Takes things down in the reverse order of SetUp: the scene goes before the global services,
    // and the log closes last.
    void TearDown() override {
        editorOptions().warnings = true;
        deleteScene();
        destroyGlobalServices();
        vx3d::logClose();
    }
    void choose(const std::string& path) {
        ui.dialogAnswer = true;
        ui.dialogPath = path;
    }
    // Sets up a successful conversion: the announced size matches the bytes. Failure cases set the
    // two fields separately.
    void convertTo(const Bytes& bytes) {
        converter->bytes = bytes;
        converter->size = static_cast<int32_t>(bytes.size());
    }
    TrackDocument& document() { return *scene->getDocument(); }

    TempFolder folder{"import_design"};
    RecordingUserInterface ui;
    CMainDoc mainDoc{folder.file("settings")};
    VXScene* scene = nullptr;
    FakeConverter* converter = nullptr;
    Bytes converted;
};

TEST_F(ImportDesign, TheConvertedTrackIsNamedAfterTheDesign) {
    convertTo(converted);
    struct Case {
        const char* chosen;
        const char* named;
    };
    // The ending .td4 is replaced whatever its case, and a different ending is kept with .vxtrack
    // added behind it, so x.design becomes x.design.vxtrack.
    for (const Case c : {Case{"x.TD4", "x.vxtrack"}, Case{"x.design", "x.design.vxtrack"}, Case{"y.td4", "y.vxtrack"}}) {
        SCOPED_TRACE(c.chosen);
        ui.calls.clear();
        ui.messageBoxAnswer = UserInterfacePort::kResultNo;  // the last import is modified
        choose(folder.file(c.chosen));
        const int resetsBefore = converter->resets;
        OnFileImportRCT(programContext());
        EXPECT_EQ(ui.count("showFileOpenDialog RCT Track File (*.td4)|*.td4|| | td4 | " + folder.path.string() + " | 1"),
                  1)
            << ui.dump();
        EXPECT_EQ(converter->converted.back(), folder.file(c.chosen));
        EXPECT_EQ(mainDoc.GetPathName(), folder.file(c.named));
        EXPECT_EQ(document().spline().getVertexCount(), 5);
        EXPECT_TRUE(mainDoc.IsModified());
        EXPECT_EQ(converter->resets, resetsBefore + 1);
    }
    EXPECT_EQ(importedTrackName("a.Td4"), "a.vxtrack");
    // Without a dot, td4 is the whole name and not an ending, so it is kept.
    EXPECT_EQ(importedTrackName("td4"), "td4.vxtrack");
}

TEST_F(ImportDesign, FailuresKeepTheOpenTrackAndSayWhy) {
    // Three vertices, unlike the five of the converted track, so a failed import that still
    // replaced the document would show in the count.
    buildTrackLayout(document(), circleLayout(3, 10.0f, 1.0f), false);
    const int vertices = document().spline().getVertexCount();
    mainDoc.SetPathName(folder.file("open.vxtrack"), false);
    mainDoc.SetModifiedFlag(false);
    struct Case {
        const char* what;
        int32_t size;
        Bytes bytes;
        std::string box;
    };
    Bytes corrupt = converted;
    // Half an image stands for a conversion that reports success but delivers damaged data; it
    // fails only in loading, which has its own message and title.
    corrupt.resize(corrupt.size() / 2);
    // A negative size is read as a result code, so -3 brings its own text. 300 MiB is refused for
    // its size and has no bytes behind it, so the case needs no such memory.
    const std::vector<Case> cases = {
        {"negative", -3, {}, "The design \"x.td4\" could not be converted: the file is too big to be a track design. | Plug-In error | 0 3"},
        {"nothing", 0, {}, "The design \"x.td4\" could not be converted: the converter gave no reason. | Unkown Plug-In error | 0 3"},
        {"too large", 300 * 1024 * 1024, {},
         "The design \"x.td4\" could not be converted: the converted track is too large to load. | Plug-In error | 0 3"},
        {"corrupt", static_cast<int32_t>(corrupt.size()), corrupt,
         "Received corrupt file while importing. Version conflict?! \"x.td4\": the track's segments are damaged. | File I/O Error | 0 3"},
    };
    // Set for every case and expected in none of the boxes: the user's text follows from the
    // result, not from this string.
    converter->errorText = "the reason";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.calls.clear();
        converter->size = c.size;
        converter->bytes = c.bytes;
        const int resetsBefore = converter->resets;
        choose(folder.file("x.td4"));
        OnFileImportRCT(programContext());
        ASSERT_EQ(ui.count("showMessageBox"), 1) << ui.dump();
        std::string shown = ui.calls.back();
        std::replace(shown.begin(), shown.end(), '\n', ' ');  // the box wraps long lines
        EXPECT_EQ(shown, "showMessageBox " + c.box) << ui.dump();
        EXPECT_EQ(shown.find(folder.path.string()), std::string::npos) << "the name, not the path: " << ui.dump();
        EXPECT_EQ(document().spline().getVertexCount(), vertices);
        EXPECT_EQ(mainDoc.GetPathName(), folder.file("open.vxtrack"));
        // The converter must be reset after a failure as well.
        EXPECT_EQ(converter->resets, resetsBefore + 1);
    }

    // Cancel: nothing converted, nothing reset.
    ui.dialogAnswer = false;
    // Counts are taken before the cancelled run, because the cases above have already raised them.
    const size_t conversions = converter->converted.size();
    const int resets = converter->resets;
    OnFileImportRCT(programContext());
    EXPECT_EQ(converter->converted.size(), conversions);
    EXPECT_EQ(converter->resets, resets);
}

TEST_F(ImportDesign, AnExistingTrackOfTheNameIsNotOverwrittenBySave) {
    const std::string existing = folder.file("x.vxtrack");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // import.
    std::ofstream(existing) << "the user's own track";
    convertTo(converted);
    choose(folder.file("x.td4"));
    OnFileImportRCT(programContext());
    // The import takes the name even though a file of that name exists; it is the later save that
    // must not write over it unasked.
    ASSERT_EQ(mainDoc.GetPathName(), existing);

    // Save asks for the name; cancelled, the old file stays.
    ui.calls.clear();
    ui.dialogAnswer = false;
    EXPECT_FALSE(mainDoc.OnFileSave());
    EXPECT_EQ(ui.count("showFileSaveDialog"), 1) << ui.dump();
    std::ifstream kept(existing);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "the user's own track");

    // Confirmed, it saves there and later saves go straight to it.
    choose(existing);
    // Choosing the same path in the dialog is the consent to overwrite. After that the path counts
    // as the document's own, and the next save shows no dialog.
    EXPECT_TRUE(mainDoc.OnFileSave());
    ui.calls.clear();
    EXPECT_TRUE(mainDoc.OnFileSave());
    EXPECT_EQ(ui.count("showFileSaveDialog"), 0) << ui.dump();
}

TEST_F(ImportDesign, NeedsTheConverterAndStopsWhenTheUserKeepsHisChanges) {
    buildTrackLayout(document(), circleLayout(3, 10.0f, 1.0f), false);
    mainDoc.SetModifiedFlag(true);
    convertTo(converted);
    choose(folder.file("x.td4"));
    // Cancel at the question about unsaved changes must stop the import before the file dialog, so
    // the converter is not asked either.
    ui.messageBoxAnswer = UserInterfacePort::kResultCancel;
    OnFileImportRCT(programContext());
    EXPECT_EQ(ui.count("showFileOpenDialog"), 0);
    EXPECT_TRUE(converter->converted.empty());

    // Destroys the fake, so converter must not be used from here on. Without a converter the
    // command ends before it asks about the changes, although the document is still modified.
    scene->getPlugInRegistry().setRCTPlugIn(nullptr);
    ui.messageBoxAnswer = UserInterfacePort::kResultNo;
    ui.calls.clear();
    OnFileImportRCT(programContext());
    EXPECT_TRUE(ui.calls.empty()) << ui.dump();
}

// Every result code the converter gives, as the user reads it: the design's name and the reason
// in a user's words, never the converter's own text (its full path, its record names).
TEST_F(ImportDesign, EveryResultCodeOfTheConverterGetsItsUserText) {
    struct CodeCase {
        int32_t code;
        const char* converterText;
        const char* userText;
    };
    // A space in the name and capitals in the ending, both of which must appear unchanged in the
    // message.
    const std::string path = folder.file("Wild Mouse.TD4");
    const CodeCase cases[] = {
        {-1, "unable to open file %s for reading", "the file could not be opened."},
        {-2, "RCT file %s appears to be empty", "the file is empty."},
        {-3, "RCT file %s appears too big to read", "the file is too big to be a track design."},
        {-4, "RCT file %s appears to have a bad checksum", "the file is damaged (its checksum does not match)."},
        {-5, "RCT file %s unpacks too large", "the design unpacks to more than a track design holds."},
        {-10, "", "the design has no track pieces."},
        {-11, "at RCT track segment 3, unknown/invalid segment 250",
         "a track piece is of a kind the converter does not know (at piece 3). It may be a design of another game."},
        {-12, "at RCT track segment 12, non-continuous pitch between segments",
         "two track pieces do not meet at the same slope (at piece 12). It may be a design of another game."},
        {-13, "at RCT track segment 7, non-continuous bank between segments",
         "two track pieces do not meet at the same banking (at piece 7). It may be a design of another game."},
        {-14, "at RCT track segment 5, invalid/unknown heading 30",
         "a track piece turns to a heading that is not a multiple of 45 degrees (at piece 5)."},
        {-15, "we were trying to handle an inverted track piece #4 (x) that should not have been inverted",
         "an upside-down track piece is of a kind that cannot be turned over."},
        {-20, "RCT coaster %s contains unconvertible coaster type: Go Karts",
         "its ride type cannot be converted into a coaster."},
        {-21, "RCT coaster %s contains unconvertible operate mode: Race",
         "its operating mode cannot be converted (only the modes of a circuit or a shuttle can)."},
        {-30, "RCT coaster exceeds boundaries permitted by Tarvelon",
         "the converted track would reach beyond the space a track may take."},
    };
    // Codes -40 to -60 share one text, so they are added by a loop; with -47 left out that makes
    // 20 more cases.
    std::vector<CodeCase> all(std::begin(cases), std::end(cases));
    for (int32_t code = -40; code >= -60; --code) {
        if (code != -47) {
            all.push_back({code, "unable to allocate 64 bytes to create VXchunkBEZR", "there was not enough memory to convert it."});
        }
    }
    for (const CodeCase& c : all) {
        // Puts the full path where the converter's text has its placeholder, so that a message
        // passing that text on would fail the comparison. Piece numbers do come from it: for -11,
        // "segment 3, unknown/invalid segment 250" must give piece 3, the first number and not the
        // second.
        std::string text = c.converterText;
        if (const size_t at = text.find("%s"); at != std::string::npos) {
            text.replace(at, 2, path);
        }
        // The text ends in a line break, which must not reach the box: after the replacement below
        // it would appear as an extra space.
        converter->errorText = text + "\n";
        converter->size = c.code;
        ui.calls.clear();
        choose(path);
        OnFileImportRCT(programContext());
        ASSERT_EQ(ui.count("showMessageBox"), 1) << c.code << "\n" << ui.dump();
        std::string shown = ui.calls.back();
        std::replace(shown.begin(), shown.end(), '\n', ' ');  // the box wraps long lines
        EXPECT_EQ(shown, "showMessageBox The design \"Wild Mouse.TD4\" could not be converted: " + std::string(c.userText) +
                             " | Plug-In error | 0 3")
            << c.code;
    }
}

} // namespace
