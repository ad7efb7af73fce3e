#pragma once
#include <wx/dialog.h>

#include "editor/dialogs/InsertElementSettings.h"

class wxCheckBox;
class wxSlider;
class wxStaticText;

// Insert element: "&Mirror", the scale slider (25% .. 300%) with its percentage, OK, Cancel
// and "&Help".
class CInsertElementDialog : public wxDialog {
public:
    CInsertElementDialog(wxWindow* parent, const InsertElementSettings& settings);

    // The dialog's values (scale from the slider, mirror from the check box).
    InsertElementSettings getSettings() const;
    wxSlider* getSlider() const { return slider; }
    wxStaticText* getPercentage() const { return percentage; }
    wxCheckBox* getMirror() const { return mirror; }

private:
    void onSlider(wxCommandEvent& event);

    wxCheckBox* mirror = nullptr;
    wxSlider* slider = nullptr;
    wxStaticText* percentage = nullptr;
};

// Runs the dialog; true for OK after the scale and the mirror flag went into settings.
bool showInsertElementDialog(wxWindow* parent, InsertElementSettings& settings);
