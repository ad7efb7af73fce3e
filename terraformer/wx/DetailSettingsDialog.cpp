/*
 * Lets the user choose a grid's width and depth through sliders or presets and hands the result
 * back to the caller; it changes no terrain itself. Every slider move or preset goes into the
 * model first, and showModel then reloads both sliders and all labels from it. The model may thus
 * change more than the control that was touched, for instance when both sides are kept equal.
 */
#include "terraformer/wx/DetailSettingsDialog.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/stattext.h>

namespace terraformer {

DetailSettingsDialog::DetailSettingsDialog(wxWindow* owner, int width, int depth, const DetailGrid& terrainGrid)
    : wxDialog(owner, wxID_ANY, "Terrain Detail Settings..."), dialogModel(width, depth, terrainGrid) {
    const struct {
        int slider, points, cells;
        const char* caption;
        int y;
    } sides[] = {{kDetailWidthSlider, kDetailWidthLabel, kDetailWidthCellLabel, "Width:", 10},
                 {kDetailDepthSlider, kDetailDepthLabel, kDetailDepthCellLabel, "Depth:", 70}};
    for (const auto& side : sides) {
        new wxStaticText(this, wxID_ANY, side.caption, wxPoint(10, side.y + 6));
        new wxSlider(this, side.slider, sliderPosition(side.slider), kDetailSideMinimum, kDetailSideMaximum,
                     wxPoint(60, side.y), wxSize(240, -1));
        // The labels start empty; showModel at the end of the layout gives them their text.
        new wxStaticText(this, side.points, "", wxPoint(310, side.y + 6), wxSize(40, -1));
        new wxStaticText(this, side.cells, "", wxPoint(60, side.y + 36), wxSize(240, -1));
    }
    auto* equal = new wxCheckBox(this, kKeepEqualBox, "Keep Width and Depth Equal", wxPoint(10, 130));
    equal->SetValue(dialogModel.keepEqual());
    new wxButton(this, kLowDetailButton, "Low Detail", wxPoint(10, 160), wxSize(130, -1));
    new wxButton(this, kMediumDetailButton, "Medium Detail", wxPoint(145, 160), wxSize(130, -1));
    new wxButton(this, kHighDetailButton, "High Detail", wxPoint(280, 160), wxSize(130, -1));
    new wxStaticText(this, wxID_ANY, "Polygons:", wxPoint(10, 200));
    new wxStaticText(this, kPolygonCountLabel, "", wxPoint(90, 200), wxSize(100, -1));
    new wxButton(this, wxID_CANCEL, "Cancel", wxPoint(230, 230), wxSize(85, -1));
    // OK and Cancel have no handlers here: wxDialog's default ends the modal run with the button's
    // id, which openDetailSettingsDialog checks.
    new wxButton(this, wxID_OK, "OK", wxPoint(325, 230), wxSize(85, -1));
    SetClientSize(420, 270);
    showModel();

    Bind(wxEVT_SLIDER, [this](wxCommandEvent& event) { moveSlider(event.GetId(), event.GetInt()); });
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { setKeepEqual(event.IsChecked()); }, kKeepEqualBox);
    for (const int id : {int(kLowDetailButton), int(kMediumDetailButton), int(kHighDetailButton)}) {
        Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { pressPreset(event.GetId()); }, id);
    }
}

// A side below 32 points (a small track terrain) stands at the slider's end until it is moved.
int DetailSettingsDialog::sliderPosition(int sliderId) const {
    // Only the shown position is limited. A model value of 17 appears at kDetailSideMinimum, yet
    // the model keeps 17 until setSliderValue or a preset replaces it.
    return std::clamp(dialogModel.sliderValue(sliderId), kDetailSideMinimum, kDetailSideMaximum);
}

void DetailSettingsDialog::showModel() {
    for (const int id : {int(kDetailWidthSlider), int(kDetailDepthSlider)}) {
        // SetValue on a slider sends no wxEVT_SLIDER, so this does not call moveSlider again, and
        // a limited position never flows back into the model.
        wxDynamicCast(FindWindow(id), wxSlider)->SetValue(sliderPosition(id));
    }
    for (const int id : {int(kDetailWidthLabel), int(kDetailDepthLabel), int(kDetailWidthCellLabel),
                         int(kDetailDepthCellLabel), int(kPolygonCountLabel)}) {
        FindWindow(id)->SetLabel(dialogModel.labelText(id));
    }
}

void DetailSettingsDialog::moveSlider(int sliderId, int value) {
    dialogModel.setSliderValue(sliderId, value);
    showModel();
}

void DetailSettingsDialog::pressPreset(int buttonId) {
    dialogModel.pressPreset(buttonId);
    showModel();
}

void DetailSettingsDialog::setKeepEqual(bool checked) {
    dialogModel.setKeepEqual(checked);
    // After a click the box already has this state; setting it matters when the method is called
    // directly. SetValue sends no check box event, so the handler is not entered again.
    wxDynamicCast(FindWindow(kKeepEqualBox), wxCheckBox)->SetValue(checked);
}

// width and depth carry the start values in and the chosen ones out.
bool openDetailSettingsDialog(wxWindow* owner, int& width, int& depth, const DetailGrid& terrainGrid) {
    DetailSettingsDialog dialog(owner, width, depth, terrainGrid);
    if (dialog.ShowModal() != wxID_OK) {
        // After anything but OK both are -1, not the start values, so a caller that still needs
        // those must keep its own copy and test the result before using the sizes.
        width = depth = -1;
        return false;
    }
    width = dialog.model().width();
    depth = dialog.model().depth();
    return true;
}

} // namespace terraformer
