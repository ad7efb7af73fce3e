#pragma once
#include <wx/dialog.h>

namespace terraformer {

// The About box: the program's picture ("data/terraformer/about.png" of the program folder,
// left out when it cannot be read), its name and version, and OK.
class AboutDialog : public wxDialog {
public:
    explicit AboutDialog(wxWindow* owner);

    bool hasPicture() const { return picture != nullptr; }

private:
    wxWindow* picture = nullptr;
};

// Runs the About box modally.
int openAboutDialog(wxWindow* owner);

} // namespace terraformer
