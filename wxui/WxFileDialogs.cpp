/*
 * Runs the toolkit's open, save and colour dialogs and hands the answer back in plain strings or a
 * wxColour. Each function builds its dialog on the stack, shows it modally and returns false
 * unless the user confirmed a usable choice. The save dialog may be shown several times, with
 * fileDialogStartOf turning a declined path into the next starting point.
 */
#include "wxui/WxFileDialogs.h"

#include <wx/arrstr.h>
#include <wx/colordlg.h>
#include <wx/filedlg.h>

#include "engine/platform/SavePath.h"
#include "wxui/WxText.h"

namespace wxui {

FileDialogStart fileDialogStartOf(const std::string& path, const std::string& initialFolder) {
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return {initialFolder, path};
    }
    // The root keeps its slash: "/a.txt" gives "/" and "a.txt", while "/home/a.txt" gives "/home"
    // and "a.txt".
    return {slash == 0 ? std::string("/") : path.substr(0, slash), path.substr(slash + 1)};
}

namespace {

wxString titleOf(const std::string& title) { return title.empty() ? wxString(wxFileSelectorPromptStr) : toWx(title); }

} // namespace

bool runOpenFileDialog(wxWindow* owner, const std::string& title, const FileDialogStart& start,
                       const std::string& wildcard, bool mustExist, bool multiple, std::vector<std::string>& paths) {
    // Emptied before the dialog is shown, so a cancelled dialog leaves the caller with no old
    // paths.
    paths.clear();
    long style = wxFD_OPEN;
    if (mustExist) {
        style |= wxFD_FILE_MUST_EXIST;
    }
    if (multiple) {
        style |= wxFD_MULTIPLE;
    }
    wxFileDialog dialog(owner, titleOf(title), toWx(start.folder), toWx(start.name), toWx(wildcard), style);
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    wxArrayString chosen;
    if (multiple) {
        dialog.GetPaths(chosen);
    } else {
        chosen.Add(dialog.GetPath());
    }
    for (const wxString& one : chosen) {
        if (!one.empty()) {
            paths.push_back(fromWx(one));
        }
    }
    return !paths.empty();
}

bool runSaveFileDialog(wxWindow* owner, const std::string& title, FileDialogStart start, const std::string& wildcard,
                       const std::string& defaultExtension, bool overwritePrompt,
                       const std::function<bool(const std::string& path)>& replace, std::string& path) {
    for (;;) {
        long style = wxFD_SAVE;
        if (overwritePrompt) {
            style |= wxFD_OVERWRITE_PROMPT;
        }
        wxFileDialog dialog(owner, titleOf(title), toWx(start.folder), toWx(start.name), toWx(wildcard), style);
        if (dialog.ShowModal() != wxID_OK || dialog.GetPath().empty()) {
            return false;
        }
        std::string chosen;
        if (vx3d::system::acceptSavePath(fromWx(dialog.GetPath()), defaultExtension, overwritePrompt, replace,
                                         chosen)) {
            // Written only once the path is accepted; after Cancel the caller's path is unchanged.
            path = chosen;
            return true;
        }
        // Every round builds a new dialog from start, so the declined name is offered again for
        // editing. The previous folder serves only when that name has no slash.
        start = fileDialogStartOf(chosen, start.folder);
    }
}

bool runColourDialog(wxWindow* owner, wxColour& colour, bool fullyOpenWithGreys) {
    wxColourData data;
    data.SetColour(colour);
    if (fullyOpenWithGreys) {
        data.SetChooseFull(true);
        for (int i = 0; i < 16; ++i) {
            // The greys run from 0 (black) in steps of 16 up to 240, so pure white is not among
            // them.
            data.SetCustomColour(i, wxColour(i * 16, i * 16, i * 16));
        }
    }
    wxColourDialog dialog(owner, &data);
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    const wxColour chosen = dialog.GetColourData().GetColour();
    if (!chosen.IsOk()) {
        return false;
    }
    colour = chosen;
    return true;
}

} // namespace wxui
