/*
 * Draws the editor's pictures and tool cursors at run time instead of loading image files.
 * Pictures are chosen by resource id and cursors by tool kind, and each is painted through a
 * memory DC into a 24-bit bitmap. A cursor additionally goes through a wxImage, which carries its
 * transparency and hot spot.
 */
#include "editor/wx/resources/EditorPictures.h"

#include <wx/dcmemory.h>
#include <wx/image.h>

namespace {

constexpr int kCursorSize = 32;

// Tags of kinds 3 to 30: segment types, scenery, nodes, beams and tubes, supports, terraform.
const char* const kToolTags[] = {
    "T",  "St", "L",  "B",  "Tr",                                // 3-7 vertices of a segment type
    "Tree", "Obj", "F", "N", "R",                                // 8-12
    "Wf", "Wl", "Ws", "L", "H", "t1", "t2", "t3", "t4", "t5",    // 13-22 beams and tubes
    "S1", "S2", "Arc", "180", "90", "Box", "Lp",                 // 23-29 supports
    "Ter",                                                       // 30
};

wxBitmap drawPicture(int width, int height, const wxColour& top, const wxColour& bottom, const wxString& title) {
    wxBitmap bitmap(width, height, 24);
    wxMemoryDC dc(bitmap);
    dc.GradientFillLinear(wxRect(0, 0, width, height), top, bottom, wxSOUTH);
    if (!title.empty()) {
        dc.SetTextForeground(*wxWHITE);
        // Pictures at least 100 pixels high get the large title: 240 takes size 20, while 64 and
        // 40 take size 9.
        dc.SetFont(wxFontInfo(height >= 100 ? 20 : 9).Bold());
        const wxSize extent = dc.GetTextExtent(title);
        dc.DrawText(title, (width - extent.GetWidth()) / 2, (height - extent.GetHeight()) / 2);
    }
    // A bitmap should not be used elsewhere while it is still selected into a DC, so it is
    // released before the return.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

wxBitmap drawBulb() {
    wxBitmap bitmap(34, 34, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(wxColour(127, 127, 127)));
    dc.Clear();
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(wxBrush(wxColour(255, 230, 80)));
    dc.DrawCircle(17, 13, 10);
    dc.SetBrush(wxBrush(wxColour(160, 160, 160)));
    // Drawn after the circle, which reaches down to y = 23, so the base starting at y = 22 covers
    // its lower edge. Both are centred on x = 17.
    dc.DrawRectangle(12, 22, 11, 8);
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}

// A cross-hair on a transparent square, hot spot at its centre, the tag at the lower right.
wxCursor drawToolCursor(const char* tag, bool fourWayArrows) {
    wxBitmap bitmap(kCursorSize, kCursorSize, 24);
    {
        // The inner scope ends the DC's hold on the bitmap before it is converted to an image.
        wxMemoryDC dc(bitmap);
        // Black serves as the transparent colour below, so anything meant to be visible has to be
        // drawn in another colour.
        dc.SetBackground(*wxBLACK_BRUSH);
        dc.Clear();
        dc.SetPen(wxPen(*wxWHITE, 1));
        const int c = kCursorSize / 2;
        dc.DrawLine(c, 2, c, kCursorSize - 2);
        dc.DrawLine(2, c, kCursorSize - 2, c);
        if (fourWayArrows) {
            dc.SetBrush(*wxWHITE_BRUSH);
            const wxPoint up[] = {{c, 0}, {c - 4, 5}, {c + 4, 5}};
            const wxPoint down[] = {{c, kCursorSize - 1}, {c - 4, kCursorSize - 6}, {c + 4, kCursorSize - 6}};
            const wxPoint left[] = {{0, c}, {5, c - 4}, {5, c + 4}};
            const wxPoint right[] = {{kCursorSize - 1, c}, {kCursorSize - 6, c - 4}, {kCursorSize - 6, c + 4}};
            dc.DrawPolygon(3, up);
            dc.DrawPolygon(3, down);
            dc.DrawPolygon(3, left);
            dc.DrawPolygon(3, right);
        }
        if (tag != nullptr && tag[0] != '\0') {
            dc.SetFont(wxFontInfo(6));
            dc.SetTextForeground(wxColour(255, 255, 0));
            // The tag starts at 18, 18, just off the cross lines at 16, and has 14 pixels each way
            // before the bitmap cuts it off.
            dc.DrawText(tag, c + 2, c + 2);
        }
    }
    wxImage image = bitmap.ConvertToImage();
    // Every pure black pixel becomes transparent, leaving the white lines and the yellow tag.
    image.SetMaskColour(0, 0, 0);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_X, kCursorSize / 2);
    image.SetOption(wxIMAGE_OPTION_CUR_HOTSPOT_Y, kCursorSize / 2);
    return wxCursor(image);
}

} // namespace

const char* toolCursorTag(int kind) {
    // The bounds match the table's 28 entries: kind 8 reads index 5, "Tree", and kind 30 the last
    // one. Other kinds give an empty string, never null.
    if (kind < 3 || kind > 30) {
        return "";
    }
    return kToolTags[kind - 3];
}

wxBitmap makeEditorPicture(int id) {
    switch (id) {
    case 156:
        return drawBulb();
    case 157:
        return drawPicture(64, 64, wxColour(30, 60, 140), wxColour(90, 160, 230), "TE");
    case 169:
        return drawPicture(180, 40, wxColour(140, 40, 30), wxColour(230, 120, 60), "Tarvelon Coasters");
    case 223:
        return drawPicture(400, 240, wxColour(20, 40, 110), wxColour(80, 150, 220), "Tarvelon Editor");
    default:
        // An unknown id gives an invalid bitmap, which a caller can detect with IsOk.
        return wxBitmap();
    }
}

wxCursor makeToolCursor(int kind) {
    if (kind == 1) {
        return wxCursor(wxCURSOR_WAIT);
    }
    if (kind == 2) {
        // The one kind drawn with arrow heads at the ends of the cross, and without a tag.
        return drawToolCursor("", true);
    }
    if (kind >= 3 && kind <= 30) {
        return drawToolCursor(toolCursorTag(kind), false);
    }
    // Kinds outside 1 to 30 fall back to the ordinary arrow.
    return wxCursor(wxCURSOR_ARROW);
}
