#pragma once
#include <wx/dialog.h>

#include <string>

class wxGauge;
class wxStaticText;

// The modeless progress dialog that plug-ins drive: a text, a bar of 0 to 100 and a button
// "Abbrechen" that does nothing the caller hears of.
class CProgressDialog : public wxDialog {
public:
    CProgressDialog(wxWindow* parent, const std::string& text, const std::string& title);

    wxGauge* getBar() const { return bar; }
    wxStaticText* getText() const { return label; }

private:
    wxGauge* bar = nullptr;
    wxStaticText* label = nullptr;
};

// Opens the dialog over the main window and shows it; the caller closes it.
CProgressDialog* openProgressDialog(wxWindow* parent, const std::string& text, const std::string& title);
// Sets the bar and the text and repaints at once; 0.
int updateProgressDialog(CProgressDialog* dialog, int position, const std::string& text);
// Moves the bar on by step and repaints at once.
void advanceProgressDialog(CProgressDialog* dialog, int step);
// Destroys the dialog; null is allowed.
void closeProgressDialog(CProgressDialog* dialog);
