#pragma once
#include <chrono>
#include <string>

// A look at the X server the tests run on, for driving a program started out of process. Each
// asks the display named display (null: $DISPLAY's).

// The id of a top-level window of the process pid (_NET_WM_PID; -1: a window that names no
// process) whose name is name (WM_NAME, else _NET_WM_NAME), 0 when there is none. Other test
// programs on the same display may show windows of that name.
unsigned long findWindowNamed(const std::string& name, long pid, const char* display = nullptr);
// findWindowNamed among the windows on the screen (mapped, their frames too).
unsigned long findViewableWindowNamed(const std::string& name, long pid, const char* display = nullptr);
// findWindowNamed, asked every 20 ms until the window is there or limit has passed; 0 then.
unsigned long waitForWindowNamed(const std::string& name, long pid, std::chrono::seconds limit,
                                 const char* display = nullptr);
// findViewableWindowNamed, asked the same way.
unsigned long waitForViewableWindowNamed(const std::string& name, long pid, std::chrono::seconds limit,
                                         const char* display = nullptr);
// Asks the window to close as a window manager does (WM_PROTOCOLS with WM_DELETE_WINDOW).
bool sendDeleteWindow(unsigned long window, const char* display = nullptr);
// How many different colours the square of side pixels at the centre of the window shows on
// the screen (its children's drawing included); 0 when it cannot be read. Read it on a desktop
// of the test's own: on a shared display another window can lie over the centre.
int coloursAtCentre(unsigned long window, int side, const char* display = nullptr);
// coloursAtCentre, asked every 20 ms until it reaches wanted or until has passed; its last answer.
int waitForColoursAtCentre(unsigned long window, int side, int wanted, std::chrono::steady_clock::time_point until,
                           const char* display = nullptr);
// Asks the window manager to move the window to (x, y) on the screen, as a drag of its title
// bar does, and waits for at most limit until the window has left the place it had. False
// when it has not.
bool moveWindowTo(unsigned long window, int x, int y, std::chrono::seconds limit, const char* display = nullptr);
// The place of the window's top left corner on the screen; false when it cannot be read.
bool windowScreenPosition(unsigned long window, int& x, int& y, const char* display = nullptr);
