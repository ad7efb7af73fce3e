// The main frame as a user meets it: the real menu bar's enabling and checks, the context menu's
// texts, the tool cursor, dropped files, the file dialogs' first folders and the help opener,
// all through the real frame, menus and wx port.
#include <gtest/gtest.h>
#include <wx/dnd.h>
#include <wx/filedlg.h>
#include <wx/aui/auibar.h>
#include <wx/menu.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "converter/tests/DesignEncoder.h"
#include "editor/app/EditorStartup.h"
#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/document/CMainDoc.h"
#include "editor/shell/CommandStateTable.h"
#include "editor/shell/EditorProcessFlags.h"
#include "engine/tests/support/ScopedEnvironment.h"
#include "editor/workers/FileChoosers.h"
#include "editor/workers/ModeWorkers.h"
#include "editor/wx/controls/CSplashWnd.h"
#include "editor/wx/frame/CMainFrame.h"
#include "editor/wx/frame/WxCommandIds.h"
#include "editor/wx/tests/support/DialogTestHelpers.h"
#include "editor/wx/tests/support/EndToEnd.h"
#include "editor/wx/tests/support/WxTestHelpers.h"
#include "editor/wx/view/CMainView.h"
#include "engine/tests/support/ProgramFolder.h"
#include "model/document/TrackDocument.h"
#include "model/track/BezrVertex.h"
// Last: it makes the GL names calls through the engine's table, which wx's GL header declares.
#include "editor/scene/VXScene.h"

