#pragma once
#include <wx/dialog.h>

#include "terraformer/generator/GeneratorDialogModel.h"

class wxCheckBox;
class wxGauge;
class wxRadioButton;
class wxStaticText;
class wxSlider;
class wxButton;

namespace terraformer {

class PreviewPanel;

// The Terrain Generator dialog: the model's controls with the preview map stretched to
// 256 x 256 at (223, 5). OK replaces the terrain it was given.
class GeneratorDialog : public wxDialog {
public:
    GeneratorDialog(wxWindow* owner, TerrainModel& terrain);

    GeneratorDialogModel& model() { return dialogModel; }
    PreviewPanel& previewPanel() { return *preview; }

    // What the buttons do, callable without a click. applyOk answers the code the dialog ends
    // with, or 0 when it stays open.
    void generate();
    void erodeMore();
    int applyOk();

private:
    void onSlider(wxCommandEvent& event);
    void onMethod(wxCommandEvent& event);
    void onOk(wxCommandEvent& event);
    void refreshLabels();
    void refreshEnabled();

    GeneratorDialogModel dialogModel;
    TerrainModel& terrain;
    PreviewPanel* preview = nullptr;
    wxGauge* gauge = nullptr;
    wxCheckBox* edgesBox = nullptr;
};

// Runs the dialog modally over the program's terrain; wxID_OK when the terrain was replaced.
int openGeneratorDialog(wxWindow* owner);

} // namespace terraformer
