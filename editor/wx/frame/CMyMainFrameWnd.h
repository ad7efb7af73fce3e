#pragma once
#include <wx/frame.h>

#include <functional>

class CMainView;

// The base of the main frame (CMainFrame adds the menus, bars and panels): a frame that holds
// the editing view. Its first idle moment shows the tip of the day (once); closing it asks the
// document first, as the window manager's close button does.
class CMyMainFrameWnd : public wxFrame {
public:
    CMyMainFrameWnd();
    ~CMyMainFrameWnd() override = default;

    // Creates the view inside; false when the display refused the GL request (the view has
    // shown why).
    bool createView(bool forceSoftware);
    CMainView* getView() const { return view; }
    bool isTipShown() const { return tipShown; }

    // The application's idle step: true when more idle time is wanted.
    virtual bool onIdle();
    // Asked before the window closes; false keeps it open (the document's save prompt).
    void setCloseGuard(std::function<bool()> guard) { closeGuard = std::move(guard); }

    // Before the first Show: the toolkit lays the frame out at its own size, never at the 2 x 1
    // pixels wx realizes it with while a window manager places it (a menu bar given less room
    // than its titles need prints a Gtk-CRITICAL). The first picture is the whole frame, its
    // menu bar included.
    void layOutAtItsSize();

protected:
    // Puts the made view into the window (a sizer here).
    virtual void placeView(CMainView* made);
    // Runs once the close was agreed to, before the window goes.
    virtual void onCloseAgreed() {}

private:
    void onClose(wxCloseEvent& event);

    CMainView* view = nullptr;
    bool tipShown = false;
    std::function<bool()> closeGuard;
};
