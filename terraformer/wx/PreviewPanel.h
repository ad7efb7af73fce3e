#pragma once
#include <wx/dc.h>
#include <wx/image.h>
#include <wx/panel.h>

#include "terraformer/image/TerraImage.h"

namespace terraformer {

// The picture a preview bitmap holds (blue, green, red, bottom row first) as the toolkit's
// image, top row first. An image without a preview bitmap gives an invalid image.
wxImage imageOfPreviewBitmap(const TerraImage& image);

// Draws the whole preview bitmap stretched into the rectangle with the smooth, high-quality
// scaling; nothing for an image without one.
void drawPreview(wxDC& dc, const TerraImage& image, int x, int y, int width, int height);
// The preview bitmap stretched smoothly to width x height (at least 1 x 1); a 1 x 1 black
// picture for an image without one.
wxBitmap scaledPreview(const TerraImage& image, int width, int height);

// Shows a preview bitmap stretched smoothly to the panel's size; refresh() after it changed.
// The bitmap is only borrowed and must outlive the panel.
class PreviewPanel : public wxPanel {
public:
    PreviewPanel(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, const TerraImage& image);

    void refresh();
    // The picture as last drawn, at the panel's size.
    const wxBitmap& shownBitmap() const { return shown; }

private:
    void onPaint(wxPaintEvent& event);

    const TerraImage& image;
    wxBitmap shown;
};

} // namespace terraformer
