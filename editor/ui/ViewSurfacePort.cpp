/*
 * Supplies the editing view's defaults for the time before a window exists: requests do nothing
 * and queries report that nothing is available.
 */
#include "editor/ui/ViewSurfacePort.h"

void ViewSurfacePort::invalidateView() {}

void ViewSurfacePort::setViewScrollPosition(int, int) {}

void ViewSurfacePort::setViewScrollSizes(int, int, int, int, int, int) {}

void ViewSurfacePort::getViewScrollPosition(int& x, int& y) {
    // Both are set so that the caller does not read uninitialised values.
    x = 0;
    y = 0;
}

bool ViewSurfacePort::makeViewGLCurrent() { return false; }

void ViewSurfacePort::releaseViewGL() {}

int ViewSurfacePort::getColorDepth() { return 0; }

void ViewSurfacePort::getViewGLStrings(std::string& vendor, std::string& renderer, std::string& version) {
    vendor.clear();
    renderer.clear();
    version.clear();
}

void* ViewSurfacePort::getMainWindowHandle() { return nullptr; }
