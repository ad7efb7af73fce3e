#pragma once
#include <cstdint>
#include <vector>

class CMainView;

// A frame of the editing view as a paint draws it, read back from the back buffer before it is
// swapped (the X screen of a GL canvas under Xvfb may still show an older frame): RGB bytes,
// rows top down, client width times height pixels. Empty, with a test failure, when the view's
// context cannot be made current.
std::vector<uint8_t> drawnFrame(CMainView& view);
