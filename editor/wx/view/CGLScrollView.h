#pragma once
#include <wx/glcanvas.h>
#include <wx/panel.h>
#include <wx/scrolbar.h>

#include <memory>
#include <string>

#include "editor/views/ScrollAxis.h"

// A panel that is an OpenGL surface with scroll bars: one wxGLCanvas (RGBA, double buffer,
// depth 16, compatibility context) and a horizontal and a vertical wxScrollBar. Every change
// is one full GL frame drawn on paint: the background is never erased and scrolling never
// copies pixels. Subclasses get four hooks: onInitGL once the context is current, onDeinitGL
// before it goes, onResizeGL for every new client size and onDrawGL for each frame.
//
// Set-up is two steps because GTK makes a context current only on a realised window: create()
// chooses the visual and makes the context (the steps that can refuse the display), setUpGL()
// makes it current once the canvas is on the screen and calls onInitGL. Under a window manager
// that is later than the frame's Show: the frame is mapped when the manager has answered.
class CGLScrollView : public wxPanel {
public:
    CGLScrollView() = default;
    ~CGLScrollView() override;

    // False, after the log line and the message box, when the display offers no visual or no
    // context for the request; the window then exists but draws nothing.
    bool create(wxWindow* parent, bool forceSoftware);
    // Makes the context current, sets swap interval 0 where the display lists swap control,
    // fills the engine's GL dispatch from GLX and calls onInitGL. False after a logged failure.
    bool setUpGL();
    // onDeinitGL, glFinish, the context released; the view is no longer ready. Safe twice.
    void tearDownGL();

    bool isReady() const { return ready; }
    // Whether the canvas has its window on the X server, the one a context can be made current
    // on (false from creation until the frame was first mapped).
    bool isOnScreen() const;
    bool makeCurrent();
    // Whether the view's context is the current one (callers bracket their GL work with it).
    bool checkCurrent() const;
    void getGLStrings(std::string& vendor, std::string& renderer, std::string& version);
    // One frame as a paint draws it: current, onDrawGL, flush, swap, finish. False when the
    // view is not ready.
    bool paintFrame();
    // onResizeGL with the stored size (the frame calls it after it moved).
    void refreshSize();

    // Scrolling in pixels of the picture; see ScrollAxis for the size rules.
    void setScrollSizes(int totalWidth, int totalHeight, int pageWidth, int pageHeight, int lineWidth, int lineHeight);
    void setScrollPosition(int x, int y);
    void getScrollPosition(int& x, int& y) const;
    // Moves by the given pixels inside the limits (a direction without a bar stays) and
    // redraws the whole view.
    void scrollBy(int dx, int dy);
    const ScrollAxis& getHorizontalAxis() const { return horizontal; }
    const ScrollAxis& getVerticalAxis() const { return vertical; }

    int getClientWidth() const { return width; }
    int getClientHeight() const { return height; }
    wxGLCanvas* getCanvas() const { return canvas; }
    wxScrollBar* getHorizontalBar() const { return horizontalBar; }
    wxScrollBar* getVerticalBar() const { return verticalBar; }

protected:
    virtual void onInitGL() {}
    virtual void onDeinitGL() {}
    virtual void onResizeGL(int, int) {}
    virtual void onDrawGL() {}

private:
    void onPaint(wxPaintEvent& event);
    void onCanvasSize(wxSizeEvent& event);
    void onScroll(wxScrollEvent& event);
    void updateBars();
    void failSetUp(const char* logLine, const char* message);

    wxGLCanvas* canvas = nullptr;
    wxScrollBar* horizontalBar = nullptr;
    wxScrollBar* verticalBar = nullptr;
    std::unique_ptr<wxGLContext> context;
    ScrollAxis horizontal;
    ScrollAxis vertical;
    int width = 0;
    int height = 0;
    bool ready = false;
};
