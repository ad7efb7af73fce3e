/*
 * Asks the user for files to open or a file to save, using the system dialogs behind wxui. Both
 * functions first convert the editor's folder and filter to the forms the toolkit takes. They
 * differ in the default extension: opening adds it to the results afterwards, while saving hands
 * it to the dialog call together with the replace question.
 */
#include "editor/wx/dialogs/FileDialogs.h"

#include "editor/wx/dialogs/FileDialogText.h"
#include "engine/platform/PathHelpers.h"
#include "engine/platform/SavePath.h"
#include "wxui/WxFileDialogs.h"
#include "wxui/WxMessageDialog.h"

namespace {

// The system dialogs' own titles, as every program of the desktop shows them.
constexpr const char* kOpenTitle = "Open";
constexpr const char* kSaveTitle = "Save As";

// Only Yes permits the replacement; every other answer counts as a refusal.
bool askToReplace(const std::string& path) {
    return wxui::showMessageDialog(nullptr, vx3d::system::replaceFileQuestion(path), kSaveTitle,
                                   wxui::MessageButtons::YesNo, wxui::MessageIcon::Warning) == wxui::MessageAnswer::Yes;
}

} // namespace

int showFileOpenDialog(wxWindow* parent, const std::string& defaultExtension, const std::string& initialFolder,
                       bool mustExist, bool multipleSelection, const std::string& filter,
                       std::vector<std::string>& paths) {
    // The editor's folders use the engine's separator; the toolkit takes the system's form.
    if (!wxui::runOpenFileDialog(parent, kOpenTitle, {vx3d::system::toOsPath(initialFolder), ""}, toWxWildcard(filter),
                                 mustExist, multipleSelection, paths)) {
        return 0;
    }
    // The paths are changed in place, which keeps their order and number.
    for (std::string& path : paths) {
        path = vx3d::system::withDefaultExtension(path, defaultExtension);
    }
    return static_cast<int>(paths.size());
}

bool showFileSaveDialog(wxWindow* parent, const std::string& defaultExtension, const std::string& initialFolder,
                        bool overwritePrompt, const std::string& filter, const std::string& defaultName,
                        std::string* path) {
    // Collects the result locally, so the caller's path stays untouched when the dialog is
    // cancelled.
    std::string chosen;
    if (!wxui::runSaveFileDialog(parent, kSaveTitle, {vx3d::system::toOsPath(initialFolder), defaultName},
                                 toWxWildcard(filter), defaultExtension, overwritePrompt, &askToReplace, chosen)) {
        return false;
    }
    // A null path is allowed: the caller then learns only whether a file was chosen.
    if (path != nullptr) {
        *path = chosen;
    }
    return true;
}
