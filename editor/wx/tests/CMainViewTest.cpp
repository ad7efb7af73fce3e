#include <gtest/gtest.h>
#include <wx/event.h>

#include <string>
#include <vector>

#include "editor/app/EditorStartup.h"
#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/shell/EditorProcessFlags.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/wx/controls/CSplashWnd.h"
#include "editor/wx/frame/CMyMainFrameWnd.h"
#include "editor/wx/tests/support/EditorRun.h"
#include "editor/wx/tests/support/WxTestHelpers.h"
#include "editor/wx/view/CMainView.h"
// Last: it makes the GL names calls through the engine's table, which wx's GL header declares.
#include "editor/scene/VXScene.h"
#include "editor/views/EditorView.h"

namespace {

using editor_run::editorApp;
using editor_run::ProgramFolder;

// What reached the input workers, one line per call.
std::vector<std::string> heard;
// How often the redraw timer's worker asked for a frame.
int timerRedraws = 0;

ViewInputHandlers listeningHandlers() {
    ViewInputHandlers h{};
    h.leftButtonDown = [](EditorContext&, int x, int y, bool control) {
        heard.push_back("left down " + std::to_string(x) + "," + std::to_string(y) + (control ? " control" : ""));
    };
    h.leftButtonUp = [](EditorContext&, int x, int y, bool shift) {
        heard.push_back("left up " + std::to_string(x) + "," + std::to_string(y) + (shift ? " shift" : ""));
    };
    h.leftButtonDoubleClick = [](EditorContext&, int, int) { heard.push_back("double"); };
    h.rightButtonDown = [](EditorContext&, int, int) { heard.push_back("right down"); };
    h.rightButtonUp = [](EditorContext&, int, int) { heard.push_back("right up"); };
    h.mouseMove = [](EditorContext&, int x, int y) { heard.push_back("move " + std::to_string(x) + "," + std::to_string(y)); };
    h.mouseWheel = [](EditorContext&, int delta) { heard.push_back("wheel " + std::to_string(delta)); };
    h.keyDown = [](EditorContext&, ViewKey key, bool repeat) {
        heard.push_back("key " + std::to_string(int(key)) + (repeat ? " repeat" : ""));
    };
    h.keyUp = [](EditorContext&, ViewKey key, const vx3d::system::HeldKeys&) {
        heard.push_back("key up " + std::to_string(int(key)));
    };
    h.timer = [](EditorContext& context) {
        const bool redraw = viewInputWorkers().timer(context);
        timerRedraws += redraw ? 1 : 0;
        return redraw;
    };
    return h;
}

// The editor started on its own program folder, without the tip, its view listened to.
class MainView : public ::testing::Test {
protected:
    void SetUp() override {
        editor_run::storeShowTip(false);
        std::vector<std::string> arguments = {folder.program()};
        arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
        ASSERT_TRUE(editorApp().InitInstance(arguments));
        view = editorApp().getMainFrame()->getView();
        ASSERT_TRUE(pumpUntil([&] { return view->getFrameCount() > 0; }));
        wxKeyEvent press(wxEVT_KEY_DOWN);  // the splash would take the first press
        CSplashWnd::PreTranslateAppMessage(press);
        pumpEvents(std::chrono::milliseconds(100));
        heard.clear();
        view->setInputHandlers(listeningHandlers());
    }
    void TearDown() override {
        editorOptions().applicationActive = true;
        setModalActive(false);
        setFastMode(false);
        if (CMyMainFrameWnd* frame = editorApp().getMainFrame()) {
            frame->Close(true);
            pumpUntil([&] { return editorApp().getMainFrame() == nullptr; });
        }
        editorApp().ExitInstance();
    }

    void send(wxEventType type, int x = 10, int y = 20, bool modifier = false) {
        wxMouseEvent event(type);
        event.SetEventObject(view->getCanvas());
        event.m_x = x;
        event.m_y = y;
        event.m_controlDown = modifier;
        event.m_shiftDown = modifier;
        if (type == wxEVT_MOUSEWHEEL) {
            event.m_wheelRotation = -120;
            event.m_wheelDelta = 120;
        }
        view->getCanvas()->GetEventHandler()->ProcessEvent(event);
    }
    void sendKey(wxEventType type, int keyCode) {
        wxKeyEvent event(type);
        event.SetEventObject(view->getCanvas());
        event.m_keyCode = keyCode;
        view->getCanvas()->GetEventHandler()->ProcessEvent(event);
    }
    int framesIn(std::chrono::milliseconds time) {
        const int before = view->getFrameCount();
        pumpEvents(time);
        return view->getFrameCount() - before;
    }

