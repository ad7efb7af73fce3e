/*
 * Turns a preview bitmap into a toolkit picture, scales it and draws it, either into a given DC or
 * in a panel of its own. The panel scales once in refresh() and keeps the result, so a repaint
 * only copies it. It does not watch the borrowed image, so whoever changes the image has to call
 * refresh().
 */
#include "terraformer/wx/PreviewPanel.h"

#include <wx/dcclient.h>

namespace terraformer {

wxImage imageOfPreviewBitmap(const TerraImage& image) {
    if (!image.hasPreviewBitmap() || image.bytesPerPixel < 3 || image.width < 1 || image.height < 1) {
        return wxImage();
    }
    // The pixels are left uncleared because the loop below writes all of them.
    wxImage picture(image.width, image.height, false);
    unsigned char* out = picture.GetData();
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const uint8_t* bgr = image.previewBitmap.data() + previewBitmapOffset(image, x, y);
            *out++ = bgr[2];
            *out++ = bgr[1];
            *out++ = bgr[0];
        }
    }
    return picture;
}

wxBitmap scaledPreview(const TerraImage& image, int width, int height) {
    wxImage picture = imageOfPreviewBitmap(image);
    if (!picture.IsOk()) {
        // Scale needs a valid picture, so a cleared black pixel stands in.
        picture = wxImage(1, 1, true);
    }
    return wxBitmap(picture.Scale(std::max(width, 1), std::max(height, 1), wxIMAGE_QUALITY_HIGH));
}

void drawPreview(wxDC& dc, const TerraImage& image, int x, int y, int width, int height) {
    if (image.hasPreviewBitmap() && width > 0 && height > 0) {
        dc.DrawBitmap(scaledPreview(image, width, height), x, y);
    }
}

PreviewPanel::PreviewPanel(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                           const TerraImage& image)
    : wxPanel(parent, id, position, size, wxBORDER_NONE), image(image) {
    // Needed for painting through onPaint alone, without a background erase first.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &PreviewPanel::onPaint, this);
    refresh();
}

void PreviewPanel::refresh() {
    const wxSize size = GetClientSize();
    shown = scaledPreview(image, size.x, size.y);
    // No erase is asked for, since the picture covers the client area it was scaled to.
    Refresh(false);
}

void PreviewPanel::onPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    if (shown.IsOk()) {
        dc.DrawBitmap(shown, 0, 0);
    }
}

} // namespace terraformer
