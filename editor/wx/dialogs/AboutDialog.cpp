/*
 * Builds a modal about box from the strings in an AboutInfo and lets a caller read the shown texts
 * back by id. The constructor creates the widgets and nests sizers, which then set the dialog's
 * size; the texts are read once, so later changes to the record do not show.
 */
#include "editor/wx/dialogs/AboutDialog.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>

#include "wxui/WxText.h"
#include "editor/wx/resources/EditorPictures.h"

namespace {

constexpr int kVersionId = 1139;
constexpr int kVendorId = 1054;
constexpr int kRendererId = 1055;
constexpr int kGLVersionId = 1056;

// Used for the three GL strings only; an empty version text stays empty.
wxString orUnknown(const std::string& text) { return text.empty() ? wxString("unknown") : toWx(text); }

} // namespace

CInfoDialog::CInfoDialog(wxWindow* parent, const AboutInfo& info) : wxDialog(parent, wxID_ANY, "Tarvelon Editor") {
    auto* rows = new wxBoxSizer(wxVERTICAL);
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(new wxStaticBitmap(this, wxID_ANY, makeEditorPicture(157)), 0, wxALL, 8);
    auto* texts = new wxBoxSizer(wxVERTICAL);
    texts->Add(new wxStaticText(this, kVersionId, toWx(info.version)), 0, wxBOTTOM, 6);
    // Two columns with gaps of 4 and 8 pixels, so the loop below must add a label and its value in
    // turn to keep each pair on one row.
    auto* grid = new wxFlexGridSizer(2, 4, 8);
    const struct {
        const char* label;
        int id;
        // A reference into info, valid because the table is used only inside this constructor.
        const std::string& text;
    } lines[] = {{"GL_VENDOR:", kVendorId, info.vendor},
                 {"GL_RENDERER:", kRendererId, info.renderer},
                 {"GL_VERSION:", kGLVersionId, info.glVersion}};
    for (const auto& line : lines) {
        grid->Add(new wxStaticText(this, wxID_ANY, line.label));
        grid->Add(new wxStaticText(this, line.id, orUnknown(line.text)));
    }
    texts->Add(grid);
    top->Add(texts, 1, wxALL, 8);
    rows->Add(top);
    rows->Add(new wxStaticBitmap(this, wxID_ANY, makeEditorPicture(169)), 0, wxALIGN_CENTER | wxALL, 4);
    rows->Add(new wxButton(this, wxID_OK, "&OK"), 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(rows);
}

wxString CInfoDialog::getFieldText(int id) const {
    // An id without a window gives an empty text, the same result as a field whose label is empty.
    const wxWindow* field = FindWindow(id);
    return field != nullptr ? field->GetLabel() : wxString();
}

void showAboutDialog(wxWindow* parent, const AboutInfo& info) {
    CInfoDialog dialog(parent, info);
    dialog.ShowModal();
}
