#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/testing.h>
#include <wx/toplevel.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "editor/app/EditorStartup.h"
#include "editor/base/EditorOptions.h"
#include "editor/document/CMainDoc.h"
#include "editor/wx/dialogs/CTrackInfoDialog.h"
#include "editor/wx/dialogs/TipOfTheDayDialog.h"
#include "editor/wx/frame/CMyMainFrameWnd.h"
#include "editor/wx/tests/support/AskedBoxesPort.h"
#include "editor/wx/tests/support/EditorRun.h"
#include "editor/wx/tests/support/FirstMapLayout.h"
#include "editor/wx/tests/support/GtkCriticals.h"
#include "editor/wx/tests/support/KeptWindowPicture.h"
#include "editor/wx/tests/support/ShownWindow.h"
#include "editor/wx/tests/support/WxTestHelpers.h"
#include "editor/wx/view/CMainView.h"
#include "engine/import/SurfaceMaterialLWO2.h"
#include "engine/platform/Settings.h"
// The scene and GL headers last: the engine's GL names are macros that wx headers must not meet.
#include "editor/scene/VXScene.h"
#include "editor/views/EditorView.h"
#include "engine/render/RecordingBackend.h"
#include "model/document/TrackDocument.h"
#include "model/scenery/SceneObjectInstance.h"

