#pragma once
#include <vector>

#include <wx/dialog.h>

#include "terraformer/texture/TextureDialogModel.h"

class wxGauge;

namespace terraformer {

class PreviewPanel;

// The Create Texture dialog: the model's fields, boxes and sliders, the four colour swatches
// (drawn on the dialog, clicked to choose a colour) and the texture stretched to 512 x 512
// right of them. Save Texture may make the texture the ground of the terrain it was given.
class CreateTextureDialog : public wxDialog {
public:
    CreateTextureDialog(wxWindow* owner, TerrainModel& terrain);

    TextureDialogModel& model() { return dialogModel; }
    PreviewPanel& previewPanel() { return *preview; }

    // What the buttons and a swatch click do, callable without a click. saveTexture answers the
    // code the dialog ends with, or 0 when it stays open.
    void createTexture();
    void blurTexture();
    int saveTexture();
    void clickAt(int x, int y);

private:
    void onPaint(wxPaintEvent& event);
    void refreshEnabled();

    TextureDialogModel dialogModel;
    TerrainModel& terrain;
    PreviewPanel* preview = nullptr;
    wxGauge* gauge = nullptr;
    // The "Base Color" and "Variation:" captions of the sand and snow bands.
    std::vector<wxWindow*> sandCaptions;
    std::vector<wxWindow*> snowCaptions;
};

// Runs the dialog modally over the program's terrain; wxID_OK when a texture was saved.
int openCreateTextureDialog(wxWindow* owner);

} // namespace terraformer
