#include "terraformer/wx/WxDialogPort.h"

#include <wx/defs.h>

#include "terraformer/wx/AboutDialog.h"
#include "terraformer/wx/AdjustHeightDialog.h"
#include "terraformer/wx/ApplyFilterDialog.h"
#include "terraformer/wx/CreateTextureDialog.h"
#include "terraformer/wx/FileDialogs.h"
#include "terraformer/wx/GeneratorDialog.h"
#include "terraformer/wx/SliderDialog.h"
#include "terraformer/wx/TerrainSettingsDialog.h"

namespace terraformer {

bool WxDialogPort::showSaveFileDialog(std::string& path, const std::string& title, const std::string& filter,
                                      const std::string& defaultExtension, const std::string& initialFolder) {
    return runSaveFileDialog(owner, path, title, filter, defaultExtension, initialFolder);
}

bool WxDialogPort::showOpenFileDialog(std::string& path, const std::string& title, const std::string& filter,
                                      const std::string& defaultExtension, const std::string& initialFolder) {
    return runOpenFileDialog(owner, path, title, filter, defaultExtension, initialFolder);
}

bool WxDialogPort::chooseColour(RgbColour& colour) { return runColourDialog(owner, colour); }

bool WxDialogPort::openApplyFilterDialog() { return terraformer::openApplyFilterDialog(owner) == wxID_OK; }
bool WxDialogPort::openAdjustHeightDialog() { return terraformer::openAdjustHeightDialog(owner) == wxID_OK; }
bool WxDialogPort::openMarkerAreaDialog() { return terraformer::openMarkerAreaDialog(owner) == wxID_OK; }
bool WxDialogPort::openSmoothStrengthDialog() { return terraformer::openSmoothStrengthDialog(owner) == wxID_OK; }
bool WxDialogPort::openTerrainSettingsDialog() { return terraformer::openTerrainSettingsDialog(owner) == wxID_OK; }
bool WxDialogPort::openGeneratorDialog() { return terraformer::openGeneratorDialog(owner) == wxID_OK; }
bool WxDialogPort::openCreateTextureDialog() { return terraformer::openCreateTextureDialog(owner) == wxID_OK; }
void WxDialogPort::openAboutDialog() { terraformer::openAboutDialog(owner); }

} // namespace terraformer
