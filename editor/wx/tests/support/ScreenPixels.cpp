/*
 * Copies the window's client area from the screen into a bitmap and counts the pixels with a
 * colour channel above zero; whatever covers the window there is counted with it.
 */
#include "editor/wx/tests/support/ScreenPixels.h"

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/window.h>

int countLitScreenPixels(wxWindow* window) {
    const wxSize size = window->GetClientSize();
    if (size.GetWidth() <= 0 || size.GetHeight() <= 0) {
        return 0;
    }
    const wxPoint origin = window->ClientToScreen(wxPoint(0, 0));
    wxBitmap shot(size.GetWidth(), size.GetHeight(), 24);
    {
        // Both contexts end with this block, so the bitmap is released before it is converted.
        wxScreenDC screen;
        wxMemoryDC memory(shot);
        memory.Blit(0, 0, size.GetWidth(), size.GetHeight(), &screen, origin.x, origin.y);
    }
    const wxImage image = shot.ConvertToImage();
    const unsigned char* rgb = image.GetData();
    int lit = 0;
    for (int i = 0; i < size.GetWidth() * size.GetHeight(); ++i) {
        if (rgb[3 * i] != 0 || rgb[3 * i + 1] != 0 || rgb[3 * i + 2] != 0) {
            ++lit;
        }
    }
    return lit;
}
