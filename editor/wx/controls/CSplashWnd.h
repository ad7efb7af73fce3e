#pragma once
#include <wx/bitmap.h>
#include <wx/frame.h>
#include <wx/timer.h>

class wxEvent;

// The start-up picture (223): a topmost borderless window centred on the screen that closes
// after 2 s or at the first key or mouse button press, which goes no further. At most one
// exists.
class CSplashWnd : public wxFrame {
public:
    // Closes the shown splash when the event is a key or button press; true when it did (the
    // event is then consumed). The application lets it see every event first.
    static bool PreTranslateAppMessage(const wxEvent& event);
    // The splash shown now, or null.
    static CSplashWnd* current();

private:
    friend void showSplash(wxWindow* parent);
    explicit CSplashWnd(wxWindow* parent);
    ~CSplashWnd() override;

    void onPaint(wxPaintEvent& event);
    void onTimer(wxTimerEvent& event);
    void hideSplash();

    wxBitmap picture;
    wxTimer timer;
    wxWindow* owner;
};

// Whether showSplash may show the splash (the command line's choice; on by default).
void enableSplash(bool enable);
// Shows the splash over parent unless it is disabled or one is shown already.
void showSplash(wxWindow* parent);