namespace {

using editor_run::editorApp;
using editor_run::ProgramFolder;
using editor_run::storeShowTip;

bool failToStartEngine(int, char**) { return false; }

// Closes the main window as the window manager's close button does and ends the program.
int closeAndExit() {
    CTarvelonEditor& app = editorApp();
    if (CMyMainFrameWnd* frame = app.getMainFrame()) {
        frame->Close();
    }
    EXPECT_TRUE(pumpUntil([&] { return app.getMainFrame() == nullptr; }));
    return app.ExitInstance();
}

TEST(EditorApplication, StartsPaintsShowsTheTipAndClosesAsTheWindowManagerAsks) {
    ProgramFolder folder("editor_smoke");
    CTarvelonEditor& app = editorApp();
    wxTEST_DIALOG(
        {
            ASSERT_TRUE(app.InitInstance({folder.program()}));
            ASSERT_NE(app.getMainFrame(), nullptr);
            EXPECT_TRUE(pumpUntil([&] {
                return app.getMainFrame()->isTipShown() && app.getMainFrame()->getView()->getFrameCount() > 0;
            }));
        },
        wxExpectDismissableModal<CTipOfTheDayDialog>(wxID_OK).Describe("the tip of the day"));

    CMainView* view = app.getMainFrame()->getView();
    // The window of a test running beside this one on the same display may lie over the view:
    // the frame is read from the server's own picture of the window, made before it is drawn.
    const KeptWindowPicture picture(*view->getCanvas());
    ASSERT_TRUE(picture.kept()) << "the X server keeps no picture of the window (Composite)";
    const int framesBefore = view->getFrameCount();
    view->getCanvas()->Refresh(false);
    EXPECT_TRUE(pumpUntil([&] { return view->getFrameCount() > framesBefore; }));
    const int width = view->getClientWidth();
    const int height = view->getClientHeight();
    // The swapped image reaches the X server on the GL driver's own connection, so on a busy
    // machine the window may show it a moment after the paint returned.
    EXPECT_TRUE(pumpUntil([&] { return picture.countLitPixels() > width * height / 2; }))
        << "the shown frame is black";
    EXPECT_EQ(app.getDocument()->GetTitle(), "newtrack");

    EXPECT_EQ(closeAndExit(), 0);
    const std::string log = folder.readLog();
    // The editor's own extension groups are installed with the renderer (Mesa lists both).
    for (const char* line : {"Tarvelon Editor 1.71 Log-File", "InitApplication\n", "ChoosePixelFormat: ",
                             "wglCreateContext...\n", "wglMakeCurrent...\n", "GL_EXT_framebuffer_object installed\n",
                             "GL_EXT_texture3D installed\n", "OnViewInitGL\n", "OnViewDeinitGL\n",
                             "OnPreExitApplication\n", "ExitApplication\n"}) {
        EXPECT_NE(log.find(line), std::string::npos) << line << " missing from\n" << log;
    }

    // The seven settings went into the empty store with their defaults.
    vx3d::system::Settings* store = openSettingsStore();
    for (const char* name : {"showtip", "warnings", "ShowInfoAfterLoad", "EnableUndo", "AutoScale", "AutoCenter"}) {
        bool value = false;
        EXPECT_TRUE(store->getBool(name, value) && value) << name;
    }
    int units = -1;
    EXPECT_TRUE(store->getInt("Units", units));
    EXPECT_EQ(units, 0);
    vx3d::system::destroySettings(store);
}

// A desktop's window manager places the frame late, and wx lays it out at 2 x 1 pixels and at
// its minimum size meanwhile: nothing in it may be given less room than it asks for (GTK's
// critical warning at every start, the menu bar's titles squeezed).
TEST(EditorApplication, TheFrameComesUpWithoutACriticalWarningOfTheToolkit) {
    ProgramFolder folder("editor_criticals");
    storeShowTip(false);
    CTarvelonEditor& app = editorApp();
    GtkCriticalWatch criticals;
    ASSERT_TRUE(app.InitInstance({folder.program()}));
    EXPECT_TRUE(pumpUntil([&] { return app.getMainFrame()->getView()->getFrameCount() > 0; }));
    EXPECT_TRUE(app.getMainFrame()->GetMenuBar()->IsShown());
    EXPECT_EQ(criticals.text(), "");
    EXPECT_EQ(closeAndExit(), 0);
}

// The frame's first picture on the screen is the whole frame: when the toolkit maps it, the
// menu bar is laid out at the top, and the view lies where it stays once the editor is up (no
// menu bar arriving later to push the bars and the view down).
TEST(EditorApplication, TheFirstMappedFrameHasItsMenuBarAndTheViewWhereItStays) {
    ProgramFolder folder("editor_first_map");
    storeShowTip(false);
    CTarvelonEditor& app = editorApp();
    std::unique_ptr<FirstMapLayout> layout;
    app.setStartupStageHook([&app, &layout](CTarvelonEditor::StartupStage stage) {
        if (stage == CTarvelonEditor::StartupStage::FrameShown) {
            CMyMainFrameWnd* frame = app.getMainFrame();
            layout = std::make_unique<FirstMapLayout>(
                *frame, std::vector<wxWindow*>{frame->GetMenuBar(), frame->getView()->getCanvas()});
        }
    });
    const bool started = app.InitInstance({folder.program()});
    app.setStartupStageHook({});
    ASSERT_TRUE(started);
    EXPECT_TRUE(pumpUntil([&] { return app.getMainFrame()->getView()->getFrameCount() > 0; }));
    ASSERT_NE(layout, nullptr);
    ASSERT_TRUE(layout->mapped());
    const std::vector<FirstMapLayout::Place> first = layout->atFirstMap();
    const std::vector<FirstMapLayout::Place> now = layout->now();
    layout.reset();
    EXPECT_TRUE(first[0].shown) << "no menu bar in the first picture";
    EXPECT_EQ(first[0].top, now[0].top);
    EXPECT_EQ(first[0].height, now[0].height);
    EXPECT_TRUE(now[0].shown);
    EXPECT_EQ(first[1].top, now[1].top) << "the view moved down after the first picture";
    EXPECT_EQ(closeAndExit(), 0);
}

TEST(EditorApplication, TheDemoTrackLoadsWithWarningsOnAndItsKioskIsBoundAndDrawn) {
    ProgramFolder folder("editor_demo_kiosk");
    storeShowTip(false);
    editor_run::storeEditorOption("ShowInfoAfterLoad", false);
    editor_run::storeEditorOption("warnings", true);
    const std::string track = folder.file("tracks/Tarvelon Demo.vxtrack");
    CTarvelonEditor& app = editorApp();
    testing::internal::CaptureStderr();
    const bool started = app.InitInstance({folder.program(), track});
    const std::string boxes = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started);
    EXPECT_TRUE(editorOptions().warnings);
    EXPECT_EQ(boxes.find("scene objects that cannot be found"), std::string::npos) << boxes;
    EXPECT_TRUE(vx3d::useTextureLayerRotation()) << "the editor's LightWave texture rule";

