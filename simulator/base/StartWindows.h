#pragma once
#include <functional>

// The GUI windows of the start phase: the intro picture and the loading window with its label
// and progress bar. One of them is open at a time. Main thread, GL context current.

// Opens the intro window (the title picture over opaque green, covering the viewport) and
// notes the time it appeared.
void showIntroScreen();
// True once the intro has been shown for more than 3500 ms.
bool isIntroOver();
void closeIntroScreen();

// Renders every open GUI window.
void drawGuiWindows();

void createLoadingWindow();
// Shows text (when given) centred in the label and the bar at value 0..1, then draws the GUI
// windows and swaps, so every call shows at once. Without a loading window it only tells the
// listener.
void showLoadingProgress(const char* text, float value);
void destroyLoadingWindow();

// Tests and tools watch the progress reports through this; an empty function removes it.
void setLoadingProgressListener(std::function<void(const char* text, float value)> listener);

// The minimum time the intro picture stays, milliseconds.
constexpr unsigned kIntroMilliseconds = 3500;
