/*
 * Runs the toolkit's file and colour dialogs modally and carries their results back into the
 * caller's variables. Paths cross between UTF-8 strings and wxString at the edges. Both file
 * dialogs split the caller's path into a starting folder and name, while saving loops until a name
 * is accepted or the user cancels. The caller's path or colour is written last, so a cancelled
 * dialog leaves it as it was.
 */
#include "terraformer/wx/FileDialogs.h"

#include <wx/colordlg.h>
#include <wx/filedlg.h>

#include "terraformer/ui/SavePath.h"

namespace terraformer {

namespace {

wxString toWx(const std::string& text) { return wxString::FromUTF8(text.c_str()); }
std::string fromWx(const wxString& text) { return std::string(text.utf8_str()); }

// The folder and the name a file dialog starts with.
struct DialogStart {
    wxString folder;
    wxString name;
};

// "/maps/a.trk" gives "/maps" and "a.trk"; "a.trk" has no slash and takes initialFolder. For
// "/a.trk" the slash is at 0, where substr would give an empty folder, so the root is named
// outright.
DialogStart startOf(const std::string& path, const std::string& initialFolder) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return {toWx(initialFolder), toWx(path)};
    }
    return {toWx(slash == 0 ? std::string("/") : path.substr(0, slash)), toWx(path.substr(slash + 1))};
}

} // namespace

bool runOpenFileDialog(wxWindow* owner, std::string& path, const std::string& title, const std::string& filter,
                       const std::string&, const std::string& initialFolder) {
    const DialogStart start = startOf(path, initialFolder);
    wxFileDialog dialog(owner, toWx(title), start.folder, start.name, toWx(filter), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK || dialog.GetPath().empty()) {
        return false;
    }
    path = fromWx(dialog.GetPath());
    return true;
}

bool runSaveFileDialog(wxWindow* owner, std::string& path, const std::string& title, const std::string& filter,
                       const std::string& defaultExtension, const std::string& initialFolder) {
    DialogStart start = startOf(path, initialFolder);
    for (;;) {
        wxFileDialog dialog(owner, toWx(title), start.folder, start.name, toWx(filter),
                            wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
        if (dialog.ShowModal() != wxID_OK || dialog.GetPath().empty()) {
            return false;
        }
        std::string chosen;
        if (acceptSavePath(fromWx(dialog.GetPath()), defaultExtension, chosen)) {
            path = chosen;
            return true;
        }
        // The name that was turned down seeds the next round, so the user can edit it. path still
        // holds the caller's value here.
        start = startOf(chosen, initialFolder);
    }
}

bool runColourDialog(wxWindow* owner, RgbColour& colour) {
    wxColourData data;
    data.SetChooseFull(true);
    data.SetColour(wxColour(colour.red, colour.green, colour.blue));
    // i = 15 gives 240, so each grey fits a colour byte.
    for (int i = 0; i < 16; ++i) {
        data.SetCustomColour(i, wxColour(i * 16, i * 16, i * 16));
    }
    wxColourDialog dialog(owner, &data);
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    const wxColour chosen = dialog.GetColourData().GetColour();
    if (!chosen.IsOk()) {
        return false;
    }
    colour = {chosen.Red(), chosen.Green(), chosen.Blue()};
    return true;
}

} // namespace terraformer
