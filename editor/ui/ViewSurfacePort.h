#pragma once
#include <string>

// The user-interface port's editing view as a drawing surface: its repaint, its scrolling
// (window pixels), its GL context and the main window the engine's renderer is made for. Each
// default does nothing and answers false, 0, empty or null, as before the view exists.
class ViewSurfacePort {
public:
    virtual ~ViewSurfacePort() = default;

    virtual void invalidateView();
    virtual void setViewScrollPosition(int x, int y);
    virtual void setViewScrollSizes(int totalWidth, int totalHeight, int pageWidth, int pageHeight, int lineWidth,
                                    int lineHeight);
    virtual void getViewScrollPosition(int& x, int& y);
    virtual bool makeViewGLCurrent();
    virtual void releaseViewGL();
    virtual int getColorDepth();  // bits per pixel
    // The view's GL vendor, renderer and version texts (empty without the view).
    virtual void getViewGLStrings(std::string& vendor, std::string& renderer, std::string& version);
    // The main window as the engine's renderer needs it; null before it exists.
    virtual void* getMainWindowHandle();
};