namespace {

using editor_e2e::EditorSession;

// Answers null when the menu bar has no item with this id, submenus included. Most tests here use
// the result unchecked, so they need the item to exist.
wxMenuItem* menuItem(int32_t id) { return CMainFrame::get()->GetMenuBar()->FindItem(wxIdOf(id)); }

// Called after the session is made and before start(), so that the editor starts with the stored
// value.
void storeWarnings(bool on) { editor_run::storeEditorOption("warnings", on); }

// Worked out from the options as they are at the moment of the call, so it has to be asked after
// the command that changes the mode, not before.
int expectedToolCursor() {
    const EditorOptions& o = editorOptions();
    return toolCursorKind(o.editMode, o.SupportKind, o.BeamKind, o.SceneryKind, o.SectionType);
}

// What GTK hands the canvas for the user's mouse, sent to it directly.
void sendMouse(wxWindow& canvas, wxEventType type, const wxPoint& at, bool leftHeld = false, bool rightHeld = false) {
    // The event type alone does not say which buttons are held, and a motion with a button down is
    // what makes a drag, so the button state is set separately. The short pump lets the work that
    // the event queued run before the caller looks at the result.
    wxMouseEvent event(type);
    event.SetEventObject(&canvas);
    event.SetId(canvas.GetId());
    event.SetPosition(at);
    event.SetLeftDown(leftHeld);
    event.SetRightDown(rightHeld);
    canvas.GetEventHandler()->ProcessEvent(event);
    pumpEvents(std::chrono::milliseconds(10));
}

// The pointer moves to the place before it presses, as a real one would, and the release carries
// no held button.
void clickAt(wxWindow& canvas, const wxPoint& at) {
    sendMouse(canvas, wxEVT_MOTION, at);
    sendMouse(canvas, wxEVT_LEFT_DOWN, at, true);
    sendMouse(canvas, wxEVT_LEFT_UP, at);
}

// Tells the frame that a menu opened or closed without popping one up, which would wait for the
// user.
void sendMenuEvent(wxEventType type, wxMenu* menu) {
    wxMenuEvent event(type, 0, menu);
    event.SetEventObject(CMainFrame::get());
    CMainFrame::get()->GetEventHandler()->ProcessEvent(event);
}

// A folder as the file system resolves it (the test's program folder holds links).
std::string sameFolder(const std::string& folder) {
    // weakly_canonical also accepts a path whose last parts do not exist, and the error code keeps
    // it from throwing in the middle of a dialog hook.
    std::error_code ignored;
    return std::filesystem::weakly_canonical(folder, ignored).string();
}

void dropFile(const std::string& path) {
    auto* files = new wxString[1]{wxString::FromUTF8(path)};  // the event deletes them
    wxDropFilesEvent drop(wxEVT_DROP_FILES, 1, files);
    drop.SetEventObject(CMainFrame::get());
    CMainFrame::get()->GetEventHandler()->ProcessEvent(drop);
    pumpEvents(std::chrono::milliseconds(20));
}

// The refresh never sets these commands' enabling; a check mark or radio it sets must leave
// their menu items usable.
constexpr int32_t kNeverGreyed[] = {
    kCmdHighDetail, kCmdMediumDetail, kCmdLowDetail, kCmdVeryLowDetail,
    kCmdTree1, kCmdTree2, kCmdTree3, kCmdTree4, kCmdTree5, kCmdTree6, kCmdTree7, kCmdTree8, kCmdTree9, kCmdTree10,
    kCmdSegmentTrack, kCmdSegmentStation, kCmdSegmentTransport, kCmdSegmentLift, kCmdSegmentBrake,
    kCmdShowWarnings, kCmdSnap,
    kCmdViewTop, kCmdViewFront, kCmdViewBack, kCmdViewLeft, kCmdViewRight, kCmdView3D,
};

TEST(MainFrameMenus, ItemsWhoseEnablingIsNeverSetStayEnabledAndShowWarningsToggles) {
    EditorSession session("menus_enabled");
    storeWarnings(true);
    ASSERT_TRUE(session.start());
    // Runs the refresh first, since it is what could grey the items by mistake.
    updateUI();
    int found = 0;
    for (const int32_t id : kNeverGreyed) {
        if (wxMenuItem* item = menuItem(id)) {
            ++found;
            EXPECT_TRUE(item->IsEnabled()) << id;
        }
    }
    // The list holds 27 commands, so at most one may be missing from the menu bar. Without this
    // count, a menu bar with none of them would pass, because the loop skips missing items.
    EXPECT_GE(found, 26);
    EXPECT_TRUE(menuItem(kCmdShowWarnings)->IsChecked());
    // No updateUI() stands between the command and the checks: the check mark has to follow the
    // option by the time the command returns. The second toggle shows that the way back works as
    // well.
    session.sendCommand(kCmdShowWarnings);
    EXPECT_FALSE(editorOptions().warnings);
    EXPECT_FALSE(menuItem(kCmdShowWarnings)->IsChecked());
    EXPECT_TRUE(menuItem(kCmdShowWarnings)->IsEnabled());
    session.sendCommand(kCmdShowWarnings);
    EXPECT_TRUE(editorOptions().warnings);
    EXPECT_EQ(session.exit(), 0);
}

TEST(MainFrameMenus, TheContextMenuShowsTheMenuBarsUndoAndRedoTexts) {
    EditorSession session("context_texts");
    storeWarnings(false);
    ASSERT_TRUE(session.start());
    session.port().openAnswers.push_back(session.file("tracks/Tarvelon Demo.vxtrack"));
    session.sendCommand(kCmdLoad);
    session.sendCommand(kCmdSelectAll);
    session.sendCommand(kCmdDelete);
    session.sendCommand(kCmdUndo);  // the delete undone: both texts name it
    ASSERT_TRUE(getScene()->canRedo());
    // The caller owns the popup, which belongs to no window here.
    std::unique_ptr<wxMenu> popup(session.frame().makeContextMenu());
    for (const int32_t id : {kCmdUndo, kCmdRedo}) {
        wxMenuItem* shown = popup->FindItem(wxIdOf(id));
        ASSERT_NE(shown, nullptr) << id;
        EXPECT_EQ(shown->GetItemLabel(), menuItem(id)->GetItemLabel()) << id;
    }
    // GetItemLabelText() drops the mnemonic and the shortcut, so a plain "Redo" would mean that
    // the name of the step is missing. The comparison above cannot tell, as both menus could lack
    // it.
    EXPECT_NE(popup->FindItem(wxIdOf(kCmdRedo))->GetItemLabelText(), "Redo");
    // The delete and its undo may leave the track marked as modified, and the exit would then ask
    // about saving.
    getMainDoc()->SetModifiedFlag(false);
    EXPECT_EQ(session.exit(), 0);
}

TEST(MainFrameMenus, TheModalFlagStaysWhileAParentMenuIsStillOpen) {
    EditorSession session("menu_nesting");
    ASSERT_TRUE(session.start());
    // The Supports menu and its generator submenu are reached through an item that each one holds.
    // They must be two different menus, or the events below would not be nested.
    wxMenu* supports = menuItem(kCmdClearAutoSupports)->GetMenu();
    wxMenu* generators = menuItem(kCmdFirstAutoSupportGenerator) != nullptr
                             ? menuItem(kCmdFirstAutoSupportGenerator)->GetMenu()
                             : nullptr;
    ASSERT_NE(generators, nullptr);
    ASSERT_NE(generators, supports);
    // The events come as for a user who opens a submenu and leaves it again: outer open, inner
    // open, inner closed, outer closed. A flag that was simply cleared at the first close would
    // fail at the third step.
    sendMenuEvent(wxEVT_MENU_OPEN, supports);
    sendMenuEvent(wxEVT_MENU_OPEN, generators);
    EXPECT_TRUE(isModalActive());
    sendMenuEvent(wxEVT_MENU_CLOSE, generators);
    EXPECT_TRUE(isModalActive()) << "the Supports menu is still open";
    sendMenuEvent(wxEVT_MENU_CLOSE, supports);
    EXPECT_FALSE(isModalActive());
    EXPECT_EQ(session.exit(), 0);
}

// Connect closes the circuit and leaves the add-vertex mode; the menus show select/modify at once.
TEST(MainFrameMenus, ConnectShowsTheModeItLeavesTheTrackIn) {
    EditorSession session("connect_refresh");
    ASSERT_TRUE(session.start());
    // A press while the splash shows only closes the splash, so the first click would place no
    // vertex.
    ASSERT_TRUE(pumpUntil([] { return CSplashWnd::current() == nullptr; }));
    wxWindow& canvas = *session.frame().getView()->getCanvas();
    session.sendCommand(kCmdAddVertexToEnd);
    for (const wxPoint at : {wxPoint(120, 120), wxPoint(260, 110), wxPoint(300, 240), wxPoint(180, 300),
                             wxPoint(100, 220)}) {
        clickAt(canvas, at);
    }
    // Checked before Connect, so that clicks which placed too little fail here and not as a
    // circuit that would not close.
    ASSERT_GE(getScene()->getDocument()->spline().getSegmentCount(), 3);
    session.sendCommand(kCmdConnect);
    ASSERT_TRUE(getScene()->getDocument()->spline().isClosed());
    EXPECT_EQ(editorOptions().editMode, EditMode::kSelectModify);
    EXPECT_TRUE(isCommandRadio(kCmdSelectModify));
    EXPECT_FALSE(isCommandRadio(kCmdAddVertexToEnd));
    EXPECT_EQ(session.frame().getView()->getToolCursor(), 0);
    getMainDoc()->SetModifiedFlag(false);
    EXPECT_EQ(session.exit(), 0);
}

TEST(MainFrameMenus, TheToolCursorFollowsTheModeTheCanvasEnterAndAPan) {
    EditorSession session("tool_cursor");
    ASSERT_TRUE(session.start());
    ASSERT_TRUE(pumpUntil([] { return CSplashWnd::current() == nullptr; }));
    CMainView& view = *session.frame().getView();
    // Each command changes one or more of the options that the cursor depends on: mode, support,
    // beam, scenery or section. The expected value is worked out again after each of them.
    for (const int32_t id : {kCmdAddSupport, kCmdSingleSupport, kCmdThinTube, kCmdSelectModify, kCmdAddSceneryObject,
                             kCmdTree2, kCmdAddVertexToEnd, kCmdSegmentStation}) {
        session.sendCommand(id);
        EXPECT_EQ(view.getToolCursor(), expectedToolCursor()) << id;
    }
    // The last command must leave a cursor other than 0. The steps below set 0 or the drag cursor
    // and wait for the tool's to return, which would prove little if the tool's were 0 itself.
    ASSERT_NE(expectedToolCursor(), 0);

    // A right-drag pans with the drag cursor, then the tool's comes back.
    wxWindow& canvas = *view.getCanvas();
    sendMouse(canvas, wxEVT_MOTION, wxPoint(200, 200));
    sendMouse(canvas, wxEVT_RIGHT_DOWN, wxPoint(200, 200), false, true);
    sendMouse(canvas, wxEVT_MOTION, wxPoint(230, 215), false, true);
    sendMouse(canvas, wxEVT_MOTION, wxPoint(260, 230), false, true);
    ASSERT_TRUE(getScene()->getSelectionDrag().getPickState().panned) << "no pan: a release would open the context menu";
    // 2 is the cursor shown during the pan, whatever the tool is.
    EXPECT_EQ(view.getToolCursor(), 2);
    sendMouse(canvas, wxEVT_RIGHT_UP, wxPoint(260, 230));
    EXPECT_EQ(view.getToolCursor(), expectedToolCursor());

    // Entering the canvas asks for the tool's cursor.
    view.setToolCursor(0);
    // The cursor was set to 0 just before, so only the enter event can bring the tool's back.
    sendMouse(canvas, wxEVT_ENTER_WINDOW, wxPoint(5, 5));
    EXPECT_EQ(view.getToolCursor(), expectedToolCursor());
    EXPECT_EQ(session.exit(), 0);
}

// The save forgets the history: the menu and the tool bar must not offer a step that is gone.
TEST(MainFrameFiles, AfterASaveTheMenuAndToolBarOfferNoUndoOrRedo) {
    EditorSession session("undo_after_save");
    storeWarnings(false);
    ASSERT_TRUE(session.start());
    // Marks a vertex straight in the model, without a click, so that the roll commands have
    // something to turn.
    getScene()->getDocument()->spline().getVertex(0)->selected = true;
    session.sendCommand(kCmdRollCW10);
    session.sendCommand(kCmdRollCW10);
    session.sendCommand(kCmdUndo);  // a step each way
    wxAuiToolBar* standard = session.frame().getToolBar(kCmdStandardBar);
    ASSERT_NE(standard, nullptr);
    // Both steps must be on offer before the save; otherwise finding them greyed afterwards would
    // say nothing about the save.
    for (const int32_t id : {kCmdUndo, kCmdRedo}) {
        ASSERT_TRUE(menuItem(id)->IsEnabled()) << id;
        ASSERT_TRUE(standard->GetToolEnabled(wxIdOf(id))) << id;
    }
    // The track is new and has no file yet, so Save asks for a name and takes this queued answer.
    session.port().saveAnswers.push_back(session.file("saved.vxtrack"));
    session.sendCommand(kCmdSave);
    ASSERT_TRUE(std::filesystem::exists(session.file("saved.vxtrack")));
    for (const int32_t id : {kCmdUndo, kCmdRedo}) {
        EXPECT_FALSE(menuItem(id)->IsEnabled()) << id << " " << menuItem(id)->GetItemLabelText().utf8_string();
        EXPECT_FALSE(standard->GetToolEnabled(wxIdOf(id))) << id;
    }
    EXPECT_EQ(session.exit(), 0);
}

TEST(MainFrameFiles, ADroppedTrackOpensAndADamagedOneLeavesTheOpenTrack) {
    EditorSession session("dropped_files");
    storeWarnings(false);
    ASSERT_TRUE(session.start());
    const std::string demo = session.file("tracks/Tarvelon Demo.vxtrack");
    dropFile(demo);
    EXPECT_EQ(getMainDoc()->GetPathName(), demo);
    // Kept to compare with after the second drop: the damaged file must change neither the
    // vertices nor the path nor the modified flag.
    const int vertices = getScene()->getDocument()->spline().getVertexCount();
    EXPECT_GT(vertices, 3);
    EXPECT_TRUE(session.port().messageBoxes.empty());

    const std::string damaged = session.file("damaged.vxtrack");
    std::ofstream(damaged, std::ios::binary) << "VXIM but nothing a track holds";
    dropFile(damaged);
    EXPECT_EQ(getMainDoc()->GetPathName(), demo);
    EXPECT_EQ(getScene()->getDocument()->spline().getVertexCount(), vertices);
    EXPECT_FALSE(getMainDoc()->IsModified());
    EXPECT_EQ(session.port().messageBoxes.size(), 1u) << "the failed load says so";
    EXPECT_EQ(session.exit(), 0);
}

// The real port's file dialogs, answered under wxTEST_DIALOG: each starts in its folder.
TEST(MainFrameFiles, TheFileDialogsStartInTheirFolders) {
    EditorSession session("dialog_folders");
    ASSERT_TRUE(session.start());
    // The session's own port answers file choosers from its queues and opens no dialog. This test
    // needs the real dialogs, so it swaps the port for its duration.
    WxUserInterfacePort real;
    real.setMainWindow(&session.frame());
    programContext().setUserInterfacePort(&real);
    const std::string program = session.programFolder();
    const auto expectFolder = [](const std::string& folder) {
        // Cancel ends each command without a file, so the folder check leaves the track as it was.
        // The folder is captured by value because the hook outlives this call.
        return ExpectDialog<wxFileDialog>([folder](wxFileDialog* d) {
            EXPECT_EQ(sameFolder(d->GetDirectory().utf8_string()), sameFolder(folder));
            return int(wxID_CANCEL);
        });
    };
    wxTEST_DIALOG(session.sendCommand(kCmdLoad), expectFolder(program + "/tracks"));
    wxTEST_DIALOG(session.sendCommand(kCmdInsertElement), expectFolder(program + "/elements"));
    wxTEST_DIALOG(session.sendCommand(kCmdSaveElement), expectFolder(program + "/elements"));
    std::string name;
    wxTEST_DIALOG(EXPECT_FALSE(chooseEnvironment(name)), expectFolder(program + "/environments"));

    // The coaster sheet's Browse takes several textures.
    std::string textures;
    bool chosen = false;
    wxTEST_DIALOG(chosen = chooseTrainTextures(textures),
                  ExpectDialog<wxFileDialog>([&](wxFileDialog* d) {
                      EXPECT_EQ(sameFolder(d->GetDirectory().utf8_string()), sameFolder(program + "/cartextures"));
                      EXPECT_TRUE(d->HasFlag(wxFD_MULTIPLE));
                      EXPECT_TRUE(d->HasFlag(wxFD_OPEN));
                      return int(wxID_CANCEL);
                  }));
    EXPECT_FALSE(chosen);
    // The real port is a local of this test, so the session's is put back before the exit, which
    // may still use a port.
    programContext().setUserInterfacePort(&session.port());
    EXPECT_EQ(session.exit(), 0);
}

TEST(MainFrameHelp, HelpFindsTheOpenerOrSaysThatNoneIsThere) {
    EditorSession session("help_opener");
    ASSERT_TRUE(session.start());
    {
        // With PATH on a folder that the test never creates and no BROWSER, the command has no
        // opener to find and must say so.
        ScopedEnvironment path("PATH", session.file("no-programs-here").c_str());
        ScopedEnvironment browser("BROWSER", nullptr);
        session.sendCommand(kCmdHelp);
        ASSERT_EQ(session.port().messageBoxes.size(), 1u);
        EXPECT_EQ(session.port().messageBoxes[0], "Error: No Internet (HTML) Browser found to open the help file");
    }
    // $BROWSER names the opener; it gets the page's address as one argument.
    const std::string opener = session.file("my opener");
    writeArgumentRecorder(opener);
    {
        ScopedEnvironment browser("BROWSER", opener.c_str());
        session.sendCommand(kCmdHelp);
    }
    // The recorder writes down how it was called, and the session's reader for the simulator's
    // arguments reads that back. Two entries mean the program itself and a single address.
    const std::vector<std::string> arguments = session.simulatorArguments();
    ASSERT_EQ(arguments.size(), 2u);
    EXPECT_EQ(arguments[0], opener);
    // rfind with position 0 matches only at the start, so this is a prefix test.
    EXPECT_EQ(arguments[1].rfind("file://", 0), 0u) << arguments[1];
    EXPECT_NE(arguments[1].find("/help/index.html"), std::string::npos) << arguments[1];
    // Still the one message from the first half: the second call found its opener and added none.
    EXPECT_EQ(session.port().messageBoxes.size(), 1u);
    EXPECT_EQ(session.exit(), 0);
}

TEST(MainFrameFiles, ADesignTheConverterDoesNotReadIsNamedAsSuchNotAsDamaged) {
    EditorSession session("design_kind");
    storeWarnings(false);
    ASSERT_TRUE(session.start());
    // The bytes are a well-formed design, the same that imports under a .td4 name; only the ending
    // differs. The message must therefore blame the kind of file and not its checksum, and name
    // the ending that does work.
    const std::string design = session.file("mischief.td6");
    {
        const std::vector<uint8_t> bytes = rct2vx::testing::encodeDesign(rct2vx::testing::closedRectangle());
        std::ofstream(design, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    session.port().openAnswers.push_back(design);
    session.sendCommand(kCmdImportDesign);
    ASSERT_EQ(session.port().messageBoxes.size(), 1u);
    std::string shown = session.port().messageBoxes[0];
    std::replace(shown.begin(), shown.end(), '\n', ' ');  // the box wraps long lines
    EXPECT_EQ(shown.find("checksum"), std::string::npos) << shown;
    EXPECT_NE(shown.find("not one the converter reads"), std::string::npos) << shown;
    EXPECT_NE(shown.find(".td4"), std::string::npos) << shown;
    // The title is still that of the new track, so the refused import did not replace the open
    // document.
    EXPECT_EQ(getMainDoc()->GetTitle(), "newtrack");
    EXPECT_EQ(session.exit(), 0);
}

} // namespace
