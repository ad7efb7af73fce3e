#pragma once
#include <functional>
#include <string>

namespace vx3d::system {

// Icon flags of showMessageBox.
inline constexpr int kMessageBoxError = 2;
inline constexpr int kMessageBoxInformation = 4;

// The one seam every message box goes through. The default shows a modal box with an OK
// button; in tests (TARVELON_TEST set) and runs without a display it prints
// "<title>: <text>" to stderr instead, so nothing waits for a click that cannot come.
using MessageBoxHandler = std::function<void(int flags, const std::string& title, const std::string& text)>;
// An empty handler brings the default back.
void setMessageBoxHandler(MessageBoxHandler handler);

// Formats into 512 bytes (at most 511 characters, longer texts are cut) and shows the box.
void showMessageBox(int flags, const char* title, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// What a box that cannot be shown leaves: "<title>: <text>" on stderr.
void printMessageBox(const std::string& title, const std::string& text);

// True when message boxes go to stderr: TARVELON_TEST is set, or there is no display.
bool isHeadlessRun();

} // namespace vx3d::system
