#pragma once
#include <wx/bitmap.h>
#include <wx/vlbox.h>
#include <wx/window.h>

#include <cstdint>
#include <memory>
#include <vector>

class wxDC;

// A picture for the screen, made from RGBA pixels (rows in the order given).
class CMyBitmap {
public:
    CMyBitmap() = default;
    // False (and no picture) when the size is not positive or the pixels are too few.
    bool create(const uint8_t* rgba, size_t byteCount, int width, int height);
    void draw(wxDC& dc, int x, int y) const;
    bool isOk() const { return bitmap.IsOk(); }
    const wxBitmap& get() const { return bitmap; }
    wxBitmap& get() { return bitmap; }

private:
    wxBitmap bitmap;
};

// Fills target with the pixels scaled to the destination size with smooth filtering.
bool drawBitmapScaled(CMyBitmap& target, const wxWindow* window, const uint8_t* rgba, size_t byteCount, int width,
                      int height, int destinationWidth, int destinationHeight);

// A frame that shows one picture at its top left corner (or nothing).
class CMyBitmapRect : public wxWindow {
public:
    CMyBitmapRect(wxWindow* parent, wxWindowID id, const wxSize& size);
    // Takes the picture over (null: none) and repaints.
    void setBitmap(std::unique_ptr<CMyBitmap> bitmap);
    const CMyBitmap* getBitmap() const { return shown.get(); }

private:
    std::unique_ptr<CMyBitmap> shown;
};

// The coaster styles' picture list: entries of 150 x 120 without text, each a picture drawn at
// (15, 15) on the highlight colour when selected.
class CCoasterStyleOwnerDrawListBox : public wxVListBox {
public:
    static constexpr int kEntryWidth = 150;
    static constexpr int kEntryHeight = 120;

    CCoasterStyleOwnerDrawListBox(wxWindow* parent, wxWindowID id, const wxSize& size);
    // Appends an entry with the picture; its index, or -1 (wxNOT_FOUND) when the pixels do not
    // make a picture.
    int addPicture(const uint8_t* rgba, size_t byteCount, int width, int height);
    void removeEntry(size_t index);
    const CMyBitmap* getPicture(size_t index) const;
    // Draws an entry into rect as the list's paint does: its background, then its picture.
    void drawEntry(wxDC& dc, const wxRect& rect, size_t index) const {
        OnDrawBackground(dc, rect, index);
        OnDrawItem(dc, rect, index);
    }

private:
    void OnDrawItem(wxDC& dc, const wxRect& rect, size_t index) const override;
    void OnDrawBackground(wxDC& dc, const wxRect& rect, size_t index) const override;
    wxCoord OnMeasureItem(size_t index) const override;

    std::vector<std::unique_ptr<CMyBitmap>> pictures;
};
