/*
 * Builds the texture dialog around a model that holds the settings, the swatches and the texture.
 * The constructor measures captions in the current font and then places the fields and the preview
 * to the right of them. Events write into the model; afterwards the dialog refreshes what depends
 * on it: labels, enabled states, the preview or the painted swatches. Creating and blurring report
 * to the gauge, and saving may end the dialog.
 */
#include "terraformer/wx/CreateTextureDialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/gauge.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "terraformer/shell/TerraformerState.h"
#include "terraformer/wx/GaugeProgress.h"
#include "terraformer/wx/PreviewPanel.h"

namespace terraformer {

namespace {

// Top of each class's rows: its box (sand, snow), "Base Color" beside the swatch and the
// variation slider below.
constexpr int kBandTops[kTextureClassCount] = {40, 94, 170, 270};
constexpr int kGap = 8;           // between a caption and its field, a column and the preview
constexpr int kFieldWidth = 60;
constexpr int kColumnRight = 276; // the right end of the sliders' labels and the buttons
constexpr int kPreviewSide = 512;

// The right end of the control's text as the toolkit sizes it whole.
int wholeRight(const wxWindow& control) { return control.GetPosition().x + control.GetBestSize().x; }

} // namespace

CreateTextureDialog::CreateTextureDialog(wxWindow* owner, TerrainModel& terrain)
    : wxDialog(owner, wxID_ANY, "Create Texture..."), terrain(terrain) {
    // Starts at the fixed column end and only grows, when a value label reaches further right.
    int columnRight = kColumnRight;  // the right end of the swatch rows
    // Each field stands right of the longest caption of the three, whatever the font.
    std::vector<wxWindow*> fieldCaptions{new wxStaticText(this, wxID_ANY, "Maximum Shift Grass Grows On:", wxPoint(10, 12))};
    std::vector<wxWindow*> fields{new wxTextCtrl(this, kGrassShiftField, dialogModel.fieldText(kGrassShiftField),
                                                 wxPoint(210, 8), wxSize(kFieldWidth, -1))};
    const struct {
        int box;
        const char* text;
        int field;
    } boxes[] = {{kSandBox, "Change to Sand Below Height of:", kSandHeightField},
                 {kSnowBox, "Change to Snow Above Height of:", kSnowHeightField}};
    // kind indexes the band tops and the swatch places and is also added to the first slider and
    // label ids, so all of these must list the classes in the same order.
    for (int kind = 0; kind < kTextureClassCount; ++kind) {
        const int top = kBandTops[kind];
        // Null for grass and rock, which have neither a box nor a height field. For sand and snow
        // it names the list that refreshEnabled later enables or greys.
        std::vector<wxWindow*>* captions = kind == kSandClass ? &sandCaptions : (kind == kSnowClass ? &snowCaptions : nullptr);
        if (captions != nullptr) {
            const auto& b = boxes[kind == kSandClass ? 0 : 1];
            auto* box = new wxCheckBox(this, b.box, b.text, wxPoint(10, top));
            box->SetValue(dialogModel.boxChecked(b.box));
            // The box is the caption of its field, so its width counts when the field column is
            // placed.
            fieldCaptions.push_back(box);
            fields.push_back(
                new wxTextCtrl(this, b.field, dialogModel.fieldText(b.field), wxPoint(210, top - 4), wxSize(kFieldWidth, -1)));
        } else {
            new wxStaticText(this, wxID_ANY, kind == kGrassClass ? "Grass" : "Rock", wxPoint(10, top));
        }
        // The swatch's row: "Base Color", the swatch, then the variation slider beside it, centred
        // on the row (a slider stands taller than a line of text and the bands lie close).
        const int swatchY = kSwatchPlaces[static_cast<size_t>(kind)].drawY;
        const int swatchRight = kSwatchPlaces[static_cast<size_t>(kind)].drawX + kSwatchDrawWidth;
        wxWindow* baseColour = new wxStaticText(this, wxID_ANY, "Base Color", wxPoint(40, swatchY));
        wxWindow* variation = new wxStaticText(this, wxID_ANY, "Variation:", wxPoint(swatchRight + kGap, swatchY));
        const int slider = kGrassVariationSlider + kind;
        auto* variationSlider = new wxSlider(this, slider, dialogModel.variation(slider), 0, kVariationMaximum,
                                             wxPoint(wholeRight(*variation) + 4, swatchY), wxSize(100, -1));
        const int rowMiddle = swatchY + kSwatchDrawHeight / 2;
        // The slider's height is known only once it exists, so it is moved afterwards: with the
        // row's middle at 110, a slider 30 high gets its top at 95.
        variationSlider->Move(variationSlider->GetPosition().x, rowMiddle - variationSlider->GetSize().y / 2);
        // The width leaves room for three digits in the current font, and columnRight counts that
        // room, not the width of the number shown now.
        auto* value = new wxStaticText(this, kGrassVariationLabel + kind,
                                       dialogModel.labelText(kGrassVariationLabel + kind),
                                       wxPoint(variationSlider->GetRect().GetRight() + 5, swatchY),
                                       wxSize(GetTextExtent("100").x + 4, -1));
        // GetRight is the last pixel inside the rectangle: x 200 and width 30 give 229, so 1 is
        // added to get the edge, 230.
        columnRight = std::max(columnRight, value->GetRect().GetRight() + 1);
        if (captions != nullptr) {
            captions->push_back(baseColour);
            captions->push_back(variation);
        }
    }
    new wxButton(this, kCreateTextureButton, "Create Texture", wxPoint(10, 380), wxSize(130, -1));
    new wxButton(this, kBlurTextureButton, "Blur Texture", wxPoint(145, 380), wxSize(130, -1));
    new wxButton(this, kSaveTextureButton, "Save Texture", wxPoint(10, 414), wxSize(130, -1));
    gauge = new wxGauge(this, kTextureProgressBar, 100, wxPoint(10, 452), wxSize(265, 16));
    new wxButton(this, wxID_OK, "DONE", wxPoint(190, 490), wxSize(85, -1));
    // The fields were created at x 210 and move only now that all captions exist. Captions ending
    // at 190, 215 and 205 put them at 215 + 8 = 223; captions ending at 202 or less leave them at
    // 210.
    int fieldX = 210;
    for (const wxWindow* caption : fieldCaptions) {
        fieldX = std::max(fieldX, wholeRight(*caption) + kGap);
    }
    for (wxWindow* field : fields) {
        field->Move(fieldX, field->GetPosition().y);
    }
    // With fieldX 223 and columnRight 276 the fields reach further, to 283, so the preview starts
    // at 293 and the client width becomes 293 + 512 + 10 = 815.
    const int previewX = std::max(fieldX + kFieldWidth, columnRight) + kGap + 2;
    preview = new PreviewPanel(this, wxID_ANY, wxPoint(previewX, 10), wxSize(kPreviewSide, kPreviewSide),
                               dialogModel.texture());
    SetClientSize(previewX + kPreviewSide + 10, kPreviewSide + 20);

    Bind(wxEVT_PAINT, &CreateTextureDialog::onPaint, this);
    // Mouse events do not travel from a child control to its parent, so this hears clicks on the
    // dialog's own surface, where the swatches are painted, in the same client coordinates.
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) { clickAt(event.GetX(), event.GetY()); });
    Bind(wxEVT_TEXT, [this](wxCommandEvent& event) { dialogModel.setFieldText(event.GetId(), event.GetString().ToStdString()); });
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) {
        dialogModel.setBoxChecked(event.GetId(), event.IsChecked());
        refreshEnabled();
    });
    Bind(wxEVT_SLIDER, [this](wxCommandEvent& event) {
        dialogModel.setVariation(event.GetId(), event.GetInt());
        // All four labels are read again from the model, which saves matching the slider to its
        // label; their ids must be consecutive from grass to snow.
        for (int label = kGrassVariationLabel; label <= kSnowVariationLabel; ++label) {
            FindWindow(label)->SetLabel(dialogModel.labelText(label));
        }
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { createTexture(); }, kCreateTextureButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { blurTexture(); }, kBlurTextureButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (const int code = saveTexture()) {
            EndModal(code);
        }
    }, kSaveTextureButton);
    // The controls were created enabled, so the model's start state has to be applied once.
    refreshEnabled();
}

