/*
 * Places an OpenGL canvas and two scroll bars in one panel and calls the subclass hooks through
 * set-up, resize, paint and tear-down. create() makes the widgets and the context; setUpGL() has
 * to follow once the canvas has its X window, and the `ready` flag it sets opens the paths that
 * draw. Scroll input ends in scrollBy(), which moves the two axes, sets the bars and requests a
 * paint, and the paint handler runs paintFrame(). `width` and `height` keep the canvas client
 * size, which is also the visible extent that both axes are limited by.
 */
#include "editor/wx/view/CGLScrollView.h"

#include <wx/dcclient.h>
#include <wx/sizer.h>

#include <climits>

#include "editor/wx/dialogs/WxMessageBox.h"
#include "editor/wx/view/ViewGLCalls.h"
#include "editor/ui/UserInterfacePort.h"
#include "engine/platform/GlxProcAddress.h"
#include "engine/platform/Log.h"
#include "engine/render/GLDispatch.h"

namespace {

constexpr const char* kApplicationName = "Tarvelon Editor";

// The support test and the canvas both take this list, so the test answers for exactly what the
// canvas will request. EndList() terminates the list and has to stay last.
wxGLAttributes requestedVisual() {
    wxGLAttributes attributes;
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(16).EndList();
    return attributes;
}


} // namespace

// During this destructor a virtual call reaches only this class's own empty hooks. A subclass that
// needs its onDeinitGL() has to call tearDownGL() from its own destructor; the call here then
// finds `ready` false.
CGLScrollView::~CGLScrollView() { tearDownGL(); }

// A null message means the failure is only logged, as for the context and make-current steps; the
// visual test passes a text and gets the box too.
void CGLScrollView::failSetUp(const char* logLine, const char* message) {
    vx3d::logPrintf("%s\n", logLine);
    if (message != nullptr) {
        showWxMessageBox(message, kApplicationName, UserInterfacePort::kMessageOk, UserInterfacePort::kIconNone);
    }
}

bool CGLScrollView::create(wxWindow* parent, bool forceSoftware) {
    vx3d::logPrintf("OnCreate...\n");
    if (!wxPanel::Create(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL | wxNO_BORDER)) {
        return false;
    }
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    horizontalBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
    verticalBar = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL);
    // Both bars start hidden, and a sizer gives hidden windows no room, so the canvas fills the
    // panel until updateBars() finds an axis that scrolls.
    horizontalBar->Hide();
    verticalBar->Hide();

    vx3d::logPrintf("setDCPixelFormat\n");
    // Software rendering was chosen before the first GL connection (LIBGL_ALWAYS_SOFTWARE), so
    // every visual the display offers now is a software one.
    vx3d::logPrintf(forceSoftware ? "findSoftwarePixelFormat...\n" : "ChoosePixelFormat...\n");
    const wxGLAttributes visual = requestedVisual();
    // Leaving here keeps `canvas` null, the state that isOnScreen(), setScrollSizes() and
    // scrollBy() test for.
    if (!wxGLCanvas::IsDisplaySupported(visual)) {
        failSetUp("ChoosePixelFormat failed", "ChoosePixelFormat failed");
        return false;
    }
    canvas = new wxGLCanvas(this, visual, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxNO_BORDER);
    canvas->SetBackgroundStyle(wxBG_STYLE_PAINT);
    vx3d::logPrintf(forceSoftware ? "findSoftwarePixelFormat: %d\n" : "ChoosePixelFormat: %d\n", vx3d::system::glxVisualIdOf(canvas->GetXVisualInfo()));

    // The grid fills row by row: canvas and vertical bar, then horizontal bar and an empty corner.
    // Only the first column and row grow, so the canvas takes all extra space and the bars keep
    // their thickness.
    auto* rows = new wxFlexGridSizer(2, 2, 0, 0);
    rows->AddGrowableCol(0);
    rows->AddGrowableRow(0);
    rows->Add(canvas, 1, wxEXPAND);
    rows->Add(verticalBar, 0, wxEXPAND);
    rows->Add(horizontalBar, 0, wxEXPAND);
    rows->AddSpacer(0);
    SetSizer(rows);

    vx3d::logPrintf("wglCreateContext...\n");
    // The default context is a compatibility one; asking for the profile explicitly makes wx
    // 3.2's GLX code fail its first context under Mesa.
    context = std::make_unique<wxGLContext>(canvas);
    if (!context->IsOK()) {
        // A null context is what makes setUpGL() and makeCurrent() return false later, so an
        // unusable one must not be kept.
        context.reset();
        failSetUp("wglCreateContext failed!", nullptr);
        return false;
    }

    canvas->Bind(wxEVT_PAINT, &CGLScrollView::onPaint, this);
    canvas->Bind(wxEVT_SIZE, &CGLScrollView::onCanvasSize, this);
    // The handler does not skip the event, which ends it here and keeps the default erase from
    // painting over the picture.
    canvas->Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    for (wxScrollBar* bar : {horizontalBar, verticalBar}) {
        bar->Bind(wxEVT_SCROLL_TOP, &CGLScrollView::onScroll, this);
        bar->Bind(wxEVT_SCROLL_BOTTOM, &CGLScrollView::onScroll, this);
        bar->Bind(wxEVT_SCROLL_LINEUP, &CGLScrollView::onScroll, this);
        bar->Bind(wxEVT_SCROLL_LINEDOWN, &CGLScrollView::onScroll, this);
        bar->Bind(wxEVT_SCROLL_PAGEUP, &CGLScrollView::onScroll, this);
        bar->Bind(wxEVT_SCROLL_PAGEDOWN, &CGLScrollView::onScroll, this);
        bar->Bind(wxEVT_SCROLL_THUMBTRACK, &CGLScrollView::onScroll, this);
        bar->Bind(wxEVT_SCROLL_THUMBRELEASE, &CGLScrollView::onScroll, this);
    }
    return true;
}

