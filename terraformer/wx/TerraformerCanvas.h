#pragma once
#include <functional>
#include <memory>

#include <wx/glcanvas.h>

namespace terraformer {

// The 3D view's window: a GL canvas (RGBA, double buffered, 24 depth bits asked) that draws the
// scene on paint and hands every mouse and key event once to the view's handlers.
class TerraformerCanvas : public wxGLCanvas {
public:
    // The visual the canvas asks for; whether the display offers it decides whether the
    // program can start.
    static wxGLAttributes requestedVisual();

    TerraformerCanvas(wxWindow* parent, const wxGLAttributes& visual);
    ~TerraformerCanvas() override;

    // Makes the context (the toolkit's default one, or makeContext's); false when it cannot be
    // made.
    bool createContext(const std::function<wxGLContext*(wxGLCanvas&)>& makeContext = {});
    // Whether the canvas has its window on the X server, the one a context can be made current
    // on: under a window manager only once the frame was mapped, later than its Show.
    bool isOnScreen() const { return GetXWindow() != 0; }
    // Makes the context current and fills the engine's GL dispatch from it; the view's state
    // is set up once. False when the context cannot be made current (or not yet: off screen).
    bool makeCurrent();
    // Draws the scene now, swaps and shows the frame rate.
    void drawNow();

private:
    void onPaint(wxPaintEvent& event);
    void onSize(wxSizeEvent& event);
    void onMouse(wxMouseEvent& event);
    void onKey(wxKeyEvent& event);
    void onFocusLost(wxFocusEvent& event);

    std::unique_ptr<wxGLContext> context;
    bool viewReady = false;
};

// The view's key code of a toolkit key: Shift, Control, Space and Delete as their Windows
// virtual-key values, letters in upper case, anything else as it is.
int viewKeyOf(int wxKeyCode);

} // namespace terraformer
