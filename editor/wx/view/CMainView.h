#pragma once
#include <wx/cursor.h>
#include <wx/timer.h>

#include <map>

#include "editor/ui/ViewKey.h"
#include "editor/wx/view/CGLScrollView.h"
#include "engine/platform/HeldKeys.h"

class EditorContext;

// Where the view passes its input, with the program's context: the input workers, unless a
// test listens instead.
struct ViewInputHandlers {
    void (*leftButtonDown)(EditorContext& context, int x, int y, bool control);
    void (*leftButtonUp)(EditorContext& context, int x, int y, bool shift);
    void (*leftButtonDoubleClick)(EditorContext& context, int x, int y);
    void (*rightButtonDown)(EditorContext& context, int x, int y);
    void (*rightButtonUp)(EditorContext& context, int x, int y);
    void (*mouseMove)(EditorContext& context, int x, int y);
    void (*mouseWheel)(EditorContext& context, int delta);
    void (*keyDown)(EditorContext& context, ViewKey key, bool repeat);
    void (*keyUp)(EditorContext& context, ViewKey key, const vx3d::system::HeldKeys& held);
    bool (*timer)(EditorContext& context);
};
const ViewInputHandlers& viewInputWorkers();

// The editor's one editing view: the GL hooks go to the view workers (renderer, sound, scene),
// mouse, wheel and keys to the input workers, and a 20 ms timer redraws while the scene asks
// for it. The scene decides what an input means; the view decides when it is passed on.
class CMainView : public CGLScrollView {
public:
    CMainView();
    ~CMainView() override;

    // The first update after the track is in place: from then on the view counts as ready.
    void OnInitialUpdate();
    bool isInitialUpdateDone() const { return initialUpdateDone; }

    // The tool cursor of the given kind (1 wait, 2-30 the editor's own, other kinds the arrow).
    void setToolCursor(int kind);
    int getToolCursor() const { return toolCursor; }
    // Hides the cursor (mouse-look) or shows the tool cursor again.
    void setCursorVisible(bool visible);
    // Moves the pointer within the view; the move this causes is not passed on.
    void warpPointer(int x, int y);
    void captureMouse();
    void releaseMouse();

    // The four flags: the first click after a menu loop, the move caused by a warp, the
    // redraw while the simulation starts, and whether the timer runs.
    void setIgnoreNextClick(bool on) { ignoreNextClick = on; }
    bool isIgnoringNextClick() const { return ignoreNextClick; }
    void setSkipNextMouseMove(bool on) { skipNextMouseMove = on; }
    bool isSkippingNextMouseMove() const { return skipNextMouseMove; }
    void setSkipRedraw(bool on) { skipRedraw = on; }
    bool isTimerRunning() const { return redrawTimer.IsRunning(); }

    void setInputHandlers(const ViewInputHandlers& handlers) { input = handlers; }

    // Frames drawn so far (each paint of a ready view).
    int getFrameCount() const { return frameCount; }

protected:
    void onInitGL() override;
    void onDeinitGL() override;
    void onResizeGL(int width, int height) override;
    void onDrawGL() override;

private:
    void bindInput();
    void onTimer(wxTimerEvent& event);
    void onMouseMove(wxMouseEvent& event);
    void onWheel(wxMouseEvent& event);
    void onLeftDown(wxMouseEvent& event);
    void onLeftUp(wxMouseEvent& event);
    void onLeftDoubleClick(wxMouseEvent& event);
    void onRightDown(wxMouseEvent& event);
    void onRightUp(wxMouseEvent& event);
    void onKeyDown(wxKeyEvent& event);
    void onKeyUp(wxKeyEvent& event);
    void onCaptureLost(wxMouseCaptureLostEvent& event);
    void onFocusLost(wxFocusEvent& event);
    // Drops the click when the flag is set (clearing it); true when the click goes on.
    bool takeClick();

    ViewInputHandlers input = viewInputWorkers();
    wxTimer redrawTimer;
    std::map<int, wxCursor> cursors;
    int toolCursor = 0;
    bool cursorVisible = true;
    vx3d::system::HeldKeys heldKeys;
    bool ignoreNextClick = false;
    bool skipNextMouseMove = false;
    bool skipRedraw = false;
    bool initialUpdateDone = false;
    int frameCount = 0;
};

// The program's view while it exists, else null; the port reaches the view only through it.
CMainView* getMainView();
