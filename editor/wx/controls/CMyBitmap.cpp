/*
 * Turns raw RGBA pixels into toolkit bitmaps and shows them in a plain window or in a list.
 * CMyBitmap::create and drawBitmapScaled both convert through toImage, which checks the sizes
 * first, and both leave an empty bitmap on failure. The list owns its pictures in a vector whose
 * indices are the entry numbers, so each change of the vector is followed by a new item count and
 * a repaint.
 */
#include "editor/wx/controls/CMyBitmap.h"

#include <wx/dc.h>
#include <wx/dcclient.h>
#include <wx/image.h>
#include <wx/settings.h>

namespace {

// wxImage keeps colour and alpha apart; malloc'd, because the image frees them with free().
bool toImage(const uint8_t* rgba, size_t byteCount, int width, int height, wxImage& image) {
    // Dividing the byte count avoids the overflow that multiplying the sizes could bring. For 100
    // x 50 pixels, 20000 bytes give 20000 / 4 / 100 = 50 rows and pass; 19999 bytes give 49 and
    // fail.
    if (rgba == nullptr || width <= 0 || height <= 0 ||
        byteCount / 4 / static_cast<size_t>(width) < static_cast<size_t>(height)) {
        return false;
    }
    const size_t pixels = static_cast<size_t>(width) * height;
    auto* colour = static_cast<unsigned char*>(malloc(pixels * 3));
    if (colour == nullptr) {
        return false;
    }
    for (size_t i = 0; i < pixels; ++i) {
        colour[3 * i] = rgba[4 * i];
        colour[3 * i + 1] = rgba[4 * i + 1];
        colour[3 * i + 2] = rgba[4 * i + 2];
    }
    image = wxImage(width, height, colour);
    return image.IsOk();
}

} // namespace

bool CMyBitmap::create(const uint8_t* rgba, size_t byteCount, int width, int height) {
    wxImage image;
    if (!toImage(rgba, byteCount, width, height, image)) {
        // A failed call also drops the picture held before, so isOk speaks for the latest create.
        bitmap = wxBitmap();
        return false;
    }
    bitmap = wxBitmap(image);
    return bitmap.IsOk();
}

void CMyBitmap::draw(wxDC& dc, int x, int y) const {
    if (bitmap.IsOk()) {
        dc.DrawBitmap(bitmap, x, y);
    }
}

bool drawBitmapScaled(CMyBitmap& target, const wxWindow* window, const uint8_t* rgba, size_t byteCount, int width,
                      int height, int destinationWidth, int destinationHeight) {
    wxImage image;
    // The destination is tested first, because Rescale needs positive sizes and no pixels need
    // converting for an empty target.
    if (destinationWidth <= 0 || destinationHeight <= 0 || !toImage(rgba, byteCount, width, height, image)) {
        target.get() = wxBitmap();
        return false;
    }
    image.Rescale(destinationWidth, destinationHeight, wxIMAGE_QUALITY_HIGH);
    (void)window;  // GTK bitmaps suit every window of the display
    target.get() = wxBitmap(image);
    return target.isOk();
}

CMyBitmapRect::CMyBitmapRect(wxWindow* parent, wxWindowID id, const wxSize& size) : wxWindow(parent, id, wxDefaultPosition, size) {
    Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
        // The paint DC is made even when there is no picture: a paint handler must create one, or
        // the window's area stays marked for repainting.
        wxPaintDC dc(this);
        if (shown) {
            shown->draw(dc, 0, 0);
        }
    });
}

void CMyBitmapRect::setBitmap(std::unique_ptr<CMyBitmap> bitmap) {
    // The picture held before is destroyed here, so a pointer obtained from getBitmap must not be
    // kept across this call.
    shown = std::move(bitmap);
    Refresh();
}

CCoasterStyleOwnerDrawListBox::CCoasterStyleOwnerDrawListBox(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxVListBox(parent, id, wxDefaultPosition, size) {}

int CCoasterStyleOwnerDrawListBox::addPicture(const uint8_t* rgba, size_t byteCount, int width, int height) {
    auto picture = std::make_unique<CMyBitmap>();
    // The entry is added after the picture is known to be good; a failure leaves the list and its
    // indices as they were.
    if (!picture->create(rgba, byteCount, width, height)) {
        return wxNOT_FOUND;
    }
    pictures.push_back(std::move(picture));
    SetItemCount(pictures.size());
    Refresh();
    return static_cast<int>(pictures.size() - 1);
}

void CCoasterStyleOwnerDrawListBox::removeEntry(size_t index) {
    if (index >= pictures.size()) {
        return;
    }
    // Later entries move down by one: after entry 1 is removed, the former entry 2 answers to
    // index 1. Callers that keep indices must adjust them.
    pictures.erase(pictures.begin() + static_cast<long>(index));
    SetItemCount(pictures.size());
    Refresh();
}

const CMyBitmap* CCoasterStyleOwnerDrawListBox::getPicture(size_t index) const {
    return index < pictures.size() ? pictures[index].get() : nullptr;
}

void CCoasterStyleOwnerDrawListBox::OnDrawBackground(wxDC& dc, const wxRect& rect, size_t index) const {
    const bool selected = IsSelected(index);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(wxSystemSettings::GetColour(selected ? wxSYS_COLOUR_HIGHLIGHT : wxSYS_COLOUR_WINDOW)));
    dc.DrawRectangle(rect);
}

void CCoasterStyleOwnerDrawListBox::OnDrawItem(wxDC& dc, const wxRect& rect, size_t index) const {
    if (index < pictures.size()) {
        // The offset counts from the entry's own rectangle: an entry whose top left is (0, 120)
        // has its picture at (15, 135).
        pictures[index]->draw(dc, rect.GetLeft() + 15, rect.GetTop() + 15);
    }
}

// One height for all entries, whatever the size of their pictures; a larger picture is not scaled
// down to fit.
wxCoord CCoasterStyleOwnerDrawListBox::OnMeasureItem(size_t) const { return kEntryHeight; }
