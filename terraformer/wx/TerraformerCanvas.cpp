/*
 * Hosts the OpenGL view and feeds the shell with its mouse, wheel and key input. createContext has
 * to succeed before makeCurrent can; the first successful makeCurrent loads the GL functions and
 * sets viewReady. Painting, resizing and mouse input do nothing until then, and each makes the
 * context current again before going on. The terrain state is the program's shared one, not the
 * canvas's own.
 */
#include "terraformer/wx/TerraformerCanvas.h"

#include <wx/dcclient.h>

#include "engine/platform/GlxProcAddress.h"
#include "engine/render/GLDispatch.h"
#include "terraformer/shell/TerraformerState.h"
#include "terraformer/shell/TerraformerShell.h"
#include "terraformer/view/TerrainRenderer.h"

namespace terraformer {

namespace {

// The start-up code sets its first viewport with the same 55 and 1536; if the two differed, the
// first resize would change the view.
constexpr float kFieldOfView = 55.0f;
constexpr float kFarPlane = 1536.0f;

} // namespace

wxGLAttributes TerraformerCanvas::requestedVisual() {
    wxGLAttributes attributes;
    // 24 depth bits: the 32 a Windows pixel format could ask for is rarely offered here.
    attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).EndList();
    return attributes;
}

TerraformerCanvas::TerraformerCanvas(wxWindow* parent, const wxGLAttributes& visual)
    : wxGLCanvas(parent, visual, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS | wxBORDER_SUNKEN) {
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &TerraformerCanvas::onPaint, this);
    Bind(wxEVT_SIZE, &TerraformerCanvas::onSize, this);
    // Swallows the erase, so no background flashes up before the scene is drawn.
    Bind(wxEVT_ERASE_BACKGROUND, [](wxEraseEvent&) {});
    // The toolkit sends a double-click event in place of the second press, so without the DCLICK
    // types a fast second click would be lost.
    for (const auto type : {wxEVT_LEFT_DOWN, wxEVT_LEFT_UP, wxEVT_RIGHT_DOWN, wxEVT_RIGHT_UP, wxEVT_MOTION,
                            wxEVT_MOUSEWHEEL, wxEVT_LEFT_DCLICK, wxEVT_RIGHT_DCLICK}) {
        Bind(type, &TerraformerCanvas::onMouse, this);
    }
    Bind(wxEVT_KEY_DOWN, &TerraformerCanvas::onKey, this);
    Bind(wxEVT_KEY_UP, &TerraformerCanvas::onKey, this);
    Bind(wxEVT_KILL_FOCUS, &TerraformerCanvas::onFocusLost, this);
}

// Shutdown runs with this canvas's context current, and is passed over when the view was never set
// up or the context cannot be made current.
TerraformerCanvas::~TerraformerCanvas() {
    if (viewReady && makeCurrent()) {
        shutdownTerraformer(terraformerState());
    }
}

// The canvas takes ownership of the context, including one from makeContext. A null or invalid one
// is dropped, so a later makeCurrent fails cleanly.
bool TerraformerCanvas::createContext(const std::function<wxGLContext*(wxGLCanvas&)>& makeContext) {
    context.reset(makeContext ? makeContext(*this) : new wxGLContext(this));
    if (!context || !context->IsOK()) {
        context.reset();
        return false;
    }
    return true;
}

bool TerraformerCanvas::makeCurrent() {
    if (!context || !isOnScreen() || !SetCurrent(*context)) {
        return false;
    }
    // Function loading needs a current context, so it waits for the first success here. The lookup
    // must be set before loadDispatch, and the functions loaded before initGLView.
    if (!viewReady) {
        vx3d::gl::setProcLookup(&vx3d::system::getGlxProcAddress);
        vx3d::gl::loadDispatch();
        initGLView(terraformerState().view);
        viewReady = true;
    }
    return true;
}

// viewReady is tested first so that an early paint cannot trigger the one-time setup in
// makeCurrent; that is left to the start-up code.
void TerraformerCanvas::drawNow() {
    if (!viewReady || !makeCurrent()) {
        return;
    }
    TerraformerState& state = terraformerState();
    renderScene(state);
    SwapBuffers();
    showFrameRate(state);
}

void TerraformerCanvas::onPaint(wxPaintEvent&) {
    // A paint handler must create its paint DC even when drawNow returns without drawing.
    wxPaintDC dc(this);
    drawNow();
}

void TerraformerCanvas::onSize(wxSizeEvent& event) {
    event.Skip();
    // Sizes that arrive before the view is ready are ignored; start-up sets the viewport from the
    // canvas's size itself.
    if (viewReady && makeCurrent()) {
        const wxSize size = GetClientSize();
        setupViewport(terraformerState().view, size.GetWidth(), size.GetHeight(), kFieldOfView, kFarPlane);
        Refresh(false);
    }
}

void TerraformerCanvas::onMouse(wxMouseEvent& event) {
    TerraformerState& state = terraformerState();
    const auto x = static_cast<float>(event.GetX());
    const auto y = static_cast<float>(event.GetY());
    // Picking draws: the context must be this one.
    if (!viewReady || !makeCurrent()) {
        return;
    }
    const wxEventType type = event.GetEventType();
    if (type == wxEVT_LEFT_DOWN || type == wxEVT_LEFT_DCLICK) {
        // Key events go to the focused window, so a click in the view claims them.
        SetFocus();
        onViewLeftButtonDown(state, x, y);
    } else if (type == wxEVT_RIGHT_DOWN || type == wxEVT_RIGHT_DCLICK) {
        SetFocus();
        onViewRightButtonDown(state, x, y);
    } else if (type == wxEVT_LEFT_UP || type == wxEVT_RIGHT_UP) {
        onViewButtonUp(state);
    } else if (type == wxEVT_MOTION) {
        onViewMouseMove(state, x, y);
    } else if (type == wxEVT_MOUSEWHEEL) {
        onViewMouseWheel(state, event.GetWheelRotation(), event.ShiftDown(), event.ControlDown(),
                         static_cast<uint32_t>(event.GetTimestamp()));
    }
}

// Press and release go through the same mapping, so a key is released under the code it was
// pressed with.
void TerraformerCanvas::onKey(wxKeyEvent& event) {
    TerraformerState& state = terraformerState();
    if (event.GetEventType() == wxEVT_KEY_DOWN) {
        onViewKeyDown(state, viewKeyOf(event.GetKeyCode()));
    } else {
        onViewKeyUp(state, viewKeyOf(event.GetKeyCode()));
    }
}

void TerraformerCanvas::onFocusLost(wxFocusEvent& event) {
    event.Skip();
    // A key released while another window had the focus must not stay held.
    terraformerState().input.keys.releaseAll();
    endWheelGesture(terraformerState().input);
}

// Lower-case letters become capitals, so 'a' (97) gives 97 - 97 + 65 = 65, 'A'. Codes not named
// here pass through unchanged.
int viewKeyOf(int wxKeyCode) {
    switch (wxKeyCode) {
    case WXK_SHIFT:
        return kKeyShift;
    case WXK_CONTROL:
        return kKeyControl;
    case WXK_SPACE:
        return kKeySpace;
    case WXK_DELETE:
        return kKeyDelete;
    default:
        return wxKeyCode >= 'a' && wxKeyCode <= 'z' ? wxKeyCode - 'a' + 'A' : wxKeyCode;
    }
}

} // namespace terraformer
