/*
 * Runs the port's dialogs over the owner window and reduces each outcome to whether the user
 * confirmed it. File and colour dialogs go through the wxui helpers, the editor's own dialogs
 * through free functions. The owner is read at each call and is not owned, so a window set later
 * counts from the next dialog on.
 */
#include "terraformer/wx/WxDialogPort.h"

#include <wx/colour.h>
#include <wx/defs.h>

#include "terraformer/wx/AboutDialog.h"
#include "terraformer/wx/AdjustHeightDialog.h"
#include "terraformer/wx/ApplyFilterDialog.h"
#include "terraformer/wx/CreateTextureDialog.h"
#include "terraformer/wx/GeneratorDialog.h"
#include "terraformer/wx/SliderDialog.h"
#include "terraformer/wx/TerrainSettingsDialog.h"
#include "terraformer/ui/SavePath.h"
#include "wxui/WxFileDialogs.h"

namespace terraformer {

// The path goes in as the starting point and comes back as the choice.
bool WxDialogPort::showSaveFileDialog(std::string& path, const std::string& title, const std::string& filter,
                                      const std::string& defaultExtension, const std::string& initialFolder) {
    return wxui::runSaveFileDialog(owner, title, wxui::fileDialogStartOf(path, initialFolder), filter, defaultExtension,
                                   true, &askToReplace, path);
}

bool WxDialogPort::showOpenFileDialog(std::string& path, const std::string& title, const std::string& filter,
                                      const std::string&, const std::string& initialFolder) {
    // The choice goes to a local list first, so a cancelled dialog leaves the caller's path as it
    // was.
    std::vector<std::string> chosen;
    if (!wxui::runOpenFileDialog(owner, title, wxui::fileDialogStartOf(path, initialFolder), filter, true, false,
                                 chosen)) {
        return false;
    }
    // front() needs an entry, so this relies on a true answer bringing at least one path.
    path = chosen.front();
    return true;
}

bool WxDialogPort::chooseColour(RgbColour& colour) {
    // Works on a copy; the caller's colour changes only after a confirmed choice.
    wxColour chosen(colour.red, colour.green, colour.blue);
    if (!wxui::runColourDialog(owner, chosen, true)) {
        return false;
    }
    colour = {chosen.Red(), chosen.Green(), chosen.Blue()};
    return true;
}

// The namespace must be spelled out: inside the class the bare name finds the member, which takes
// no owner.
bool WxDialogPort::openApplyFilterDialog() { return terraformer::openApplyFilterDialog(owner) == wxID_OK; }
bool WxDialogPort::openAdjustHeightDialog() { return terraformer::openAdjustHeightDialog(owner) == wxID_OK; }
bool WxDialogPort::openMarkerAreaDialog() { return terraformer::openMarkerAreaDialog(owner) == wxID_OK; }
bool WxDialogPort::openSmoothStrengthDialog() { return terraformer::openSmoothStrengthDialog(owner) == wxID_OK; }
bool WxDialogPort::openTerrainSettingsDialog() { return terraformer::openTerrainSettingsDialog(owner) == wxID_OK; }
bool WxDialogPort::openGeneratorDialog() { return terraformer::openGeneratorDialog(owner) == wxID_OK; }
bool WxDialogPort::openCreateTextureDialog() { return terraformer::openCreateTextureDialog(owner) == wxID_OK; }
void WxDialogPort::openAboutDialog() { terraformer::openAboutDialog(owner); }

} // namespace terraformer
