/*
 * Shows a picture window for a short time at start-up and removes it on a timer or a press.
 * showSplash creates the window, which shows itself and starts its timer in the constructor; the
 * timer and PreTranslateAppMessage both end in hideSplash. The pointer shownSplash ties these
 * together. enableSplash must be called before showSplash to have an effect on it, and does not
 * close a splash already shown.
 */
#include "editor/wx/controls/CSplashWnd.h"

#include <wx/dcclient.h>

#include "editor/wx/resources/EditorPictures.h"

namespace {

constexpr int kSplashMilliseconds = 2000;
CSplashWnd* shownSplash = nullptr;
bool splashEnabled = true;

bool isPress(wxEventType type) {
    return type == wxEVT_KEY_DOWN || type == wxEVT_LEFT_DOWN || type == wxEVT_RIGHT_DOWN ||
           type == wxEVT_MIDDLE_DOWN || type == wxEVT_AUX1_DOWN || type == wxEVT_AUX2_DOWN;
}

} // namespace

void enableSplash(bool enable) { splashEnabled = enable; }

void showSplash(wxWindow* parent) {
    if (!splashEnabled || shownSplash != nullptr) {
        return;
    }
    shownSplash = new CSplashWnd(parent);
}

CSplashWnd* CSplashWnd::current() { return shownSplash; }

// Floating on the parent is asked for only when there is one, because wx requires a parent for
// that style.
CSplashWnd::CSplashWnd(wxWindow* parent)
    : wxFrame(parent, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
              wxFRAME_TOOL_WINDOW | wxSTAY_ON_TOP | wxFRAME_NO_TASKBAR | wxBORDER_NONE |
                  (parent != nullptr ? wxFRAME_FLOAT_ON_PARENT : 0)),
      picture(makeEditorPicture(223)),
      timer(this),
      owner(parent) {
    SetClientSize(picture.GetWidth(), picture.GetHeight());
    SetCursor(wxCursor(wxCURSOR_ARROW));
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CSplashWnd::onPaint, this);
    Bind(wxEVT_TIMER, &CSplashWnd::onTimer, this, timer.GetId());
    CentreOnScreen();
    Show();
    timer.StartOnce(kSplashMilliseconds);
}

CSplashWnd::~CSplashWnd() {
    // A splash closed by hideSplash has already given up the pointer, and a newer one may hold it
    // by now; the test keeps that one registered. It also clears the pointer when the window is
    // destroyed without hideSplash.
    if (shownSplash == this) {
        shownSplash = nullptr;
    }
}

void CSplashWnd::onPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    dc.DrawBitmap(picture, 0, 0);
}

void CSplashWnd::onTimer(wxTimerEvent&) { hideSplash(); }

void CSplashWnd::hideSplash() {
    timer.Stop();
    // Cleared at once because Destroy leaves the deletion of a frame to idle time: until then
    // further presses must pass through to the program.
    shownSplash = nullptr;
    Destroy();
    if (owner != nullptr) {
        owner->Refresh();
        owner->Update();
    }
}

bool CSplashWnd::PreTranslateAppMessage(const wxEvent& event) {
    if (shownSplash == nullptr || !isPress(event.GetEventType())) {
        return false;
    }
    shownSplash->hideSplash();
    return true;
}