    VXScene& scene = *getScene();
    const TrackDocument& document = *scene.getDocument();
    ASSERT_GT(document.scenery().getSceneObjectInstanceCount(), 0);
    for (int i = 0; i < document.scenery().getSceneObjectInstanceCount(); ++i) {
        EXPECT_FALSE(document.scenery().getSceneObjectInstance(i)->missing) << i;
        EXPECT_NE(document.scenery().getSceneObjectInstance(i)->object, nullptr) << i;
    }
    // The top view at half a pixel a metre shows the whole world: each kiosk's outline is drawn
    // in the instances' blue.
    scene.setCurrentView(scene.getView(VXScene::kTopView));
    EditorView& view = *scene.getCurrentView();
    view.scale = 0.5f;
    {
        vx3d::gl::RecordingBackend recording;
        view.setupProjection(400, 300, -40, 10, false, 0, 0, 0, 0);
        recording.clear();
        scene.drawScene(false, 400, 300);
        int outlines = 0;
        for (const auto& call : recording.callsNamed("glColor3ub")) {
            outlines += call.integer(0) == 0 && call.integer(1) == 0 && call.integer(2) == 255 ? 1 : 0;
        }
        EXPECT_EQ(outlines, document.scenery().getSceneObjectInstanceCount());
    }
    EXPECT_EQ(closeAndExit(), 0);
    EXPECT_EQ(folder.readLog().find("no reader for model file"), std::string::npos) << folder.readLog();
}

// TERM, INT and HUP (a closed terminal) each close the editor as File > Exit does: a user may be
// there, so the question about the modified track is asked while the window shows, and the
// editor ends whatever the answer (here the headless Cancel), the track not written. When the
// session took the window first, nobody is asked.
TEST(EditorApplication, ATerminationSignalClosesAsExitDoesAndAsksOnlyWhileTheWindowShows) {
    struct SignalCase {
        int signal;
        bool windowShown;
    };
    const SignalCase cases[] = {{SIGTERM, true}, {SIGINT, true}, {SIGHUP, true}, {SIGTERM, false}};
    for (const SignalCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.signal) + (c.windowShown ? " shown" : " hidden"));
        ProgramFolder folder("editor_signal");
        storeShowTip(false);
        CTarvelonEditor& app = editorApp();
        std::vector<std::string> asked;
        app.setPortForNextStart(std::make_unique<AskedBoxesPort>(asked, AskedBoxesPort::Boxes::AnsweredWithoutWindow));
        ASSERT_TRUE(app.InitInstance({folder.program()}));
        app.getDocument()->SetModifiedFlag(true);
        if (!c.windowShown) {
            ASSERT_TRUE(hideForGood(*app.getMainFrame()));
        }
        ASSERT_EQ(std::raise(c.signal), 0);
        EXPECT_TRUE(pumpUntil([&] { return app.getMainFrame() == nullptr; }))
            << "the editor still runs after the question's answer";
        ASSERT_EQ(asked.size(), c.windowShown ? 1u : 0u);
        if (c.windowShown) {
            EXPECT_NE(asked.back().find("Save changes to newtrack?"), std::string::npos) << asked.back();
        }
        EXPECT_EQ(app.ExitInstance(), 0);
        EXPECT_FALSE(std::filesystem::exists(folder.file("newtrack.vxtrack")));
        EXPECT_NE(folder.readLog().find("Termination signal\n"), std::string::npos);
    }
}

