#include <gtest/gtest.h>
#include <wx/testing.h>
#include <wx/toplevel.h>

#include <fstream>
#include <string>

#include "editor/document/CMainDoc.h"
#include "editor/shell/EditorStartup.h"
#include "editor/wx/dialogs/CTrackInfoDialog.h"
#include "editor/wx/dialogs/TipOfTheDayDialog.h"
#include "editor/wx/frame/CMyMainFrameWnd.h"
#include "editor/wx/tests/support/EditorRun.h"
#include "editor/wx/tests/support/ScreenPixels.h"
#include "editor/wx/tests/support/WxTestHelpers.h"
#include "editor/wx/view/CMainView.h"
#include "engine/platform/Settings.h"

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
    const int framesBefore = view->getFrameCount();
    view->getCanvas()->Refresh(false);
    EXPECT_TRUE(pumpUntil([&] { return view->getFrameCount() > framesBefore; }));
    const int width = view->getClientWidth();
    const int height = view->getClientHeight();
    EXPECT_GT(countLitScreenPixels(view->getCanvas()), width * height / 2) << "the shown frame is black";
    EXPECT_EQ(app.getDocument()->GetTitle(), "newtrack");

    EXPECT_EQ(closeAndExit(), 0);
    const std::string log = folder.readLog();
    for (const char* line : {"Tarvelon Editor 1.71 Log-File", "InitApplication\n", "ChoosePixelFormat: ",
                             "wglCreateContext...\n", "wglMakeCurrent...\n", "OnViewInitGL\n", "OnViewDeinitGL\n",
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
