#pragma once
#include <wx/string.h>
#include <wx/window.h>

#include "plugins/woodsupports/PlugInTexts.h"

namespace woodsupports {

// A control's rectangle in dialog units (x, y, width, height); a zero size takes the control's
// best size.
struct DialogRect {
    int x, y, width = 0, height = 0;
};

// Puts the control at the rectangle, converted with its page's font. A text that does not fit
// the given size widens the control rather than being cut.
void placeControl(wxWindow* page, wxWindow* control, const DialogRect& rect);
// Pages are 260 by 217 dialog units in the system's GUI font.
void preparePage(wxWindow* page);
wxString fromUtf8(const char* text);

// The grid of left and right handrails, catwalks and wide supports that both pages show,
// placed from the row of its column labels.
struct FlagGridBox {
    int id;
    int x;
    int rowOffset; // dialog units below the column labels
};
inline constexpr FlagGridBox kFlagGridBoxes[] = {
    {1009, 84, 12}, {1010, 155, 12}, {1012, 84, 25}, {1013, 155, 26}, {1014, 84, 38}, {1015, 155, 39},
};
void addFlagGridLabels(wxWindow* page, int labelsRow, const PlugInTexts& texts);

} // namespace woodsupports
