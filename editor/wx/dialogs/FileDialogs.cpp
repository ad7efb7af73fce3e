#include "editor/wx/dialogs/FileDialogs.h"

#include <wx/arrstr.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

#include "editor/ui/UserInterfacePort.h"
#include "editor/wx/WxMessageBox.h"
#include "editor/wx/WxText.h"
#include "editor/wx/dialogs/FileDialogText.h"
#include "engine/platform/PathHelpers.h"
#include "engine/platform/SavePath.h"

namespace {

bool askToReplace(const std::string& path) {
    return showWxMessageBox(vx3d::system::replaceFileQuestion(path), "Save As",
                            UserInterfacePort::kMessageYesNo,
                            UserInterfacePort::kIconWarning) == UserInterfacePort::kResultYes;
}

} // namespace

int showFileOpenDialog(wxWindow* parent, const std::string& defaultExtension, const std::string& initialFolder,
                       bool mustExist, bool multipleSelection, const std::string& filter,
                       std::vector<std::string>& paths) {
    paths.clear();
    long style = wxFD_OPEN;
    if (mustExist) {
        style |= wxFD_FILE_MUST_EXIST;
    }
    if (multipleSelection) {
        style |= wxFD_MULTIPLE;
    }
    // The editor's folders use the engine's separator; the toolkit takes the system's form.
    wxFileDialog dialog(parent, wxFileSelectorPromptStr, toWx(vx3d::system::toOsPath(initialFolder)), wxEmptyString,
                        toWx(toWxWildcard(filter)), style);
    if (dialog.ShowModal() != wxID_OK) {
        return 0;
    }
    wxArrayString chosen;
    if (multipleSelection) {
        dialog.GetPaths(chosen);
    } else {
        chosen.Add(dialog.GetPath());
    }
    for (const wxString& one : chosen) {
        if (!one.empty()) {
            paths.push_back(vx3d::system::withDefaultExtension(fromWx(one), defaultExtension));
        }
    }
    return static_cast<int>(paths.size());
}

bool showFileSaveDialog(wxWindow* parent, const std::string& defaultExtension, const std::string& initialFolder,
                        bool overwritePrompt, const std::string& filter, const std::string& defaultName,
                        std::string* path) {
    std::string name = defaultName;
    std::string folder = vx3d::system::toOsPath(initialFolder);
    for (;;) {
        long style = wxFD_SAVE;
        if (overwritePrompt) {
            style |= wxFD_OVERWRITE_PROMPT;
        }
        wxFileDialog dialog(parent, wxFileSelectorPromptStr, toWx(folder), toWx(name), toWx(toWxWildcard(filter)),
                            style);
        if (dialog.ShowModal() != wxID_OK) {
            return false;
        }
        std::string chosen;
        if (!vx3d::system::acceptSavePath(fromWx(dialog.GetPath()), defaultExtension, overwritePrompt, &askToReplace, chosen)) {
            const wxFileName parts(toWx(chosen));
            folder = fromWx(parts.GetPath());
            name = fromWx(parts.GetFullName());
            continue;
        }
        if (path != nullptr) {
            *path = chosen;
        }
        return true;
    }
}
