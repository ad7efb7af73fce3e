#pragma once
class wxWindow;

// How many pixels of the window's client area, as the X server shows it now, are not black.
int countLitScreenPixels(wxWindow* window);
