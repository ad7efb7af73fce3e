/*
 * Paints a single colour and lets the user replace it through the port's colour dialog. A click
 * leads to chooseColour, which stores the answer, repaints and tells the parent; setColour and
 * exchange store a colour without sending the event. The painting reads the same stored value, so
 * each change is followed by a Refresh.
 */
#include "editor/wx/controls/CColorField.h"

#include <wx/dcbuffer.h>
#include <wx/renderer.h>

#include "editor/ui/UserInterfacePort.h"
#include "engine/util/ColourPacking.h"

wxDEFINE_EVENT(EVT_COLOR_FIELD_CHANGED, wxCommandEvent);

namespace {

// Red is the lowest byte: 0x00332211 gives red 0x11, green 0x22 and blue 0x33.
wxColour toColour(uint32_t rgb) { return wxColour(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }


} // namespace

CColorField::CColorField(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxWindow(parent, id, wxDefaultPosition, size, wxWANTS_CHARS) {
    // wxAutoBufferedPaintDC needs this style; onPaint then has to fill the whole client area
    // itself.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CColorField::onPaint, this);
    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent& event) {
        // Skip lets the toolkit's own focus handling run too; the repaint draws or removes the
        // focus rectangle.
        event.Skip();
        Refresh();
    });
    Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        Refresh();
    });
    Bind(wxEVT_CHAR, [](wxKeyEvent&) {});  // typed characters are swallowed
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent&) {
        SetFocus();
        chooseColour();
    });
}

void CColorField::exchange(bool toControl, uint32_t& colour) {
    if (toControl) {
        setColour(colour);
        return;
    }
    uint8_t rgba[4];
    getColour(rgba);
    colour = static_cast<uint32_t>(rgba[0]) | (static_cast<uint32_t>(rgba[1]) << 8) |
             (static_cast<uint32_t>(rgba[2]) << 16) | (static_cast<uint32_t>(rgba[3]) << 24);
}

void CColorField::setColour(uint32_t colour) {
    rgb = vx3d::maskRGB(colour);
    Refresh();
}

void CColorField::getColour(uint8_t out[4]) const { vx3d::rgbToRGBA(rgb, out); }

bool CColorField::chooseColour() {
    uint32_t answer = rgb | 0xFF000000u;
    if (!userInterface().runColourDialog(answer)) {
        return false;
    }
    // The alpha added for the dialog is masked off before comparing, so a difference in alpha
    // alone is no change.
    const uint32_t chosen = vx3d::maskRGB(answer);
    if (chosen == rgb) {
        return false;
    }
    rgb = chosen;
    Refresh();
    wxCommandEvent changed(EVT_COLOR_FIELD_CHANGED, GetId());
    changed.SetEventObject(this);
    // Sent after rgb is stored, so a handler that asks the field already gets the new colour.
    if (GetParent() != nullptr) {
        GetParent()->GetEventHandler()->ProcessEvent(changed);
    }
    return true;
}

void CColorField::onPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(toColour(rgb)));
    dc.DrawRectangle(0, 0, size.GetWidth() + 1, size.GetHeight() + 1);
    if (HasFocus()) {
        wxRendererNative::Get().DrawFocusRect(this, dc, wxRect(size).Deflate(1));
    }
}