// Calling it again is harmless: once ready it returns true at once, and after a failed attempt
// nothing has changed, so it can be tried again when the canvas is on the screen.
bool CGLScrollView::setUpGL() {
    if (ready) {
        return true;
    }
    if (!context) {
        return false;
    }
    vx3d::logPrintf("wglMakeCurrent...\n");
    if (!isOnScreen() || !canvas->SetCurrent(*context)) {
        failSetUp("wglMakeCurrentFailed!", nullptr);
        return false;
    }
    // The lookup has to be installed before loadDispatch() uses it, and both come before
    // onInitGL(), whose GL calls go through the dispatch.
    vx3d::gl::setProcLookup(&vx3d::system::getGlxProcAddress);
    vx3d::gl::loadDispatch();
    // Set ahead of onInitGL(), so that functions testing `ready`, such as checkCurrent(), already
    // work from inside the hook.
    ready = true;
    // Frames follow the 20 ms timer, not the display's refresh.
    if (vx3d::system::glxHasSwapControl()) {
        vx3d::system::setGlxSwapInterval(0);
    }
    // Size events that came before `ready` only stored the size, so the first onResizeGL() is made
    // up for here. An empty client area gets none and waits for onCanvasSize().
    const wxSize size = canvas->GetClientSize();
    width = size.GetWidth();
    height = size.GetHeight();
    onInitGL();
    if (width > 0 && height > 0) {
        onResizeGL(width, height);
    }
    return true;
}

void CGLScrollView::tearDownGL() {
    // onInitGL() has not run in this state, or tear-down is already done, so there is no hook to
    // call.
    if (!ready) {
        context.reset();
        return;
    }
    vx3d::logPrintf("OnDestroy...\n");
    // GL objects can only be deleted in their own context, so it is made current before the hook;
    // finishGL() then waits for that work before the context is destroyed.
    makeCurrent();
    onDeinitGL();
    finishGL();
    ready = false;
    vx3d::logPrintf("wglDeleteContext...\n");
    context.reset();
}

bool CGLScrollView::isOnScreen() const { return canvas != nullptr && canvas->GetXWindow() != 0; }

// Asked before SetCurrent, which asserts on a canvas without its window.
bool CGLScrollView::makeCurrent() { return context && isOnScreen() && canvas->SetCurrent(*context); }

bool CGLScrollView::checkCurrent() const {
    return ready && vx3d::system::isGlxWindowCurrent(canvas->GetXWindow());
}

// All three texts come back empty when the context cannot be made current, so old contents of the
// arguments never survive.
void CGLScrollView::getGLStrings(std::string& vendor, std::string& renderer, std::string& version) {
    if (!ready || !makeCurrent()) {
        vendor.clear();
        renderer.clear();
        version.clear();
        return;
    }
    readGLStrings(vendor, renderer, version);
}

void CGLScrollView::refreshSize() {
    if (ready && width > 0 && height > 0 && makeCurrent()) {
        onResizeGL(width, height);
    }
}

void CGLScrollView::onPaint(wxPaintEvent&) {
    wxPaintDC dc(canvas);  // the whole client area counts as painted in every case
    if (!paintFrame()) {
        // GL is set up only once the canvas is on the screen; until then the window would show
        // what lay there before (the splash picture among it): the scene's black background.
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
    }
}

