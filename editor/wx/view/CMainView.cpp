/*
 * Connects the GL canvas to the editor's workers: the GL hooks call the view workers, and events
 * go through the `input` table together with the program context. Input binding and the timer
 * start in onInitGL(), so no input is passed on before setUpGL() has got that far. One-shot flags
 * drop a single click or pointer move, and `heldKeys` tells repeats from first presses and
 * supplies the key-ups that a focus loss swallows. Timer ticks request paints, while the drawing
 * itself happens in onDrawGL().
 */
#include "editor/wx/view/CMainView.h"

#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/shell/ViewGLWorkers.h"
#include "editor/workers/ModeWorkers.h"
#include "editor/workers/ViewInput.h"
#include "editor/wx/resources/EditorPictures.h"
#include "editor/wx/view/ViewGLCalls.h"
#include "editor/wx/view/ViewKeyCodes.h"

namespace {

constexpr int kRedrawTimerMilliseconds = 20;
// Set by the constructor and cleared by the destructor; the view built last is the one registered.
CMainView* mainView = nullptr;

bool applicationActive() { return editorOptions().applicationActive; }

} // namespace

CMainView* getMainView() { return mainView; }

// The entries must stand in the order of the ViewInputHandlers members. Double click, right down,
// right up and mouse move share one signature, so swapping them would still compile.
const ViewInputHandlers& viewInputWorkers() {
    static const ViewInputHandlers workers{&OnViewLeftButtonDown, &OnViewLeftButtonUp, &OnViewLeftButtonDoubleClick,
                                           &OnViewRightButtonDown, &OnViewRightButtonUp, &OnViewMouseMove,
                                           &OnViewMouseWheel, &OnViewKeyDown, &OnViewKeyUp, &OnViewTimer};
    return workers;
}

CMainView::CMainView() : redrawTimer(this) {
    mainView = this;
    Bind(wxEVT_TIMER, &CMainView::onTimer, this, redrawTimer.GetId());
}

CMainView::~CMainView() {
    redrawTimer.Stop();
    tearDownGL();  // the hooks of this class still run here
    // A view built later may have registered itself meanwhile, and its entry has to stay.
    if (mainView == this) {
        mainView = nullptr;
    }
}

void CMainView::OnInitialUpdate() {
    initialUpdateDone = true;
    if (getCanvas() != nullptr) {
        getCanvas()->Refresh(false);
    }
}

// The cursors are made before OnViewInitGL(), so a setToolCursor() call during it finds its
// picture. The timer starts last, so ticks reach the timer handler only after the scene's set-up.
void CMainView::onInitGL() {
    for (int kind = 1; kind <= 30; ++kind) {
        cursors[kind] = makeToolCursor(kind);
    }
    bindInput();
    OnViewInitGL();
    redrawTimer.Start(kRedrawTimerMilliseconds);
}

void CMainView::onDeinitGL() {
    // Stopped before the workers shut down, so no tick asks them about a scene that is gone.
    if (redrawTimer.IsRunning()) {
        redrawTimer.Stop();
    }
    OnViewDeinitGL();
}

void CMainView::onResizeGL(int width, int height) {
    setGLViewport(width, height);
    OnViewResize(width, height);
}

void CMainView::onDrawGL() {
    ++frameCount;
    OnViewDraw();
}

// Binding twice would deliver each event twice. That cannot happen: setUpGL() returns early once
// ready, and after tear-down it refuses because the context is gone.
void CMainView::bindInput() {
    wxGLCanvas* canvas = getCanvas();
    canvas->Bind(wxEVT_MOTION, &CMainView::onMouseMove, this);
    canvas->Bind(wxEVT_MOUSEWHEEL, &CMainView::onWheel, this);
    canvas->Bind(wxEVT_LEFT_DOWN, &CMainView::onLeftDown, this);
    canvas->Bind(wxEVT_LEFT_UP, &CMainView::onLeftUp, this);
    canvas->Bind(wxEVT_LEFT_DCLICK, &CMainView::onLeftDoubleClick, this);
    canvas->Bind(wxEVT_RIGHT_DOWN, &CMainView::onRightDown, this);
    canvas->Bind(wxEVT_RIGHT_UP, &CMainView::onRightUp, this);
    canvas->Bind(wxEVT_KEY_DOWN, &CMainView::onKeyDown, this);
    canvas->Bind(wxEVT_KEY_UP, &CMainView::onKeyUp, this);
    canvas->Bind(wxEVT_MOUSE_CAPTURE_LOST, &CMainView::onCaptureLost, this);
    // The pointer came over the canvas: the current tool's cursor, whatever set another.
    canvas->Bind(wxEVT_ENTER_WINDOW, [](wxMouseEvent& event) {
        event.Skip();
        updateViewCursor(programContext());
    });
    canvas->Bind(wxEVT_KILL_FOCUS, &CMainView::onFocusLost, this);
}

// The kind is stored even while the cursor is hidden, and setCursorVisible(true) applies it then.
// A kind missing from the map, such as the initial 0, gives the arrow.
void CMainView::setToolCursor(int kind) {
    toolCursor = kind;
    if (cursorVisible && getCanvas() != nullptr) {
        const auto found = cursors.find(kind);
        getCanvas()->SetCursor(found != cursors.end() ? found->second : wxCursor(wxCURSOR_ARROW));
    }
}