    // Whether the view keeps drawing: its timer asks for frames and they come, three of each
    // (one frame can take long on a loaded machine).
    bool keepsDrawing() {
        const int frames = view->getFrameCount();
        const int asked = timerRedraws;
        return pumpUntil([&] { return view->getFrameCount() >= frames + 3 && timerRedraws >= asked + 3; });
    }

    // Whether the view rests: in one of several one-second stretches it paints at most once.
    // On a loaded display under a window manager, late exposures and relayouts of the frame
    // come in bursts that can paint the view several times in a row; a view that keeps asking
    // for frames paints in every stretch. What the timer itself asked for is counted apart by
    // the caller.
    bool rests() {
        timerRedraws = 0;
        for (int stretch = 0; stretch < 6; ++stretch) {
            if (framesIn(std::chrono::seconds(1)) <= 1) {
                return true;
            }
        }
        return false;
    }

    ProgramFolder folder{"editor_view"};
    std::vector<std::string> extraArguments;  // after the program, before SetUp
    CMainView* view = nullptr;
};

// The view on the demo track, whose trains can run.
class MainViewOnTrack : public MainView {
protected:
    MainViewOnTrack() {
        extraArguments = {folder.file("tracks/Tarvelon Demo.vxtrack")};
        editor_run::storeEditorOption("ShowInfoAfterLoad", false);  // its description would open Track Info
    }
};

// What Help > Info shows are the strings of the view's own context, which the port makes
// current and reads through the engine's dispatch; the view's redraw timer runs.
TEST_F(MainView, ThePortReportsTheStringsOfTheViewsOwnContext) {
    EXPECT_TRUE(view->isTimerRunning());
    ASSERT_TRUE(userInterface().makeViewGLCurrent());
    EXPECT_TRUE(view->checkCurrent());
    auto text = [](GLenum name) {
        const auto* chars = reinterpret_cast<const char*>(glGetString(name));
        return chars != nullptr ? std::string(chars) : std::string();
    };
    std::string vendor, renderer, version;
    userInterface().getViewGLStrings(vendor, renderer, version);
    EXPECT_FALSE(vendor.empty());
    EXPECT_EQ(vendor, text(GL_VENDOR));
    EXPECT_EQ(renderer, text(GL_RENDERER));
    EXPECT_EQ(version, text(GL_VERSION));
    EXPECT_GT(userInterface().getColorDepth(), 8);
}

TEST_F(MainView, TheTimerRedrawsOnlyWhileTheCameraMoves) {
    EXPECT_TRUE(rests()) << "an idle view is not redrawn";
    EXPECT_EQ(timerRedraws, 0);
    getScene()->getInsidePreview().setCameraMoving(true);
    EXPECT_TRUE(keepsDrawing()) << "a moving camera is followed";
    getScene()->getInsidePreview().setCameraMoving(false);
    EXPECT_TRUE(rests()) << "a stopped camera is not";
    EXPECT_EQ(timerRedraws, 0);
}

// The click that closes a menu must not edit the track: the first button event after a menu
// opened is dropped, and only that one.
TEST_F(MainView, AClickAfterAMenuIsDroppedOnce) {
    wxMenuEvent opened(wxEVT_MENU_OPEN);
    editorApp().getMainFrame()->GetEventHandler()->ProcessEvent(opened);
    wxMenuEvent closed(wxEVT_MENU_CLOSE);
    editorApp().getMainFrame()->GetEventHandler()->ProcessEvent(closed);
    send(wxEVT_LEFT_DOWN, 10, 20, true);
    send(wxEVT_LEFT_UP, 10, 20, true);
    send(wxEVT_LEFT_DOWN, 30, 40);
    send(wxEVT_RIGHT_DOWN);
    EXPECT_EQ(heard, (std::vector<std::string>{"left up 10,20 shift", "left down 30,40", "right down"}));
}

TEST_F(MainView, TheMoveAWarpCausesIsDropped) {
    userInterface().warpMouseCursor(30, 40);
    EXPECT_TRUE(view->isSkippingNextMouseMove());
    send(wxEVT_MOTION, 30, 40);
    send(wxEVT_MOTION, 31, 41);
    EXPECT_EQ(heard, (std::vector<std::string>{"move 31,41"}));
}

TEST_F(MainView, MovesAndWheelAreIgnoredWhileTheEditorIsInTheBackground) {
    editorOptions().applicationActive = false;
    send(wxEVT_MOTION, 5, 6);
    send(wxEVT_MOUSEWHEEL);
    EXPECT_TRUE(heard.empty());
    editorOptions().applicationActive = true;
    send(wxEVT_MOTION, 5, 6);
    send(wxEVT_MOUSEWHEEL);
    EXPECT_EQ(heard, (std::vector<std::string>{"move 5,6", "wheel -120"}));
}

TEST_F(MainView, KeysBecomeViewCodesAndAHeldKeyRepeats) {
    sendKey(wxEVT_KEY_DOWN, 'W');
    sendKey(wxEVT_KEY_DOWN, 'W');
    sendKey(wxEVT_KEY_DOWN, WXK_SHIFT);
    sendKey(wxEVT_KEY_DOWN, 'Q');
    sendKey(wxEVT_KEY_UP, 'W');
    sendKey(wxEVT_KEY_DOWN, 'W');
    sendKey(wxEVT_KEY_DOWN, WXK_PAGEDOWN);
    sendKey(wxEVT_KEY_DOWN, WXK_LEFT);
    EXPECT_EQ(heard, (std::vector<std::string>{"key 8", "key 8 repeat", "key 1", "key up 8", "key 8", "key 3",
                                               "key 4"}));
}

// No key-up comes for keys held while the keyboard goes elsewhere: the view lets go of each
// one itself, the first and the last of its keys included, and a later press is no repeat.
TEST_F(MainView, LosingTheKeyboardLetsGoOfEveryKeyStillHeld) {
    sendKey(wxEVT_KEY_DOWN, WXK_SHIFT);
    sendKey(wxEVT_KEY_DOWN, 'A');
    sendKey(wxEVT_KEY_DOWN, 'D');
    sendKey(wxEVT_KEY_UP, 'A');
    heard.clear();
    wxFocusEvent lost(wxEVT_KILL_FOCUS);
    lost.SetEventObject(view->getCanvas());
    view->getCanvas()->GetEventHandler()->ProcessEvent(lost);
    EXPECT_EQ(heard, (std::vector<std::string>{"key up 1", "key up 11"}));
    sendKey(wxEVT_KEY_DOWN, 'D');
    EXPECT_EQ(heard.back(), "key 11");
}

TEST_F(MainView, ScrollingStaysInsideThePicture) {
    view->setScrollSizes(4000, 3000, 0, -500, 0, 0);
    pumpEvents();  // the bars take their room
    EXPECT_EQ(view->getHorizontalAxis().page, 400);
    EXPECT_EQ(view->getVerticalAxis().page, 500);
    EXPECT_EQ(view->getVerticalAxis().line, 50);
    view->setScrollPosition(0, 10);
    view->scrollBy(100000, -20);
    int x = -1, y = -1;
    userInterface().getViewScrollPosition(x, y);
    EXPECT_EQ(x, 4000 - view->getClientWidth());
    EXPECT_EQ(y, 0);
    view->setScrollSizes(10, 10, 0, 0, 0, 0);  // everything fits: no bars, no scrolling
    view->scrollBy(5, 5);
    userInterface().getViewScrollPosition(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}

TEST_F(MainViewOnTrack, TheRunningTrainsAreRedrawnExceptWhileAMenuOrModalDialogIsOpen) {
    VXScene* scene = getScene();
    ASSERT_NE(scene->getDocument(), nullptr);
    scene->getInsidePreview().setSimulationRunning(true);
    ASSERT_NE(scene->getDocument()->trains().simulation().running, 0) << "the demo track's trains do not run";
    EXPECT_TRUE(keepsDrawing()) << "running trains are followed";
    setModalActive(true);
    EXPECT_TRUE(rests()) << "a paint under the modal flag";
    EXPECT_EQ(timerRedraws, 0);
    setModalActive(false);
    EXPECT_TRUE(keepsDrawing()) << "the trains are followed again";
    scene->getInsidePreview().setSimulationRunning(false);
}

TEST_F(MainView, TheCanvasDrivesTheRealInputWorkers) {
    view->setInputHandlers(viewInputWorkers());
    VXScene* scene = getScene();
    ASSERT_FALSE(scene->isCurrentView3D());
    view->setScrollSizes(4000, 3000, 0, 0, 0, 0);
    view->setScrollPosition(100, 100);
    int x = -1, y = -1;
    userInterface().getViewScrollPosition(x, y);
    ASSERT_EQ(x, 100);

    // An arrow key with nothing selected scrolls the top view by 5 pixels, 20 with Shift held.
    sendKey(wxEVT_KEY_DOWN, WXK_RIGHT);
    userInterface().getViewScrollPosition(x, y);
    EXPECT_EQ(x, 105);
    sendKey(wxEVT_KEY_DOWN, WXK_SHIFT);
    EXPECT_TRUE(isFastMode());
    sendKey(wxEVT_KEY_DOWN, WXK_DOWN);
    userInterface().getViewScrollPosition(x, y);
    EXPECT_EQ(y, 120);
    sendKey(wxEVT_KEY_UP, WXK_SHIFT);
    EXPECT_FALSE(isFastMode());

    // A wheel notch towards the user zooms the current view out.
    const float scale = scene->getCurrentView()->getScale();
    send(wxEVT_MOUSEWHEEL);
    EXPECT_LT(scene->getCurrentView()->getScale(), scale);
}

} // namespace
