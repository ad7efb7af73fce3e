#pragma once
class wxWindow;
class wxImage;

// How many pixels of the window's client area, as the X server shows it now, are not black.
int countLitScreenPixels(wxWindow* window);
// The window's client area as the X server shows it now (an empty image for an empty window).
wxImage grabClientArea(wxWindow* window);
