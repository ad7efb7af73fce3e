#pragma once
#include <chrono>
#include <string>

// A look at the X server the tests run on, for driving a program started out of process.

// The id of a top-level window of the process pid (_NET_WM_PID) whose name is name, 0 when
// there is none. Other test programs on the same display may show windows of that name.
unsigned long findWindowNamed(const std::string& name, long pid);
// findWindowNamed, asked every 20 ms until the window is there or limit has passed; 0 then.
unsigned long waitForWindowNamed(const std::string& name, long pid, std::chrono::seconds limit);
// Asks the window to close as a window manager does (WM_PROTOCOLS with WM_DELETE_WINDOW).
bool sendDeleteWindow(unsigned long window);
// How many different colours the square of side pixels at the centre of the window shows on
// the screen (its children's drawing included); 0 when it cannot be read.
int coloursAtCentre(unsigned long window, int side);
