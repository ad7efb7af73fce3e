/*
 * Draws one frame at once and returns its pixels: the view's context is made current, OnViewDraw
 * draws, glFinish waits until the drawing is done, and the back buffer is read and turned over.
 */
#include "editor/wx/tests/support/DrawnFrame.h"

#include <gtest/gtest.h>

#include <cstddef>

// wx's GL canvas before the engine's GL names.
#include "editor/wx/view/CMainView.h"
#include "editor/shell/ViewGLWorkers.h"
#include "engine/render/GL.h"

std::vector<uint8_t> drawnFrame(CMainView& view) {
    std::vector<uint8_t> rgb;
    if (!view.makeCurrent()) {
        ADD_FAILURE() << "the view's context";
        return rgb;
    }
    const int width = view.getClientWidth();
    const int height = view.getClientHeight();
    OnViewDraw();
    glFinish();
    std::vector<uint8_t> bottomUp(size_t(width) * size_t(height) * 3);
    glReadBuffer(GL_BACK);
    // The buffer has no padding between rows. At the default alignment of 4, a width of 5 would
    // take 16 bytes a row instead of 15, and the read would run past the end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
    rgb.reserve(bottomUp.size());
    // OpenGL gives the bottom row first, so the last row read is copied first.
    for (int row = height - 1; row >= 0; --row) {
        rgb.insert(rgb.end(), bottomUp.begin() + ptrdiff_t(row) * width * 3,
                   bottomUp.begin() + ptrdiff_t(row + 1) * width * 3);
    }
    return rgb;
}
