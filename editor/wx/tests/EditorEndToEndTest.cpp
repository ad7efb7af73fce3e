#include <gtest/gtest.h>
#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/radiobut.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <vector>

#include "converter/tests/DesignEncoder.h"
#include "editor/app/EditorStartup.h"
#include "editor/base/EditorOptions.h"
#include "editor/document/CMainDoc.h"
#include "editor/plugins/RCTPlugIn.h"
#include "editor/shell/EditorProcessFlags.h"
#include "editor/shell/WindowPlacement.h"
#include "editor/views/EditorView.h"
#include "editor/wx/controls/CSplashWnd.h"
#include "editor/wx/frame/CMainFrame.h"
#include "editor/wx/frame/WxCommandIds.h"
#include "editor/wx/tests/support/DialogTestHelpers.h"
#include "editor/wx/tests/support/DrawnFrame.h"
#include "editor/wx/tests/support/EndToEnd.h"
#include "editor/wx/tests/support/WxTestHelpers.h"
#include "editor/wx/view/CMainView.h"
#include "engine/platform/Settings.h"
#include "model/document/TrackDocument.h"
#include "model/services/GlobalServices.h"
#include "model/tests/TrackFileBytes.h"
#include "model/track/BezrVertex.h"
#include "plugins/woodsupports/wx/tests/support/ModalAnswers.h"
// Last: it makes the GL names calls through the engine's table, which wx's GL header declares.
#include "editor/scene/VXScene.h"

