#pragma once
#include "terraformer/ui/TerraformerPort.h"

class wxWindow;

namespace terraformer {

// The port's dialogs on the toolkit: the file and colour dialogs and the terrain editor's own
// dialogs, modal over the owner window (the main window; null before it exists). The
// application's port derives from it and adds the main window's services; the operations it
// does not override keep the neutral answers.
class WxDialogPort : public TerraformerPort {
public:
    void setOwner(wxWindow* window) { owner = window; }
    wxWindow* ownerWindow() const { return owner; }

    bool showSaveFileDialog(std::string& path, const std::string& title, const std::string& filter,
                            const std::string& defaultExtension, const std::string& initialFolder) override;
    bool showOpenFileDialog(std::string& path, const std::string& title, const std::string& filter,
                            const std::string& defaultExtension, const std::string& initialFolder) override;
    bool chooseColour(RgbColour& colour) override;

    bool openApplyFilterDialog() override;
    bool openAdjustHeightDialog() override;
    bool openMarkerAreaDialog() override;
    bool openSmoothStrengthDialog() override;
    bool openTerrainSettingsDialog() override;
    bool openGeneratorDialog() override;
    bool openCreateTextureDialog() override;
    void openAboutDialog() override;

private:
    wxWindow* owner = nullptr;
};

} // namespace terraformer