// The closing finishGL() blocks until GL has carried out the frame, so with swap interval 0 frames
// cannot queue up behind the paints.
bool CGLScrollView::paintFrame() {
    if (!ready || !makeCurrent()) {
        return false;
    }
    onDrawGL();
    flushGL();
    canvas->SwapBuffers();
    finishGL();
    return true;
}

void CGLScrollView::onCanvasSize(wxSizeEvent& event) {
    event.Skip();
    const wxSize size = canvas->GetClientSize();
    width = size.GetWidth();
    height = size.GetHeight();
    horizontal.fit(width);
    vertical.fit(height);
    // Showing or hiding a bar lays the panel out and can resize the canvas, which may bring this
    // handler in again. The call below passes the members, so it hands on the newest size.
    updateBars();
    if (width > 0 && height > 0 && ready && makeCurrent()) {
        onResizeGL(width, height);
    }
}

// The sizes are stored before fit(), so the positions are adjusted to the new limits and not to
// the old ones.
void CGLScrollView::setScrollSizes(int totalWidth, int totalHeight, int pageWidth, int pageHeight, int lineWidth,
                                   int lineHeight) {
    horizontal.setSizes(totalWidth, pageWidth, lineWidth);
    vertical.setSizes(totalHeight, pageHeight, lineHeight);
    horizontal.fit(width);
    vertical.fit(height);
    updateBars();
    if (canvas != nullptr) {
        canvas->Refresh(false);
    }
}

// Limits the position and sets the bars but requests no paint, unlike scrollBy().
void CGLScrollView::setScrollPosition(int x, int y) {
    horizontal.position = horizontal.clamp(x, width);
    vertical.position = vertical.clamp(y, height);
    updateBars();
}

void CGLScrollView::getScrollPosition(int& x, int& y) const {
    x = horizontal.position;
    y = vertical.position;
}

void CGLScrollView::scrollBy(int dx, int dy) {
    const auto moved = [](const ScrollAxis& axis, int delta, int visible) {
        // The sum is made in 64 bits because it can leave the int range: 2,000,000,000 plus
        // 500,000,000 is cut to 2,147,483,647 before the axis applies its own limit.
        const long long wanted = static_cast<long long>(axis.position) + delta;
        return axis.clamp(static_cast<int>(std::clamp<long long>(wanted, INT_MIN, INT_MAX)), visible);
    };
    horizontal.position = moved(horizontal, dx, width);
    vertical.position = moved(vertical, dy, height);
    updateBars();
    if (canvas != nullptr) {
        canvas->Refresh(false);
    }
}

void CGLScrollView::onScroll(wxScrollEvent& event) {
    const bool isHorizontal = event.GetEventObject() == horizontalBar;
    const ScrollAxis& axis = isHorizontal ? horizontal : vertical;
    long long target = axis.position;
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_SCROLL_TOP) {
        target = 0;
    } else if (type == wxEVT_SCROLL_BOTTOM) {
        // Stands for "as far as possible"; clamp() in scrollBy() turns it into the real last
        // position.
        target = INT_MAX;
    } else if (type == wxEVT_SCROLL_LINEUP) {
        target -= axis.line;
    } else if (type == wxEVT_SCROLL_LINEDOWN) {
        target += axis.line;
    } else if (type == wxEVT_SCROLL_PAGEUP) {
        target -= axis.page;
    } else if (type == wxEVT_SCROLL_PAGEDOWN) {
        target += axis.page;
    } else {
        // Thumb drag and release remain, and for them the event carries the position itself.
        target = event.GetPosition();
    }
    const int delta = static_cast<int>(std::clamp<long long>(target - axis.position, INT_MIN, INT_MAX));
    scrollBy(isHorizontal ? delta : 0, isHorizontal ? 0 : delta);
}

void CGLScrollView::updateBars() {
    if (horizontalBar == nullptr || verticalBar == nullptr) {
        return;
    }
    bool layoutChanged = false;
    const auto update = [&](wxScrollBar* bar, const ScrollAxis& axis, int visible) {
        const bool show = axis.scrollable(visible);
        if (show) {
            // The thumb is as long as the visible part and the range is the whole picture. A page
            // of 0 is raised to 1 so that the bar gets a positive page size.
            bar->SetScrollbar(axis.position, visible, axis.total, std::max(axis.page, 1));
        }
        if (bar->IsShown() != show) {
            bar->Show(show);
            layoutChanged = true;
        }
    };
    update(horizontalBar, horizontal, width);
    update(verticalBar, vertical, height);
    // Layout() can resize the canvas and lead back here through onCanvasSize(), so it runs only
    // when a bar was shown or hidden.
    if (layoutChanged) {
        Layout();
    }
}
