/*
 * Draws each tool-bar button's picture in code, as white signs on a coloured tile.
 * makeToolBarPicture looks the command up in a constant table that gives the tile's colour and a
 * text of up to two characters. A text is centred on the tile; an empty text or a command without
 * a row goes to drawSign, which draws a shape instead. Each call builds a new bitmap and nothing
 * is kept between calls. The shapes use fixed coordinates that fit 16 by 15 pixels, so a change of
 * the size constants would move the texts but not the shapes.
 */
#include "editor/wx/resources/ToolBarPictures.h"

#include <wx/dcmemory.h>

#include <cstring>

#include "editor/shell/CommandIds.h"

namespace {

// One row of the table. The text points to a string literal, so rows can be constants and nothing
// has to be freed.
struct ToolSign {
    int id;
    const char* text;  // one or two characters drawn on the tile; empty for a drawn sign
    unsigned char red, green, blue;
};

// Files and history grey-blue, views blue, simulation green, supports brown and steel,
// segments orange, editing violet.
constexpr ToolSign kSigns[] = {
    {kCmdNew, "", 90, 110, 140},
    {kCmdLoad, "", 90, 110, 140},
    {kCmdSave, "", 90, 110, 140},
    {kCmdUndo, "", 90, 110, 140},
    {kCmdRedo, "", 90, 110, 140},
    {kCmdViewTop, "T", 40, 80, 170},
    {kCmdViewFront, "F", 40, 80, 170},
    {kCmdViewBack, "B", 40, 80, 170},
    {kCmdViewLeft, "L", 40, 80, 170},
    {kCmdViewRight, "R", 40, 80, 170},
    {kCmdView3D, "3D", 40, 80, 170},
    {kCmdZoomIn, "+", 40, 80, 170},
    {kCmdZoomOut, "-", 40, 80, 170},
    {kCmdShowInside3D, "i", 40, 80, 170},
    {kCmdStartSimulation, "", 30, 140, 60},
    {kCmdStopSimulation, "", 30, 140, 60},
    {kCmdRideOnCoaster, "R", 30, 140, 60},
    {kCmdStartSimulator, "S", 30, 140, 60},
    {kCmdFundamentNode, "F", 120, 90, 60},
    {kCmdFreeNode, "N", 120, 90, 60},
    {kCmdNormalTrackNode, "T", 120, 90, 60},
    {kCmdLBeam, "L", 110, 120, 130},
    {kCmdHBeam, "H", 110, 120, 130},
    {kCmdThinTube, "1", 110, 120, 130},
    {kCmdMediumTube, "2", 110, 120, 130},
    {kCmdLargeTube, "3", 110, 120, 130},
    {kCmdXLargeTube, "4", 110, 120, 130},
    {kCmdXXLargeTube, "5", 110, 120, 130},
    {kCmdFlatWoodenBeam, "W", 150, 100, 50},
    {kCmdLargeWoodenBeam, "W", 150, 100, 50},
    {kCmdSmallWoodenBeam, "w", 150, 100, 50},
    {kCmdSingleSupport, "S", 120, 90, 60},
    {kCmdComplexSupport, "C", 120, 90, 60},
    {kCmdInvertedSupport, "I", 120, 90, 60},
    {kCmdBankingSupport90, "9", 120, 90, 60},
    {kCmdSmallInvertedSupport, "i", 120, 90, 60},
    {kCmdAShapeSupport, "A", 120, 90, 60},
    {kCmdLoopingBoxSupport, "O", 120, 90, 60},
    {kCmdSegmentSettings, "S", 200, 110, 30},
    {kCmdSplitUp, "Y", 200, 110, 30},
    {kCmdSegmentTransform, "X", 200, 110, 30},
    {kCmdRollCCW45, "<4", 200, 110, 30},
    {kCmdRollCCW10, "<1", 200, 110, 30},
    {kCmdRollCCW1, "<", 200, 110, 30},
    {kCmdRollZero, "0", 200, 110, 30},
    {kCmdRollCW1, ">", 200, 110, 30},
    {kCmdRollCW10, "1>", 200, 110, 30},
    {kCmdRollCW45, "4>", 200, 110, 30},
    {kCmdLockHandles, "H", 200, 110, 30},
    {kCmdContinuousRolling, "C", 200, 110, 30},
    {kCmdRelativeRolling, "r", 200, 110, 30},
    {kCmdSelectModify, "", 120, 60, 150},
    {kCmdAddVertexToEnd, "V", 120, 60, 150},
    {kCmdAddVertexBeforeFirst, "v", 120, 60, 150},
    {kCmdAddSceneryObject, "O", 120, 60, 150},
    {kCmdAddSupport, "P", 120, 60, 150},
    {kCmdTerraform, "~", 120, 60, 150},
    {kCmdSnap, "#", 120, 60, 150},
};

// Searches the rows in order, so the first of two rows with the same id would win. The result
// points into the constant table and stays valid; it is null for a command without a row.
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
    // Pen and brush are both white because the pen draws the outline and the brush the inside;
    // with wx's default black pen the shapes would get dark edges.
    dc.SetPen(*wxWHITE_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    switch (id) {
    case kCmdNew:
        dc.DrawRectangle(4, 2, 8, 11);
        break;
    case kCmdLoad:
        dc.DrawRectangle(2, 5, 12, 7);
        // The folder's tab fills rows 3 and 4, just above the body that starts at row 5.
        dc.DrawRectangle(2, 3, 5, 2);
        break;
    case kCmdSave:
        dc.DrawRectangle(3, 2, 10, 11);
        // Filling with the tile's own colour cuts the label out of the white disk. The colour
        // repeats the kCmdSave row of the table, so the two must change together.
        dc.SetBrush(wxBrush(wxColour(90, 110, 140)));
        dc.DrawRectangle(5, 3, 6, 4);
        break;
    case kCmdUndo: {
        const wxPoint arrow[] = {{2, 7}, {7, 2}, {7, 12}};
        dc.DrawPolygon(3, arrow);
        dc.DrawRectangle(7, 6, 7, 3);
        break;
    }
    case kCmdRedo: {
        // The undo arrow mirrored: each x becomes 16 - x, so the tip moves from 2 to 14 and the
        // base from 7 to 9.
        const wxPoint arrow[] = {{14, 7}, {9, 2}, {9, 12}};
        dc.DrawPolygon(3, arrow);
        dc.DrawRectangle(2, 6, 7, 3);
        break;
    }
    case kCmdStartSimulation: {
        const wxPoint play[] = {{5, 2}, {12, 7}, {5, 12}};
        dc.DrawPolygon(3, play);
        break;
    }
    case kCmdStopSimulation:
        dc.DrawRectangle(4, 3, 8, 8);
        break;
    // Reached by kCmdSelectModify and by ids without a row, which get the arrow on a grey tile.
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
        // Two characters such as "3D" take the smaller size to fit the 16 pixels. The font must be
        // set before the text is measured, or the centring would use another font's extent.
        dc.SetFont(wxFontInfo(std::strlen(sign->text) > 1 ? 6 : 8).Bold());
        const wxSize extent = dc.GetTextExtent(sign->text);
        dc.DrawText(sign->text, (kToolPictureWidth - extent.GetWidth()) / 2,
                    (kToolPictureHeight - extent.GetHeight()) / 2);
    } else {
        drawSign(dc, commandId);
    }
    // The bitmap is released from the drawing context first, as wx wants a bitmap free of any
    // context before it is used elsewhere.
    dc.SelectObject(wxNullBitmap);
    return bitmap;
}
