/*
 * Lays out the About box from the top down at fixed positions, the text and button moving down by
 * the picture's height when one could be loaded.
 */
#include "terraformer/wx/AboutDialog.h"

#include <wx/button.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "engine/platform/PathHelpers.h"
#include "terraformer/dialogs/AboutTexts.h"
#include "terraformer/util/TerraText.h"

namespace terraformer {

namespace {

wxImage aboutPicture() {
    // Image handlers are registered for the whole program, so the check keeps a second opening
    // from adding another. wxImage owns the handler and deletes it.
    if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr) {
        wxImage::AddHandler(new wxPNGHandler);
    }
    const std::string path = vx3d::system::resolveExistingPath(getProgramFolder() + "data/terraformer/about.png");
    wxImage image;
    const wxLogNull quiet;  // a missing picture leaves the box without one, not with a log window
    if (path.empty() || !image.LoadFile(wxString::FromUTF8(path.c_str()), wxBITMAP_TYPE_PNG)) {
        return wxImage();
    }
    return image;
}

} // namespace

AboutDialog::AboutDialog(wxWindow* owner) : wxDialog(owner, wxID_ANY, kAboutTitle) {
    int top = 10;
    const wxImage image = aboutPicture();
    if (image.IsOk()) {
        picture = new wxStaticBitmap(this, wxID_ANY, wxBitmap(image), wxPoint(10, top));
        // A picture 100 pixels high puts the text at 120, the button at 170 and the client height
        // at 210; without one they are 10, 60 and 100.
        top += image.GetHeight() + 10;
    }
    new wxStaticText(this, wxID_ANY, kAboutText, wxPoint(10, top));
    new wxButton(this, wxID_OK, "OK", wxPoint(90, top + 50), wxSize(85, -1));
    SetClientSize(276, top + 90);
}

int openAboutDialog(wxWindow* owner) {
    AboutDialog dialog(owner);
    return dialog.ShowModal();
}

} // namespace terraformer