// The window manager's close button works as soon as the frame is mapped, while start-up still
// runs (the track to open is not yet read): the editor starts all the same, then closes as
// File > Exit.
TEST(EditorApplication, ACloseWhileStartingUpClosesOnceTheStartIsDone) {
    ProgramFolder folder("editor_close_starting");
    storeShowTip(false);
    CTarvelonEditor& app = editorApp();
    bool closedWhileStarting = false;
    app.setStartupStageHook([&app, &closedWhileStarting](CTarvelonEditor::StartupStage stage) {
        if (stage == CTarvelonEditor::StartupStage::FrameOnScreen) {
            closedWhileStarting = true;
            app.getMainFrame()->Close();
            EXPECT_FALSE(app.IsScheduledForDestruction(app.getMainFrame())) << "closed before start-up was done";
        }
    });
    const bool started = app.InitInstance({folder.program()});
    app.setStartupStageHook(nullptr);
    ASSERT_TRUE(started);
    EXPECT_TRUE(closedWhileStarting);
    EXPECT_TRUE(pumpUntil([&] { return app.getMainFrame() == nullptr; }));
    EXPECT_EQ(app.ExitInstance(), 0);
    EXPECT_NE(folder.readLog().find("ExitApplication\n"), std::string::npos) << folder.readLog();
}

TEST(EditorApplication, AFailingStartEndsBeforeAnyWindow) {
    ProgramFolder folder("editor_nostart");
    setEngineStarter(&failToStartEngine);
    EXPECT_FALSE(editorApp().InitInstance({folder.program()}));
    EXPECT_EQ(editorApp().getMainFrame(), nullptr);
    EXPECT_TRUE(wxTopLevelWindows.empty());
    EXPECT_EQ(editorApp().ExitInstance(), 0);
}

TEST(EditorApplication, OpensTheTrackNamedOnTheCommandLine) {
    ProgramFolder folder("editor_open");
    storeShowTip(false);
    const std::string track = folder.file("tracks/Tarvelon Demo.vxtrack");
    CTarvelonEditor& app = editorApp();
    bool started = false;
    // The demo track has a description: with show-info-after-load its track info comes up.
    wxTEST_DIALOG(started = app.InitInstance({folder.program(), "-forcesw", track}),
                  wxExpectDismissableModal<CTrackInfoDialog>(wxID_CANCEL));
    ASSERT_TRUE(started);
    EXPECT_EQ(app.getDocument()->GetPathName(), track);
    EXPECT_EQ(app.getDocument()->GetTitle(), "Tarvelon Demo.vxtrack");
    EXPECT_EQ(app.getMainFrame()->GetTitle(), "Tarvelon Demo.vxtrack - Tarvelon Editor");
    EXPECT_STREQ(std::getenv("LIBGL_ALWAYS_SOFTWARE"), "1");
    EXPECT_TRUE(pumpUntil([&] { return app.getMainFrame()->getView()->getFrameCount() > 0; }));
    EXPECT_EQ(closeAndExit(), 0);
    EXPECT_NE(folder.readLog().find("findSoftwarePixelFormat: "), std::string::npos);
}

TEST(EditorApplication, ADamagedTrackIsReportedAndTheEditorGoesOnWithANewOne) {
    ProgramFolder folder("editor_damaged");
    storeShowTip(false);
    const std::string track = folder.file("damaged.vxtrack");
    std::ofstream(track, std::ios::binary) << "not a track at all";
    CTarvelonEditor& app = editorApp();
    testing::internal::CaptureStderr();
    const bool started = app.InitInstance({folder.program(), track});
    const std::string boxes = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(started);
    EXPECT_NE(boxes.find("Could not load track"), std::string::npos) << boxes;
    EXPECT_EQ(app.getDocument()->GetPathName(), "");
    EXPECT_EQ(app.getDocument()->GetTitle(), "newtrack");
    EXPECT_TRUE(app.getMainFrame()->IsShown());
    EXPECT_EQ(closeAndExit(), 0);
}

} // namespace
