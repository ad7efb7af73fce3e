/*
 * Finds windows of other processes on an X server, reads their place and colours, and asks them to
 * move or close. Lookups go through findNamed to searchNamed, which walks the window tree from the
 * root; the waiting forms repeat such a lookup until it succeeds or time runs out. Connections
 * last for a single query or request, so callers hold plain window ids between calls. An id of 0
 * stands for no window, and the functions that take an id answer it with false or 0.
 */
#include "editor/wx/tests/support/XWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <set>
#include <thread>

namespace {

// Closes the connection on every return path. display is null when the server cannot be reached,
// so it is checked before use.
struct DisplayConnection {
    explicit DisplayConnection(const char* name) : display(XOpenDisplay(name)) {}
    ~DisplayConnection() {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }
    Display* display;
};

long processOf(Display* display, Window window) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), 0, 1, False, XA_CARDINAL,
                           &type, &format, &count, &after, &data) == Success &&
        data != nullptr) {
        // Xlib hands out items of format 32 as an array of long, even where long has 64 bits,
        // hence the cast below. A property of another shape leaves -1.
        if (format == 32 && count == 1) {
            pid = *reinterpret_cast<long*>(data);
        }
        XFree(data);
    }
    return pid;
}

// The window's name: WM_NAME as a Latin-1 string, else _NET_WM_NAME (SDL's message box names
// its window in UTF-8 only); empty when it has none.
std::string nameOf(Display* display, Window window) {
    std::string name;
    char* windowName = nullptr;
    if (XFetchName(display, window, &windowName) != 0 && windowName != nullptr) {
        name = windowName;
        XFree(windowName);
        return name;
    }
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // The length 1024 counts units of 32 bits, so up to 4096 bytes of the name are read.
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        if (format == 8) {
            name.assign(reinterpret_cast<const char*>(data), count);
        }
        XFree(data);
    }
    return name;
}

// IsViewable requires the ancestors to be mapped as well: a mapped window inside an unmapped frame
// does not count.
bool viewable(Display* display, Window window) {
    XWindowAttributes attributes{};
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// Translates the window's corner to root coordinates, since the position in its attributes is
// relative to its parent, which may be a manager's frame.
bool screenPositionOf(Display* display, Window window, int& x, int& y) {
    Window child = 0;
    return XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child) != 0;
}

// A window of the process pid named name at most depth levels under window; with viewableOnly,
// one that is on the screen (an earlier window of that name may still exist, hidden).
Window searchNamed(Display* display, Window window, const std::string& name, long pid, int depth,
                   bool viewableOnly) {
    // A window that matches by name and process but is not viewable does not end the search; its
    // children are still looked at.
    if (nameOf(display, window) == name && processOf(display, window) == pid &&
        (!viewableOnly || viewable(display, window))) {
        return window;
    }
    // Each level down uses up one: from the root with 4, a window inside a frame and an inner
    // window is reached with 1 left.
    if (depth == 0) {
        return 0;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) != 0) {
        // Stops at the first match. XQueryTree lists children from the bottom of the stack up, so
        // among several matching siblings the lowest one is found.
        for (unsigned int i = 0; i < count && found == 0; ++i) {
            found = searchNamed(display, children[i], name, pid, depth - 1, viewableOnly);
        }
        if (children != nullptr) {
            XFree(children);
        }
    }
    return found;
}

unsigned long findNamed(const std::string& name, long pid, const char* display, bool viewableOnly) {
    DisplayConnection connection(display);
    if (connection.display == nullptr) {
        return 0;
    }
    // A window manager puts each top-level window into a frame (and a frame's inner window) of
    // its own.
    return searchNamed(connection.display, DefaultRootWindow(connection.display), name, pid, 4, viewableOnly);
}

// Asks once before looking at the clock, so a limit of zero still gives one try. The finders
// passed in connect anew each time, which lets the wait also cover a server that does not answer
// yet.
template <typename Find>
unsigned long askUntilFound(Find find, std::chrono::seconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    unsigned long window = find();
    while (window == 0 && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        window = find();
    }
    return window;
}

} // namespace

unsigned long findWindowNamed(const std::string& name, long pid, const char* display) {
    return findNamed(name, pid, display, false);
}

unsigned long findViewableWindowNamed(const std::string& name, long pid, const char* display) {
    return findNamed(name, pid, display, true);
}

unsigned long waitForWindowNamed(const std::string& name, long pid, std::chrono::seconds limit, const char* display) {
    return askUntilFound([&] { return findWindowNamed(name, pid, display); }, limit);
}

unsigned long waitForViewableWindowNamed(const std::string& name, long pid, std::chrono::seconds limit,
                                         const char* display) {
    return askUntilFound([&] { return findViewableWindowNamed(name, pid, display); }, limit);
}

bool sendDeleteWindow(unsigned long window, const char* display) {
    DisplayConnection connection(display);
    if (connection.display == nullptr || window == 0) {
        return false;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(connection.display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(connection.display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With NoEventMask the event goes to the client that created the window. The result tells that
    // the request was sent, not that the window closed.
    const bool sent = XSendEvent(connection.display, window, False, NoEventMask, &event) != 0;
    XFlush(connection.display);
    return sent;
}

int coloursAtCentre(unsigned long window, int side, const char* display) {
    DisplayConnection connection(display);
    XWindowAttributes attributes{};
    if (connection.display == nullptr || window == 0 ||
        XGetWindowAttributes(connection.display, window, &attributes) == 0 || attributes.width < side ||
        attributes.height < side) {
        return 0;
    }
    // The square is centred: a width of 100 and a side of 20 start it at x = 40. A window smaller
    // than the side was turned away above.
    XImage* image = XGetImage(connection.display, window, (attributes.width - side) / 2,
                              (attributes.height - side) / 2, static_cast<unsigned>(side), static_cast<unsigned>(side),
                              AllPlanes, ZPixmap);
    if (image == nullptr) {
        return 0;
    }
    // Holds raw pixel values, so a square of one plain colour gives 1 and 0 is left to mean that
    // nothing could be read.
    std::set<unsigned long> colours;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            colours.insert(XGetPixel(image, x, y));
        }
    }
    XDestroyImage(image);
    return static_cast<int>(colours.size());
}

int waitForColoursAtCentre(unsigned long window, int side, int wanted, std::chrono::steady_clock::time_point until,
                           const char* display) {
    int colours = coloursAtCentre(window, side, display);
    while (colours < wanted && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        colours = coloursAtCentre(window, side, display);
    }
    return colours;
}

// Success means that the position changed, not that it equals (x, y), as a manager may place the
// window a little differently. A window asked to go where it already is therefore waits out the
// limit and gives false.
bool moveWindowTo(unsigned long window, int x, int y, std::chrono::seconds limit, const char* display) {
    DisplayConnection connection(display);
    int startX = 0, startY = 0;
    if (connection.display == nullptr || window == 0 || !screenPositionOf(connection.display, window, startX, startY)) {
        return false;
    }
    XMoveWindow(connection.display, window, x, y);
    XFlush(connection.display);
    const auto end = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int nowX = startX, nowY = startY;
        if (screenPositionOf(connection.display, window, nowX, nowY) && (nowX != startX || nowY != startY)) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// Checked from left to right: without a connection or a window the server is not asked, and x and
// y keep their values.
bool windowScreenPosition(unsigned long window, int& x, int& y, const char* display) {
    DisplayConnection connection(display);
    return connection.display != nullptr && window != 0 && screenPositionOf(connection.display, window, x, y);
}