namespace {

using editor_e2e::EditorSession;

std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TrackDocument& document() { return *getScene()->getDocument(); }

void storeWarnings(bool on) {
    vx3d::system::Settings* store = openSettingsStore();
    store->setBool("warnings", on);
    store->flush();
    vx3d::system::destroySettings(store);
}

// The window pixel where the editing view shows a point.
wxPoint pixelOf(CMainView& view, const vx3d::Vector3& point) {
    int pixel[2] = {0, 0};
    getScene()->getCurrentView()->worldToScreen(pixel, point, view.getClientWidth(), view.getClientHeight());
    return {pixel[0], pixel[1]};
}

bool inside(CMainView& view, const wxPoint& pixel, int margin) {
    return pixel.x >= margin && pixel.y >= margin && pixel.x < view.getClientWidth() - margin &&
           pixel.y < view.getClientHeight() - margin;
}

// The track as the model reads the converter's output for the design.
Bytes convertedImage(const std::string& design) {
    const RCTPlugIn& converter = *getScene()->getPlugInRegistry().getRCTPlugIn();
    const int32_t size = converter.convert(design.c_str());
    EXPECT_GT(size, 0);
    std::vector<unsigned char> buffer(static_cast<size_t>(std::max(size, 0)));
    converter.copyTrack(buffer.data());
    converter.reset();
    TrackDocument loaded;
    auto file = memoryFileWith(Bytes(buffer.begin(), buffer.end()));
    EXPECT_EQ(loaded.load(*file), 0);
    return trackImageOf(loaded);
}

// Loads the demo through the File menu; the vertices of the top view that lie well inside the
// canvas, in track order.
std::vector<int> loadDemo(EditorSession& session, CMainView& view) {
    const std::string demo = session.file("tracks/Tarvelon Demo.vxtrack");
    session.port().openAnswers.push_back(demo);
    session.sendCommand(kCmdLoad);
    EXPECT_EQ(getMainDoc()->GetPathName(), demo);
    const int frames = view.getFrameCount();
    view.getCanvas()->Refresh(false);
    EXPECT_TRUE(pumpUntil([&] { return view.getFrameCount() > frames; }));
    pumpEvents();
    std::vector<int> shown;
    for (int i = 0; i < document().spline().getVertexCount(); ++i) {
        if (inside(view, pixelOf(view, document().spline().getVertex(i)->getPosition()), 20)) {
            shown.push_back(i);
        }
    }
    return shown;
}

// What GTK hands the canvas for the user's mouse, at a pixel of the canvas, sent to it directly
// (the X server's synthetic clicks land wherever the pointer and the windows are).
void sendMouse(wxWindow& canvas, wxEventType type, const wxPoint& at, bool leftHeld) {
    wxMouseEvent event(type);
    event.SetEventObject(&canvas);
    event.SetId(canvas.GetId());
    event.SetPosition(at);
    event.SetLeftDown(leftHeld);
    canvas.GetEventHandler()->ProcessEvent(event);
    pumpEvents(std::chrono::milliseconds(10));
}

// Presses on the vertex's pixel, drags by (30, 20) pixels in five steps and lets go.
void dragVertex(CMainView& view, int index) {
    wxWindow& canvas = *view.getCanvas();
    const wxPoint from = pixelOf(view, document().spline().getVertex(index)->getPosition());
    sendMouse(canvas, wxEVT_MOTION, from, false);
    sendMouse(canvas, wxEVT_LEFT_DOWN, from, true);
    for (int step = 1; step <= 5; ++step) {
        sendMouse(canvas, wxEVT_MOTION, from + wxPoint(6 * step, 4 * step), true);
    }
    sendMouse(canvas, wxEVT_LEFT_UP, from + wxPoint(30, 20), false);
}

// With the wooden-support plug-in installed, each step of the drag also rebuilds its preview
// when the user turned the preview on: the drag must stay one undo step all the same.
TEST(EditorEndToEnd, ADraggedVertexMovesAndUndoPutsItBackExactly) {
    woodsupports::testing::ModalAnswers answers;  // the plug-in's own sheet
    EditorSession session("editor_e2e_drag");
    storeWarnings(false);
    ASSERT_TRUE(session.start());
    CMainDoc& doc = *getMainDoc();
    CMainView& view = *session.frame().getView();
    const std::vector<int> shown = loadDemo(session, view);
    ASSERT_GE(shown.size(), 3u);
    // A press while the start-up splash shows only closes the splash, as it should; on a loaded
    // machine the splash's two seconds outlast the start and the load, so the drag waits.
    ASSERT_TRUE(pumpUntil([] { return CSplashWnd::current() == nullptr; }));

    for (const bool preview : {false, true}) {
        if (preview) {
            ASSERT_NE(getScene()->getPlugInRegistry().getCurrentAutoSupportPlugIn(), nullptr) << "the plug-in was not installed";
            answers.expect([](wxDialog& sheet) {
                woodsupports::testing::controlOn<wxRadioButton>(sheet, 0, 1002).SetValue(true);
                return int(wxID_OK);
            });
            session.sendCommand(kCmdAutoSupports);
            ASSERT_FALSE(document().supports().getAutoSupports().getBeams().empty()) << "no preview";
        }
        const int dragged = shown[preview ? 2 : 1];
        const vx3d::Vector3 before = document().spline().getVertex(dragged)->getPosition();
        const bool undoBefore = getScene()->canUndo();
        dragVertex(view, dragged);
        const vx3d::Vector3 moved = document().spline().getVertex(dragged)->getPosition();
        EXPECT_TRUE(moved.x != before.x || moved.z != before.z) << "the vertex did not move; preview " << preview;
        EXPECT_TRUE(doc.IsModified());
        ASSERT_TRUE(getScene()->canUndo()) << "preview " << preview;
        EXPECT_EQ(getScene()->getUndoCaption(), std::string(getLocalizedText("edit.cmd.modify.caption")));

        // Undo puts it back exactly, in one step.
        session.sendCommand(kCmdUndo);
        const vx3d::Vector3 undone = document().spline().getVertex(dragged)->getPosition();
        EXPECT_EQ(std::memcmp(&undone, &before, sizeof before), 0) << "preview " << preview;
        EXPECT_EQ(getScene()->canUndo(), undoBefore) << "preview " << preview;
    }
    EXPECT_TRUE(session.port().messageBoxes.empty()) << session.port().messageBoxes.front();
    doc.SetModifiedFlag(false);  // the test's edits: Exit asks nothing
    EXPECT_EQ(session.exit(), 0);
}

TEST(EditorEndToEnd, LoadSaveImportStartTheSimulatorAndExit) {
    EditorSession session("editor_e2e");
    storeWarnings(false);
    ASSERT_TRUE(session.start());
    CMainDoc& doc = *getMainDoc();
    CMainView& view = *session.frame().getView();

    // Load the demo.
    const std::string demo = session.file("tracks/Tarvelon Demo.vxtrack");
    const std::string demoBytes = contents(demo);
    const std::vector<int> shown = loadDemo(session, view);
    ASSERT_GE(shown.size(), 3u) << "the top view shows fewer than three vertices";

    // The canvas shows the track: not blank, and three vertices' places differ from the clear
    // colour.
    const std::vector<uint8_t> shot = drawnFrame(view);
    ASSERT_EQ(shot.size(), size_t(view.getClientWidth()) * size_t(view.getClientHeight()) * 3);
    EXPECT_NE(std::count(shot.begin(), shot.end(), uint8_t{0}), std::ptrdiff_t(shot.size())) << "a blank frame";
    for (size_t k = 0; k < 3; ++k) {
        const wxPoint pixel = pixelOf(view, document().spline().getVertex(shown[k])->getPosition());
        const uint8_t* rgb = shot.data() + 3 * (size_t(pixel.y) * size_t(view.getClientWidth()) + size_t(pixel.x));
        EXPECT_TRUE(rgb[0] != 0 || rgb[1] != 0 || rgb[2] != 0) << "vertex " << shown[k] << " at " << pixel.x << ","
                                                              << pixel.y;
    }

    // Save As.
    const std::string mine = session.file("My Demo.vxtrack");
    session.port().saveAnswers.push_back(mine);
    session.sendCommand(kCmdSaveAs);
    ASSERT_EQ(doc.GetPathName(), mine);
    EXPECT_EQ(contents(demo), demoBytes) << "the demo changed";
    {
        TrackDocument readBack;
        const std::string saved = contents(mine);
        auto savedFile = memoryFileWith(Bytes(saved.begin(), saved.end()));
        ASSERT_EQ(readBack.load(*savedFile), 0);
        EXPECT_EQ(trackImageOf(readBack), trackImageOf(document()));
    }
    EXPECT_EQ(doc.recentFiles().read().front(), vx3d::system::recentFileEntryOf(mine));
    EXPECT_FALSE(getScene()->canUndo());
    EXPECT_FALSE(doc.IsModified());

    // Import a design through the converter.
    const std::string design = session.file("Rectangle.td4");
    {
        const std::vector<uint8_t> bytes = rct2vx::testing::encodeDesign(rct2vx::testing::closedRectangle());
        std::ofstream(design, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    ASSERT_NE(getScene()->getPlugInRegistry().getRCTPlugIn(), nullptr) << "the converter was not installed";
    const Bytes expected = convertedImage(design);
    session.port().openAnswers.push_back(design);
    session.sendCommand(kCmdImportDesign);
    const std::string imported = session.file("Rectangle.vxtrack");
    EXPECT_EQ(doc.GetPathName(), imported);
    EXPECT_EQ(trackImageOf(document()), expected);

    // F5 saves the new track and starts the simulator on it.
    session.port().saveAnswers.push_back(imported);
    session.sendCommand(kCmdStartSimulator);
    EXPECT_TRUE(std::filesystem::exists(imported));
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(session.simulatorArguments(),
              (std::vector<std::string>{session.programFolder() + "/TarvelonSimulator", "-s", imported}));

    // Exit stores the placement and the bar layout.
    EXPECT_TRUE(session.port().messageBoxes.empty()) << session.port().messageBoxes.front();
    EXPECT_EQ(session.exit(), 0);
    const std::optional<WindowRect> placement = loadWindowPlacement();
    ASSERT_TRUE(placement);
    EXPECT_GE(placement->width(), kMinFrameWidth);
    EXPECT_TRUE(isUsableBarLayout(loadBarLayout(), CMainFrame::paneNames())) << loadBarLayout();
}

// Presses a dialog's OK button as the user does (its handler decides), answering what it set.
int pressOk(wxDialog* dialog) {
    wxWindow* ok = dialog->FindWindow(wxID_OK);
    EXPECT_NE(ok, nullptr) << dialog->GetTitle();
    if (ok == nullptr) {
        return wxID_CANCEL;
    }
    dialog->SetReturnCode(0);
    wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
    click.SetEventObject(ok);
    ok->GetEventHandler()->ProcessEvent(click);
    EXPECT_EQ(dialog->GetReturnCode(), wxID_OK) << dialog->GetTitle() << " refused its own values";
    return dialog->GetReturnCode();
}

// A designer's session with warnings on, through the real frame, menus, tool bar and context
// menu: the demo, a scene object placed, the settings dialogs confirmed, a mode from the tool
// bar, Undo and Redo from the context menu, then save, reopen and compare.
TEST(EditorEndToEnd, ADesignersSessionSavesWhatItShows) {
    EditorSession session("editor_e2e_designer");
    storeWarnings(true);
    ASSERT_TRUE(session.start());
    CMainDoc& doc = *getMainDoc();
    CMainView& view = *session.frame().getView();
    const std::vector<int> shown = loadDemo(session, view);
    ASSERT_GE(shown.size(), 2u);
    ASSERT_TRUE(pumpUntil([] { return CSplashWnd::current() == nullptr; }));

    // A scene object, placed between two vertices of the track.
    session.port().openAnswers.push_back(session.file("objects/kiosk.3ds"));
    session.sendCommand(kCmdChooseSceneObject);
    ASSERT_EQ(editorOptions().SceneryKind, 0) << "the scene object was not taken";
    const int instances = document().scenery().getSceneObjectInstanceCount();
    const wxPoint a = pixelOf(view, document().spline().getVertex(shown[0])->getPosition());
    const wxPoint b = pixelOf(view, document().spline().getVertex(shown[1])->getPosition());
    const wxPoint between((a.x + b.x) / 2 + 15, (a.y + b.y) / 2 + 15);
    wxWindow& canvas = *view.getCanvas();
    sendMouse(canvas, wxEVT_MOTION, between, false);
    sendMouse(canvas, wxEVT_LEFT_DOWN, between, true);
    sendMouse(canvas, wxEVT_LEFT_UP, between, false);
    ASSERT_EQ(document().scenery().getSceneObjectInstanceCount(), instances + 1);

    // The settings dialogs of the Coaster, Scenery and Options menus, each closed with OK.
    for (const int32_t id :
         {kCmdCoasterSettings, kCmdStatistics, kCmdTrackInfo, kCmdTerrainSettings, kCmdPreferences}) {
        wxTEST_DIALOG(session.sendCommand(id), ExpectDialog<wxDialog>([](wxDialog* d) { return pressOk(d); }));
    }

    // A mode from the tool bar: the view shows the tool.
    wxAuiToolBar* editBar = session.frame().getToolBar(kCmdEditBar);
    ASSERT_NE(editBar, nullptr);
    wxCommandEvent tool(wxEVT_TOOL, wxIdOf(kCmdAddSupport));
    tool.SetEventObject(editBar);
    editBar->ProcessWindowEvent(tool);
    EXPECT_EQ(editorOptions().editMode, EditMode::kAddSupport);
    EXPECT_NE(view.getToolCursor(), 0);

    // Undo and Redo from the context menu take back and bring back the placed object.
    const auto chooseFromContextMenu = [&](int32_t id) {
        std::unique_ptr<wxMenu> popup(session.frame().makeContextMenu());
        wxMenuItem* item = popup->FindItem(wxIdOf(id));
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->GetItemLabel(), session.frame().GetMenuBar()->FindItem(wxIdOf(id))->GetItemLabel());
        wxCommandEvent chosen(wxEVT_MENU, item->GetId());
        chosen.SetEventObject(popup.get());
        canvas.ProcessWindowEvent(chosen);
        handleReadyEvents();
    };
    while (getScene()->getUndoCaption() != getLocalizedText("edit.cmd.addsceneobject.caption") &&
           getScene()->canUndo()) {
        chooseFromContextMenu(kCmdUndo);  // the dialogs' steps first
    }
    chooseFromContextMenu(kCmdUndo);
    EXPECT_EQ(document().scenery().getSceneObjectInstanceCount(), instances);
    chooseFromContextMenu(kCmdRedo);
    EXPECT_EQ(document().scenery().getSceneObjectInstanceCount(), instances + 1);

    // Save, reopen, compare.
    const Bytes edited = trackImageOf(document());
    const std::string mine = session.file("Designer.vxtrack");
    session.port().saveAnswers.push_back(mine);
    session.sendCommand(kCmdSaveAs);
    ASSERT_EQ(doc.GetPathName(), mine);
    session.port().openAnswers.push_back(mine);
    session.sendCommand(kCmdLoad);
    EXPECT_EQ(document().scenery().getSceneObjectInstanceCount(), instances + 1);
    EXPECT_EQ(trackImageOf(document()), edited);
    EXPECT_TRUE(session.port().messageBoxes.empty()) << session.port().messageBoxes.front();
    EXPECT_EQ(session.exit(), 0);
}

} // namespace