void CreateTextureDialog::refreshEnabled() {
    for (const int id : {kSandHeightField, kSandVariationSlider, kSandVariationLabel, kSnowHeightField,
                         kSnowVariationSlider, kSnowVariationLabel, kSaveTextureButton}) {
        FindWindow(id)->Enable(dialogModel.controlEnabled(id));
    }
    // These captions were created with wxID_ANY and cannot be found by a known id, so they are
    // kept as pointers. The dialog is their parent and deletes them.
    for (wxWindow* caption : sandCaptions) {
        caption->Enable(dialogModel.bandEnabled(kSandClass));
    }
    for (wxWindow* caption : snowCaptions) {
        caption->Enable(dialogModel.bandEnabled(kSnowClass));
    }
}

void CreateTextureDialog::createTexture() {
    dialogModel.createTexture(terrain, gaugeProgress(gauge));
    preview->refresh();
    // The enabled state of Save Texture also comes from the model, so it is asked again once the
    // texture has been created.
    refreshEnabled();
}

void CreateTextureDialog::blurTexture() {
    dialogModel.blurTexture(gaugeProgress(gauge));
    preview->refresh();
}

int CreateTextureDialog::saveTexture() {
    // Any result other than Close becomes 0, which keeps the dialog open.
    return dialogModel.saveTexture(terrain) == TextureDialogModel::SaveResult::Close ? wxID_OK : 0;
}

void CreateTextureDialog::clickAt(int x, int y) {
    // The model answers whether the click changed something to show; if so, Refresh leads to
    // onPaint, which draws the swatches anew.
    if (dialogModel.clickAt(x, y)) {
        Refresh();
    }
}

void CreateTextureDialog::onPaint(wxPaintEvent&) {
    // A paint handler must create a wxPaintDC even if nothing gets drawn; on Windows the area
    // would otherwise stay invalid and paint events would keep coming.
    wxPaintDC dc(this);
    for (size_t kind = 0; kind < kSwatchPlaces.size(); ++kind) {
        const wxImage swatch = imageOfPreviewBitmap(dialogModel.swatches()[kind]);
        // A swatch without a valid image is skipped, since scaling or drawing it would fail.
        if (swatch.IsOk()) {
            dc.DrawBitmap(wxBitmap(swatch.Scale(kSwatchDrawWidth, kSwatchDrawHeight)), kSwatchPlaces[kind].drawX,
                          kSwatchPlaces[kind].drawY);
        }
    }
}

int openCreateTextureDialog(wxWindow* owner) {
    CreateTextureDialog dialog(owner, terraformerState().terrain);
    return dialog.ShowModal();
}

} // namespace terraformer
