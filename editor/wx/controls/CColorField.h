#pragma once
#include <wx/window.h>

#include <cstdint>

// Sent to the parent when the user chose a different colour (id: the field's id, object: the
// field).
wxDECLARE_EVENT(EVT_COLOR_FIELD_CHANGED, wxCommandEvent);

// A colour swatch that opens the colour chooser on a click. Colours go in and out as 32-bit
// values with red in the lowest byte; the field keeps the low 24 bits and hands alpha 255 back.
class CColorField : public wxWindow {
public:
    CColorField(wxWindow* parent, wxWindowID id, const wxSize& size = wxSize(40, 20));

    // Data exchange: toControl shows colour's low 24 bits; otherwise colour gets red, green and
    // blue with alpha 255.
    void exchange(bool toControl, uint32_t& colour);
    void setColour(uint32_t colour);
    void getColour(uint8_t out[4]) const;
    uint32_t getRGB() const { return rgb; }

    // The click's work: the port's colour chooser preset with the colour; a confirmed different colour is
    // stored, repainted and announced. Answers whether it changed.
    bool chooseColour();

private:
    void onPaint(wxPaintEvent& event);

    uint32_t rgb = 0;  // 0x00BBGGRR
};
