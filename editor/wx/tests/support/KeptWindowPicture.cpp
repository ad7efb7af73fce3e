/*
 * Counts the pixels of a window that are not black, read from the X server's copy of its top-level
 * window. The constructor opens an X connection of its own and has the Composite extension keep
 * that top-level window's content off screen, so windows lying over it do not show in the picture.
 * countLitPixels() finds the window's area inside the top-level one and reads it, and the
 * destructor ends the redirection and closes the connection.
 */
#include "editor/wx/tests/support/KeptWindowPicture.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xcomposite.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <wx/toplevel.h>
#include <wx/window.h>

namespace {

// A read races the window's unmapping and resizing: a refused request answers "nothing read"
// instead of ending the program as Xlib's default handler would.
int ignoreXError(Display*, XErrorEvent*) { return 0; }

// Xlib has one error handler for the whole process, so it is replaced for a scope and then put
// back. Errors arrive later than the requests that cause them, so requests without a reply need an
// XSync inside the scope.
class QuietXErrors {
public:
    QuietXErrors() : previous(XSetErrorHandler(&ignoreXError)) {}
    ~QuietXErrors() { XSetErrorHandler(previous); }
    QuietXErrors(const QuietXErrors&) = delete;
    QuietXErrors& operator=(const QuietXErrors&) = delete;

private:
    int (*previous)(Display*, XErrorEvent*);
};

} // namespace

KeptWindowPicture::KeptWindowPicture(wxWindow& window) : window(window) {
    wxWindow* top = wxGetTopLevelParent(&window);
    GdkWindow* gdkWindow = top != nullptr ? gtk_widget_get_window(top->GetHandle()) : nullptr;
    // Without a realized GDK window, or on a display that is not X11, there is nothing to
    // redirect.
    if (gdkWindow == nullptr || !GDK_IS_X11_WINDOW(gdkWindow)) {
        return;
    }
    display = XOpenDisplay(nullptr);
    int event = 0;
    int error = 0;
    int major = 0;
    int minor = 0;
    // On failure the connection stays open, and the destructor closes it.
    if (display == nullptr || !XCompositeQueryExtension(display, &event, &error) ||
        !XCompositeQueryVersion(display, &major, &minor)) {
        return;
    }
    const Window id = gdk_x11_window_get_xid(gdkWindow);
    const QuietXErrors quiet;
    // In automatic mode the server still shows the window on the screen as before.
    XCompositeRedirectWindow(display, id, CompositeRedirectAutomatic);
    XSync(display, False);
    topLevel = id;
}

KeptWindowPicture::~KeptWindowPicture() {
    if (display != nullptr) {
        const QuietXErrors quiet;
        if (topLevel != 0) {
            // Nothing to undo when the constructor returned early; topLevel is set after the
            // redirection.
            XCompositeUnredirectWindow(display, topLevel, CompositeRedirectAutomatic);
            XSync(display, False);
        }
        XCloseDisplay(display);
    }
}

int KeptWindowPicture::countLitPixels() const {
    if (!kept()) {
        return 0;
    }
    const wxSize size = window.GetClientSize();
    const wxPoint screenOrigin = window.ClientToScreen(wxPoint(0, 0));
    const QuietXErrors quiet;
    XWindowAttributes attributes;
    int x = 0;
    int y = 0;
    Window child = 0;
    // XGetImage needs a viewable window and an area wholly inside it. With x at 790 and a width of
    // 20 in a top-level window 800 wide, the right edge would be 810, so 0 is returned without a
    // read.
    if (size.GetWidth() <= 0 || size.GetHeight() <= 0 || !XGetWindowAttributes(display, topLevel, &attributes) ||
        attributes.map_state != IsViewable ||
        !XTranslateCoordinates(display, DefaultRootWindow(display), topLevel, screenOrigin.x, screenOrigin.y, &x, &y,
                               &child) ||
        x < 0 || y < 0 || x + size.GetWidth() > attributes.width || y + size.GetHeight() > attributes.height) {
        return 0;
    }
    XImage* image = XGetImage(display, topLevel, x, y, static_cast<unsigned>(size.GetWidth()),
                              static_cast<unsigned>(size.GetHeight()), AllPlanes, ZPixmap);
    // The window can still change between the checks and the read, and a refused read gives null.
    if (image == nullptr) {
        return 0;
    }
    int lit = 0;
    for (int row = 0; row < size.GetHeight(); ++row) {
        for (int column = 0; column < size.GetWidth(); ++column) {
            // Any value but 0 counts as one, however dark: 0x000001 as much as 0xffffff.
            lit += XGetPixel(image, column, row) != 0 ? 1 : 0;
        }
    }
    XDestroyImage(image);
    return lit;
}
