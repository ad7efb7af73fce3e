/*
 * Runs New, Open, Save and Save As on real files in a temporary folder and checks what they leave
 * behind: the open track, the modified flag, the undo history, the path, the title and the recent
 * files. A test sets the answers for message boxes and dialogs first, then runs a command, then
 * reads the recorded calls and the document's state. Vertex counts tell the tracks apart: 1 after
 * New, 5 or 7 for the circuits built here. Files that cannot be written or read must leave the
 * open track as it was. Two tests work without the fixture, on the read-only check and on the
 * lifetime of the program's document.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/document/CMainDoc.h"
#include "editor/document/TrackFileCommands.h"
#include "editor/document/TrackMemoryLoad.h"
#include "editor/scene/VXScene.h"
#include "editor/tests/support/RecordingUserInterface.h"
#include "engine/platform/Log.h"
#include "engine/platform/RecentFileStore.h"
#include "engine/tests/TempFolder.h"
#include "model/document/TrackDocument.h"
#include "model/document/TrackLayout.h"
#include "model/file/TarvelonFile.h"
#include "model/tests/TrackFileBytes.h"
#include "model/tests/support/TrackRefusalCases.h"

namespace {

// The program's document over a scene, with a scripted port: message boxes answer
// ui.messageBoxAnswer, file dialogs ui.dialogAnswer with ui.dialogPath.
class DocumentFlow : public ::testing::Test {
protected:
    // The track format is installed before a test saves or loads. The two folder options are where
    // the file dialogs start, which the expected dialog calls below rely on.
    void SetUp() override {
        vx3d::logOpen();
        installTrackFileFormat();
        createScene();
        scene = getScene();
        editorOptions().warnings = false;
        editorOptions().lastTrackOpened = folder.path.string();
        editorOptions().lastTrackSavedAs = folder.path.string();
    }
    void TearDown() override {
        editorOptions().warnings = true;
        deleteScene();
        vx3d::logClose();
    }
    // A five-vertex circuit with one undo step: a modified track.
    void editTrack() {
        // Building the layout is enough to mark the track modified. The history gets its step from
        // the compound below: even an empty one counts as a step.
        buildTrackLayout(document(), circleLayout(5, 20.0f, 1.0f), true);
        scene->beginCompound("edit");
        scene->endCompound();
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(mainDoc.IsModified());
        ASSERT_TRUE(scene->canUndo());
    }
    // The answer serves open and save dialogs alike and stays in force for later ones until it is
    // changed.
    void answerDialog(const std::string& path) {
        ui.dialogAnswer = true;
        ui.dialogPath = path;
    }
    TrackDocument& document() { return *scene->getDocument(); }
    // Reads the raw bytes, so comparing or cutting a file is exact. A file that cannot be opened
    // gives an empty string.
    static std::string contents(const std::string& path) {
        std::ifstream file(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    // The list has the newest file first; an empty list gives an empty string.
    std::string firstRecentFile() {
        const std::vector<std::string> entries = mainDoc.recentFiles().read();
        return entries.empty() ? std::string() : entries.front();
    }

    // The folder is declared first because the document keeps its settings inside it; members are
    // destroyed in reverse, so the folder goes last. The recent files are stored under those
    // settings, so each test starts with an empty list.
    TempFolder folder{"document_flow"};
    RecordingUserInterface ui;
    CMainDoc mainDoc{folder.file("settings")};
    VXScene* scene = nullptr;
};

TEST_F(DocumentFlow, SavingANewTrackAsksForANameAndCancelStopsAPendingNew) {
    EXPECT_EQ(mainDoc.GetTitle(), "newtrack");
    editTrack();
    ui.calls.clear();
    // Yes leads on to a save. The track has no path yet, so that save must ask for a name, and the
    // dialog is still set to cancel.
    ui.messageBoxAnswer = UserInterfacePort::kResultYes;
    OnFileNew(programContext());
    ASSERT_EQ(ui.count("showMessageBox"), 1) << ui.dump();
    EXPECT_EQ(ui.calls[0], "showMessageBox Save changes to newtrack? | Tarvelon Editor | 3 4");
    EXPECT_EQ(ui.calls[1], "showFileSaveDialog Tarvelon Trackfile (*.vxtrack)|*.vxtrack|| | vxtrack | " +
                               folder.path.string() + " | 1");
    EXPECT_EQ(ui.dialogStartPath, "newtrack");
    // Cancelled: nothing saved, and the New did not go on.
    EXPECT_EQ(document().spline().getVertexCount(), 5);
    EXPECT_TRUE(mainDoc.IsModified());
    EXPECT_TRUE(scene->canUndo());
    EXPECT_FALSE(std::filesystem::exists(folder.file("newtrack")));

    // Named: saved there, then the New runs.
    const std::string path = folder.file("first.vxtrack");
    answerDialog(path);
    // The track is still modified, so the same question comes again. This time the dialog returns
    // a path: the save succeeds, and the New then resets flag, history, path and title.
    OnFileNew(programContext());
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(firstRecentFile(), path);
    // A new track starts with one vertex, not with none.
    EXPECT_EQ(document().spline().getVertexCount(), 1);
    EXPECT_FALSE(mainDoc.IsModified());
    EXPECT_FALSE(scene->canUndo());
    EXPECT_EQ(mainDoc.GetPathName(), "");
    EXPECT_EQ(mainDoc.GetTitle(), "newtrack");
    EXPECT_TRUE(scene->isEditable());

    // No: the changes go without a dialog; an unmodified track is not asked about.
    editTrack();
    ui.calls.clear();
    ui.messageBoxAnswer = UserInterfacePort::kResultNo;
    OnFileNew(programContext());
    EXPECT_EQ(ui.count("showMessageBox"), 1);
    EXPECT_EQ(ui.count("showFileSaveDialog"), 0);
    EXPECT_EQ(document().spline().getVertexCount(), 1);
    ui.calls.clear();
    EXPECT_TRUE(mainDoc.canCloseFrame());
    EXPECT_EQ(ui.count("showMessageBox"), 0);
}

TEST_F(DocumentFlow, ASaveClearsUndoAndTheFlagAndTakesThePath) {
    editTrack();
    const std::string path = folder.file("ride.vxtrack");
    answerDialog(path);
    ASSERT_TRUE(mainDoc.OnFileSaveAs());
    EXPECT_EQ(mainDoc.GetPathName(), path);
    EXPECT_EQ(mainDoc.GetTitle(), "ride.vxtrack");
    // The title is set last, once the save has gone through.
    EXPECT_EQ(ui.calls.back(), "setDocumentTitle ride.vxtrack");
    EXPECT_FALSE(mainDoc.IsModified());
    EXPECT_FALSE(scene->canUndo());
    EXPECT_EQ(firstRecentFile(), path);

    // Save to a writable file asks nothing.
    ui.calls.clear();
    editTrack();
    EXPECT_EQ(ui.count("setDocumentTitle *ride.vxtrack"), 1) << "the title bar marks the unsaved change\n" << ui.dump();
    ui.calls.clear();
    // A dialog would now be cancelled and the save would fail, so the success below shows that
    // none was needed.
    ui.dialogAnswer = false;
    EXPECT_TRUE(mainDoc.OnFileSave());
    EXPECT_EQ(ui.count("showFileSaveDialog"), 0);
    EXPECT_EQ(ui.count("showMessageBox"), 0);
    EXPECT_FALSE(mainDoc.IsModified());
    EXPECT_FALSE(scene->canUndo());
    // Searches from the end, since other calls may be recorded after the last title.
    const auto lastTitle = std::find_if(ui.calls.rbegin(), ui.calls.rend(),
                                        [](const std::string& call) { return call.rfind("setDocumentTitle", 0) == 0; });
    ASSERT_NE(lastTitle, ui.calls.rend()) << ui.dump();
    EXPECT_EQ(*lastTitle, "setDocumentTitle ride.vxtrack") << "the mark goes with the save";
}

TEST_F(DocumentFlow, AFileWithoutWriteBitsGoesThroughSaveAs) {
    const std::string locked = folder.file("locked.vxtrack");
    editTrack();
    answerDialog(locked);
    ASSERT_TRUE(mainDoc.OnFileSaveAs());
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    const std::string before = contents(locked);
    // Changes the track after the file was locked, so a write to that file would alter its bytes
    // and show in the comparison below.
    buildTrackLayout(document(), circleLayout(7, 30.0f, 1.0f), true);

    ui.calls.clear();
    ui.dialogAnswer = false;
    // Without write permission Save turns into Save As, with the locked path as the starting
    // point. Cancelling counts as not saved, so the flag stays.
    EXPECT_FALSE(mainDoc.OnFileSave());
    EXPECT_EQ(ui.dialogStartPath, locked);
    EXPECT_TRUE(mainDoc.IsModified());

    const std::string copy = folder.file("copy.vxtrack");
    answerDialog(copy);
    EXPECT_TRUE(mainDoc.OnFileSave());
    // The document moves to the copy, so the next Save goes there and not to the locked file.
    EXPECT_EQ(mainDoc.GetPathName(), copy);
    EXPECT_EQ(contents(locked), before);  // even where the superuser could have written it
    EXPECT_TRUE(std::filesystem::exists(copy));
}

TEST(ReadOnlyFile, OnlyThePermissionBitsCount) {
    TempFolder folder("read_only_file");
    const std::string path = folder.file("t.vxtrack");
    { std::ofstream(path) << "x"; }
    struct Case {
        mode_t mode;
        bool readOnly;
    };
    // One write bit is enough, whoever holds it: 0464 grants it to the group and 0446 to others,
    // and both count as writable. 0444 and 0000 have none. Asking the system for access instead
    // would give a superuser a different answer.
    for (const Case& c : {Case{0444, true}, Case{0000, true}, Case{0644, false}, Case{0464, false}, Case{0446, false}}) {
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        EXPECT_EQ(isReadOnlyFile(path), c.readOnly) << std::oct << c.mode;
    }
    // A path with no file behind it counts as read-only too, and so does an empty one.
    EXPECT_TRUE(isReadOnlyFile(folder.file("missing.vxtrack")));
    EXPECT_TRUE(isReadOnlyFile(""));
}

TEST_F(DocumentFlow, AFailedSaveShowsTheReasonAndKeepsHistoryFlagPathAndTheOldFile) {
    editTrack();
    const std::string path = folder.file("good.vxtrack");
    answerDialog(path);
    ASSERT_TRUE(mainDoc.OnFileSaveAs());
    const std::string saved = contents(path);
    // The save has cleared the flag and the history, so the track is edited again to have both to
    // lose.
    editTrack();
    ui.calls.clear();

    // The folder does not exist, so the file cannot be created. The reason appears in quotes on a
    // line of its own.
    answerDialog(folder.file("missing/folder/t.vxtrack"));
    EXPECT_FALSE(mainDoc.OnFileSaveAs());
    ASSERT_EQ(ui.count("showMessageBox"), 1) << ui.dump();
    EXPECT_NE(ui.dump().find(":\n\""), std::string::npos) << ui.dump();
    EXPECT_TRUE(mainDoc.IsModified());
    EXPECT_TRUE(scene->canUndo());
    EXPECT_EQ(mainDoc.GetPathName(), path);
    EXPECT_EQ(firstRecentFile(), path);
    EXPECT_EQ(contents(path), saved);
}

TEST_F(DocumentFlow, OpenAsksToSaveThenLoadsThePathAndRemembersItsFolder) {
    const std::string track = folder.file("tracks/five.vxtrack");
    std::filesystem::create_directories(folder.path / "tracks");
    editTrack();
    // Writes straight to the given path without a dialog. The file holds 5 vertices and the track
    // built next has 7, so the count tells which one is open.
    ASSERT_TRUE(mainDoc.OnSaveDocument(track));
    buildTrackLayout(document(), circleLayout(7, 30.0f, 1.0f), true);
    // Any mode other than the default will do; a successful open must set it back to select.
    editorOptions().editMode = EditMode::kAddSupport;

    answerDialog(track);
    ui.calls.clear();
    ui.messageBoxAnswer = UserInterfacePort::kResultCancel;
    OnFileOpen(programContext());
    // The dialog is the first call: the file is chosen before the question about unsaved changes,
    // so Cancel there still keeps the open track.
    EXPECT_EQ(ui.calls[0], "showFileOpenDialog Tarvelon Trackfile (*.vxtrack)|*.vxtrack|| | vxtrack | " +
                               folder.path.string() + " | 1");
    EXPECT_EQ(document().spline().getVertexCount(), 7);  // the user kept the open track
    EXPECT_TRUE(mainDoc.IsModified());

    ui.messageBoxAnswer = UserInterfacePort::kResultNo;
    OnFileOpen(programContext());
    EXPECT_EQ(document().spline().getVertexCount(), 5);
    EXPECT_EQ(mainDoc.GetPathName(), track);
    EXPECT_FALSE(mainDoc.IsModified());
    EXPECT_FALSE(scene->canUndo());
    EXPECT_EQ(editorOptions().editMode, EditMode::kSelectModify);
    EXPECT_EQ(firstRecentFile(), track);
    // The folder of the opened file becomes the start folder of the next open dialog.
    EXPECT_EQ(editorOptions().lastTrackOpened, (folder.path / "tracks").string());

    // Opened by path (recent files, command line): a failure leaves the track and path alone.
    { std::ofstream(folder.file("junk.vxtrack")) << "not a track"; }
    ASSERT_TRUE(mainDoc.openDocumentFile(track));
    EXPECT_FALSE(mainDoc.openDocumentFile(folder.file("junk.vxtrack")));
    EXPECT_EQ(document().spline().getVertexCount(), 5);
    EXPECT_EQ(mainDoc.GetPathName(), track);
}

// The recent files hold one entry per track: opened from the command line by a relative path
// and again by the dialog's absolute one (or through ".", ".." and doubled slashes), it is
// listed once, absolute. A relative entry an older version stored beside the absolute one shows
// once too, absolute, and stays one entry when the track is opened again.
TEST_F(DocumentFlow, ATrackOpenedByTwoSpellingsIsOneRecentFileListedAbsolute) {
    // The working directory belongs to the whole process, so it is remembered here and put back at
    // the end. The relative spellings below are resolved against the temporary folder.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::create_directories(folder.path / "tracks" / "sub");
    std::filesystem::current_path(folder.path);
    const std::string track = folder.file("tracks/five.vxtrack");
    editTrack();
    ASSERT_TRUE(mainDoc.OnSaveDocument(track));
    ui.messageBoxAnswer = UserInterfacePort::kResultNo;
    const std::string settings = folder.file("settings");
    for (const char* spelling : {"tracks/five.vxtrack", ".//tracks/./five.vxtrack", "tracks/sub/../five.vxtrack"}) {
        // Removing the settings empties the list, so each spelling is tested from scratch: opened
        // relative, then absolute, then relative again.
        std::filesystem::remove_all(settings);
        ASSERT_TRUE(mainDoc.openDocumentFile(spelling)) << spelling;
        ASSERT_TRUE(mainDoc.openDocumentFile(track)) << spelling;
        ASSERT_TRUE(mainDoc.openDocumentFile(spelling)) << spelling;
        EXPECT_EQ(mainDoc.recentFiles().read(), std::vector<std::string>{track}) << spelling;
    }

    std::filesystem::remove_all(settings);
    // Writes the list directly, as opening files would not leave two spellings of one track in it.
    // Once read, the first and third entries are the same absolute path; the track keeps the first
    // place, and the other file moves up to second.
    ASSERT_TRUE(vx3d::system::updateRecentFileSlots(
        settings,
        [&track](vx3d::system::RecentFileSlots& slots) {
            slots = {"tracks/five.vxtrack", "/t/other.vxtrack", track};
        },
        true));
    EXPECT_EQ(mainDoc.recentFiles().read(), (std::vector<std::string>{track, "/t/other.vxtrack"}));
    ASSERT_TRUE(mainDoc.openDocumentFile(track));
    EXPECT_EQ(mainDoc.recentFiles().read(), (std::vector<std::string>{track, "/t/other.vxtrack"}));
    std::filesystem::current_path(before);
}

TEST_F(DocumentFlow, AFileThatDoesNotLoadKeepsTheOpenTrackItsHistoryAndFlagAndSaysWhy) {
    const std::string track = folder.file("good.vxtrack");
    editTrack();
    ASSERT_TRUE(mainDoc.OnSaveDocument(track));
    std::string truncated = contents(track);
    truncated.resize(truncated.size() / 2);
    // The bytes contain zeros, so a string made from the pointer alone would end at the first one.
    // The length is given instead, less the terminator that sizeof counts.
    const char pngStart[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01";
    const std::string png(pngStart, sizeof pngStart - 1);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {{"empty.vxtrack", ""},
                          {"truncated.vxtrack", truncated},
                          {"random.vxtrack", std::string(3000, '\x5A')},
                          {"png.vxtrack", png},
                          {"missing.vxtrack", "-"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.file(c.name);
        // A dash means that no file is written, so the path leads nowhere. The empty case differs:
        // its file exists with no bytes in it.
        if (c.bytes != "-") {
            std::ofstream(path, std::ios::binary) << c.bytes;
        }
        // The open track: a seven-vertex circuit never saved, with an undo step.
        mainDoc.SetPathName(track, false);
        buildTrackLayout(document(), circleLayout(7, 30.0f, 1.0f), true);
        scene->beginCompound("edit");
        scene->endCompound();
        ASSERT_TRUE(mainDoc.IsModified());
        // Both ways of opening share one setup. The second round starts from what the first left
        // behind, so it also depends on the failed load having changed nothing.
        for (const bool byDialog : {true, false}) {
            ui.calls.clear();
            // With No as the answer, a question asked too early would let the changes go. The
            // single box below must therefore be the load error.
            ui.messageBoxAnswer = UserInterfacePort::kResultNo;  // would drop the changes if asked
            if (byDialog) {
                answerDialog(path);
                OnFileOpen(programContext());
            } else {
                EXPECT_FALSE(mainDoc.openDocumentFile(path));
            }
            ASSERT_EQ(ui.count("showMessageBox"), 1) << ui.dump();
            const std::string box = ui.dump();
            EXPECT_EQ(box.find("Save changes"), std::string::npos) << "nothing to ask before the file reads";
            EXPECT_NE(box.find("edit.error.couldnotloadtrack:\n\""), std::string::npos) << box;
            // Two quotes with nothing between them would mean that the reader gave no reason.
            EXPECT_EQ(box.find(":\n\"\""), std::string::npos) << "the reader's reason is named: " << box;
            EXPECT_EQ(document().spline().getVertexCount(), 7);
            EXPECT_EQ(mainDoc.GetPathName(), track);
            EXPECT_TRUE(mainDoc.IsModified());
            EXPECT_TRUE(scene->canUndo());
        }
    }
}

TEST_F(DocumentFlow, AMemoryLoadIsModifiedSoClosingAsks) {
    editTrack();
    // Keeps the five-vertex track as bytes, so the New below can drop it and leave an unmodified
    // document to load into.
    const Bytes image = trackImageOf(document());
    ui.messageBoxAnswer = UserInterfacePort::kResultNo;
    OnFileNew(programContext());
    ASSERT_FALSE(mainDoc.IsModified());
    // Zero means success. The bytes come from no file, so the path stays empty and the track
    // counts as unsaved.
    ASSERT_EQ(loadTrackFromMemory(nullptr, static_cast<int32_t>(image.size()), image.data()), 0);
    EXPECT_EQ(document().spline().getVertexCount(), 5);
    EXPECT_TRUE(mainDoc.IsModified());
    EXPECT_EQ(mainDoc.GetPathName(), "");

    ui.calls.clear();
    // Cancel keeps the window open; No lets it close and gives up the changes.
    ui.messageBoxAnswer = UserInterfacePort::kResultCancel;
    EXPECT_FALSE(mainDoc.canCloseFrame());
    EXPECT_EQ(ui.count("showMessageBox"), 1);
    ui.messageBoxAnswer = UserInterfacePort::kResultNo;
    EXPECT_TRUE(mainDoc.canCloseFrame());
}

TEST(MainDoc, IsTheProgramsDocumentWhileItLives) {
    // The document registers itself when it is created and withdraws when it is destroyed. This
    // needs no other document alive, which holds because the fixtures' documents go with their
    // tests. Without one, the free functions must still be callable: saving returns false and the
    // flag reads as clear.
    EXPECT_EQ(getMainDoc(), nullptr);
    EXPECT_FALSE(saveDocument());
    {
        TempFolder folder("main_doc");
        CMainDoc document(folder.file("settings"));
        EXPECT_EQ(getMainDoc(), &document);
        setDocumentPathName("/t/a.vxtrack");
        EXPECT_EQ(getDocumentPathName(), "/t/a.vxtrack");
        EXPECT_TRUE(document.recentFiles().read().empty());  // a given name is no recent file
        markDocumentModified();
        EXPECT_TRUE(isDocumentModified());
        clearDocumentModified();
        EXPECT_FALSE(isDocumentModified());
    }
    EXPECT_EQ(getMainDoc(), nullptr);
    markDocumentModified();  // harmless without a document
    EXPECT_FALSE(isDocumentModified());
}

// The wording table through the editor's open: each refused file is named, without its folder,
// with the reason in the words every program uses; the reader's own terms stay in the log.
TEST_F(DocumentFlow, ARefusedFileIsNamedWithTheReasonInAUsersWords) {
    // One complete track file is the basis for the refused ones; a file is written for each case
    // and then opened by path.
    const std::string whole = track_refusals::wholeTrackFile();
    for (const track_refusals::RefusalCase& c : track_refusals::kRefusals) {
        const std::string path = track_refusals::writeRefusedFile(c, whole, folder.path).string();
        ui.calls.clear();
        EXPECT_FALSE(mainDoc.openDocumentFile(path)) << c.fileName;
        ASSERT_EQ(ui.count("showMessageBox"), 1) << c.fileName << "\n" << ui.dump();
        std::string shown = ui.dump();
        // Line breaks become spaces so that a wrapped reason can be found as one text. That is why
        // a space follows the colon here, where the test of unreadable files expects a line break.
        std::replace(shown.begin(), shown.end(), '\n', ' ');  // the box wraps long lines
        EXPECT_NE(shown.find("edit.error.couldnotloadtrack: " + track_refusals::expectedWords(c) + " |"),
                  std::string::npos)
            << c.fileName << "\n" << shown;
        EXPECT_EQ(shown.find(folder.path.string()), std::string::npos) << "the name, not the path: " << shown;
        // Terms from the reader's own messages: finding one would mean that its raw text had
        // reached the box.
        for (const char* readerTerm : {"Could not read", "Damaged file", "TERA", "BEZR", "getInt32"}) {
            EXPECT_EQ(shown.find(readerTerm), std::string::npos) << c.fileName << ": " << shown;
        }
    }
}

} // namespace
