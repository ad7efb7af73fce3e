#pragma once
#include <wx/dialog.h>

#include "editor/wx/dialogs/TipOfTheDayModel.h"

class CTipOfDayField;
class wxCheckBox;
class wxButton;

// The tip of the day: the tip field, "&Show tips at startup", "&Next tip" and "&Close".
class CTipOfTheDayDialog : public wxDialog {
public:
    CTipOfTheDayDialog(wxWindow* parent, TipOfTheDayModel& model);

    CTipOfDayField* getField() const { return field; }
    wxCheckBox* getShowAtStartup() const { return showAtStartup; }
    wxButton* getNextTip() const { return nextTip; }

private:
    void onNextTip(wxCommandEvent& event);

    TipOfTheDayModel& model;
    CTipOfDayField* field = nullptr;
    wxCheckBox* showAtStartup = nullptr;
    wxButton* nextTip = nullptr;
};

// Runs the dialog on the global language texts. True when it was closed with "&Close", after
// the check box went into showAtStartup; otherwise the flag is unchanged.
bool showTipOfTheDayDialog(wxWindow* parent, bool& showAtStartup);
