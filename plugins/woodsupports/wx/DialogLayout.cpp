/*
 * Places controls by dialog units, so that the pages scale with the system's font. preparePage has
 * to run first on a page, because its font sets the size of a unit for each later placeControl.
 */
#include "plugins/woodsupports/wx/DialogLayout.h"

#include <wx/settings.h>
#include <wx/stattext.h>

#include <algorithm>

namespace woodsupports {

void placeControl(wxWindow* page, wxWindow* control, const DialogRect& rect) {
    const wxPoint position = wxDLG_UNIT(page, wxPoint(rect.x, rect.y));
    // The best size is the lower bound in each direction on its own: a long text can widen a
    // control while its height still comes from the rectangle.
    wxSize size = control->GetBestSize();
    if (rect.width > 0 && rect.height > 0) {
        const wxSize given = wxDLG_UNIT(page, wxSize(rect.width, rect.height));
        size.x = std::max(size.x, given.x);
        size.y = std::max(size.y, given.y);
    }
    control->SetSize(wxRect(position, size));
}

void preparePage(wxWindow* page) {
    page->SetFont(wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    page->SetMinSize(wxDLG_UNIT(page, wxSize(260, 217)));
}

wxString fromUtf8(const char* text) {
    return wxString::FromUTF8(text);
}

void addFlagGridLabels(wxWindow* page, int labelsRow, const PlugInTexts& texts) {
    const struct {
        const char* text;
        int x;
        int rowOffset;
    } labels[] = {
        {texts.left, 83, 0},       {texts.right, 150, 0},         {texts.handrails, 109, 12},
        {texts.catwalks, 109, 25}, {texts.wideSupports, 101, 38},
    };
    for (const auto& label : labels) {
        auto* text = new wxStaticText(page, wxID_ANY, fromUtf8(label.text));
        // With labelsRow 29 the catwalks label sits at 29 + 25 = 54.
        placeControl(page, text, {label.x, labelsRow + label.rowOffset});
    }
}

} // namespace woodsupports
