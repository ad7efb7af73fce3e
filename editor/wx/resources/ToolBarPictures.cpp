#include "editor/wx/resources/ToolBarPictures.h"

#include <wx/dcmemory.h>

#include <cstring>

namespace {

struct ToolSign {
    int id;
    const char* text;  // one or two characters drawn on the tile; empty for a drawn sign
    unsigned char red, green, blue;
};

// Files and history grey-blue, views blue, simulation green, supports brown and steel,
// segments orange, editing violet.
constexpr ToolSign kSigns[] = {
    {57600, "", 90, 110, 140},    {57601, "", 90, 110, 140},    {57603, "", 90, 110, 140},
    {57643, "", 90, 110, 140},    {57644, "", 90, 110, 140},    {40043, "T", 40, 80, 170},
    {40028, "F", 40, 80, 170},    {40031, "B", 40, 80, 170},    {40029, "L", 40, 80, 170},
    {40030, "R", 40, 80, 170},    {40057, "3D", 40, 80, 170},   {40047, "+", 40, 80, 170},
    {40048, "-", 40, 80, 170},    {40181, "i", 40, 80, 170},    {40123, "", 30, 140, 60},
    {40122, "", 30, 140, 60},     {40132, "R", 30, 140, 60},    {40225, "S", 30, 140, 60},
    {40078, "F", 120, 90, 60},    {40081, "N", 120, 90, 60},    {40079, "T", 120, 90, 60},
    {40156, "L", 110, 120, 130},  {40155, "H", 110, 120, 130},  {40154, "1", 110, 120, 130},
    {40153, "2", 110, 120, 130},  {40152, "3", 110, 120, 130},  {40202, "4", 110, 120, 130},
    {40203, "5", 110, 120, 130},  {40228, "W", 150, 100, 50},   {40229, "W", 150, 100, 50},
    {40230, "w", 150, 100, 50},   {40149, "S", 120, 90, 60},    {40150, "C", 120, 90, 60},
    {40151, "I", 120, 90, 60},    {40168, "9", 120, 90, 60},    {40169, "i", 120, 90, 60},
    {40174, "A", 120, 90, 60},    {40256, "O", 120, 90, 60},    {40133, "S", 200, 110, 30},
    {40134, "Y", 200, 110, 30},   {40135, "X", 200, 110, 30},   {40139, "<4", 200, 110, 30},
    {40140, "<1", 200, 110, 30},  {40141, "<", 200, 110, 30},   {40142, "0", 200, 110, 30},
    {40143, ">", 200, 110, 30},   {40144, "1>", 200, 110, 30},  {40145, "4>", 200, 110, 30},
    {40146, "H", 200, 110, 30},   {40147, "C", 200, 110, 30},   {40184, "r", 200, 110, 30},
    {40070, "", 120, 60, 150},    {40246, "V", 120, 60, 150},   {40247, "v", 120, 60, 150},
    {40071, "O", 120, 60, 150},   {40072, "P", 120, 60, 150},   {40251, "~", 120, 60, 150},
    {40190, "#", 120, 60, 150},
};

const ToolSign* findSign(int id) {
    for (const ToolSign& sign : kSigns) {
        if (sign.id == id) {
            return &sign;
        }
    }
    return nullptr;
}

// The drawn signs: a page, an open folder, a disk, the two turning arrows, play, stop, the arrow.
void drawSign(wxDC& dc, int id) {
    dc.SetPen(*wxWHITE_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    switch (id) {
    case 57600:
        dc.DrawRectangle(4, 2, 8, 11);
        break;
    case 57601:
        dc.DrawRectangle(2, 5, 12, 7);
        dc.DrawRectangle(2, 3, 5, 2);
        break;
    case 57603:
        dc.DrawRectangle(3, 2, 10, 11);
        dc.SetBrush(wxBrush(wxColour(90, 110, 140)));
        dc.DrawRectangle(5, 3, 6, 4);
        break;
    case 57643: {
        const wxPoint arrow[] = {{2, 7}, {7, 2}, {7, 12}};
        dc.DrawPolygon(3, arrow);
        dc.DrawRectangle(7, 6, 7, 3);
        break;
    }
    case 57644: {
        const wxPoint arrow[] = {{14, 7}, {9, 2}, {9, 12}};
        dc.DrawPolygon(3, arrow);
        dc.DrawRectangle(2, 6, 7, 3);
        break;
    }
    case 40123: {
        const wxPoint play[] = {{5, 2}, {12, 7}, {5, 12}};
        dc.DrawPolygon(3, play);
        break;
    }
    case 40122:
        dc.DrawRectangle(4, 3, 8, 8);
        break;
    default: {
        const wxPoint pointer[] = {{4, 1}, {12, 9}, {8, 9}, {10, 13}, {8, 14}, {6, 10}, {4, 12}};
        dc.DrawPolygon(7, pointer);
        break;
    }
    }
}

} // namespace

wxBitmap makeToolBarPicture(int commandId) {
    const ToolSign* sign = findSign(commandId);
    const wxColour tile = sign != nullptr ? wxColour(sign->red, sign->green, sign->blue) : wxColour(100, 100, 100);
    wxBitmap bitmap(kToolPictureWidth, kToolPictureHeight, 24);
    wxMemoryDC dc(bitmap);
    dc.SetBackground(wxBrush(tile));
    dc.Clear();
    if (sign != nullptr && sign->text[0] != '\0') {
        dc.SetTextForeground(*wxWHITE);
        dc.SetFont(wxFontInfo(std::strlen(sign->text) > 1 ? 6 : 8).Bold());
        const wxSize extent = dc.GetTextExtent(sign->text);
        dc.DrawText(sign->text, (kToolPictureWidth - extent.GetWidth()) / 2,
                    (kToolPictureHeight - extent.GetHeight()) / 2);
    } else {
        drawSign(dc, commandId);
    }
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}