void CMainView::setCursorVisible(bool visible) {
    cursorVisible = visible;
    if (getCanvas() == nullptr) {
        return;
    }
    if (visible) {
        setToolCursor(toolCursor);
    } else {
        getCanvas()->SetCursor(wxCursor(wxCURSOR_BLANK));
    }
}

void CMainView::warpPointer(int x, int y) {
    if (getCanvas() == nullptr) {
        return;
    }
    // Raised before the warp, so the flag is already up when the resulting move event arrives.
    skipNextMouseMove = true;
    getCanvas()->WarpPointer(x, y);
}

void CMainView::captureMouse() {
    // wx stacks captures and wants one release for each, so a second capture is not taken while
    // the canvas has the mouse.
    if (getCanvas() != nullptr && !getCanvas()->HasCapture()) {
        getCanvas()->CaptureMouse();
    }
}

void CMainView::releaseMouse() {
    if (getCanvas() != nullptr && getCanvas()->HasCapture()) {
        getCanvas()->ReleaseMouse();
    }
}

void CMainView::onTimer(wxTimerEvent&) {
    // The timer handler is called first and on every tick, so `skipRedraw` holds back the paint
    // but not the handler's own work.
    if (input.timer(programContext()) && !skipRedraw && getCanvas() != nullptr) {
        getCanvas()->Refresh(false);
    }
}

void CMainView::onMouseMove(wxMouseEvent& event) {
    event.Skip();
    // Tested before the active check, so a warp's move uses up the flag even while the application
    // is inactive.
    if (skipNextMouseMove) {
        skipNextMouseMove = false;
        return;
    }
    if (applicationActive()) {
        input.mouseMove(programContext(), event.GetX(), event.GetY());
    }
}

void CMainView::onWheel(wxMouseEvent& event) {
    if (applicationActive()) {
        input.mouseWheel(programContext(), static_cast<int16_t>(event.GetWheelRotation()));
    }
}

// The flag is spent on whichever comes first of left or right, down or up. Double clicks do not
// ask and are passed on regardless.
bool CMainView::takeClick() {
    if (ignoreNextClick) {
        ignoreNextClick = false;
        return false;
    }
    return true;
}

void CMainView::onLeftDown(wxMouseEvent& event) {
    event.Skip();  // the default handling gives the canvas the focus
    // Key events go to the focused window, so the canvas needs the focus for the view's keys to
    // arrive.
    getCanvas()->SetFocus();
    if (takeClick()) {
        input.leftButtonDown(programContext(), event.GetX(), event.GetY(), event.ControlDown());
    }
}

void CMainView::onLeftUp(wxMouseEvent& event) {
    if (takeClick()) {
        input.leftButtonUp(programContext(), event.GetX(), event.GetY(), event.ShiftDown());
    }
}

void CMainView::onLeftDoubleClick(wxMouseEvent& event) {
    event.Skip();
    input.leftButtonDoubleClick(programContext(), event.GetX(), event.GetY());
}

void CMainView::onRightDown(wxMouseEvent& event) {
    if (takeClick()) {
        input.rightButtonDown(programContext(), event.GetX(), event.GetY());
    }
}

void CMainView::onRightUp(wxMouseEvent& event) {
    if (takeClick()) {
        input.rightButtonUp(programContext(), event.GetX(), event.GetY());
    }
}

// Keys the view does not use are skipped and remain available to other wx handling; view keys end
// here. Holding W gives press() false on the first key-down and true on the following ones, which
// is the repeat flag passed on.
void CMainView::onKeyDown(wxKeyEvent& event) {
    const ViewKey key = viewKeyOf(event.GetKeyCode());
    if (key == ViewKey::None) {
        event.Skip();
        return;
    }
    const bool repeat = heldKeys.press(int(key));
    input.keyDown(programContext(), key, repeat);
}

void CMainView::onKeyUp(wxKeyEvent& event) {
    const ViewKey key = viewKeyOf(event.GetKeyCode());
    if (key == ViewKey::None) {
        event.Skip();
        return;
    }
    // Released before the handler runs, so it sees only what is still down: with W and D held,
    // letting go of W passes a set with D alone.
    heldKeys.release(int(key));
    input.keyUp(programContext(), key, heldKeys);
}

// Another window took the mouse (a dialog, the window manager): no button-up will come, so
// nothing is left captured and the next click starts afresh.
void CMainView::onCaptureLost(wxMouseCaptureLostEvent&) {}

// Keys held while the focus leaves get no key-up: they are let go here, so the camera does
// not keep driving.
void CMainView::onFocusLost(wxFocusEvent& event) {
    event.Skip();
    // Follows onKeyUp(): each key is released first, then reported, so the last report carries a
    // set with no view key left in it.
    for (const ViewKey key : kViewKeys) {
        if (heldKeys.isHeld(int(key))) {
            heldKeys.release(int(key));
            input.keyUp(programContext(), key, heldKeys);
        }
    }
}
