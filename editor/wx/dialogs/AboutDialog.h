#pragma once
#include <wx/dialog.h>

#include "editor/dialogs/AboutInfo.h"

// The about box: the version, "GL_VENDOR:", "GL_RENDERER:", "GL_VERSION:" with their strings
// ("unknown" when empty), pictures 157 and 169 and "&OK".
class CInfoDialog : public wxDialog {
public:
    CInfoDialog(wxWindow* parent, const AboutInfo& info);
    // The texts shown in the fields 1139, 1054, 1055 and 1056.
    wxString getFieldText(int id) const;
};

void showAboutDialog(wxWindow* parent, const AboutInfo& info);
