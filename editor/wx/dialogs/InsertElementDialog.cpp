/*
 * Lets the user choose a mirror flag and a scale for an element about to be inserted. The slider
 * works in positions, and InsertScaleSlider turns a position into both the percentage text and the
 * stored scale. Moving the slider updates only the text; the values are read from the controls by
 * getSettings after OK, and then replace the caller's record.
 */
#include "editor/wx/dialogs/InsertElementDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "editor/dialogs/InsertScaleSlider.h"
#include "editor/ui/DialogHelp.h"

namespace {

constexpr int kMirrorId = 1114;
constexpr int kSliderId = 1115;
constexpr int kPercentageId = 1118;
constexpr int kHelpId = 1132;

// The text becomes a wxString before the local buffer goes out of scope.
wxString percentageText(int position) {
    char buffer[16];
    return InsertScaleSlider::labelAt(position, buffer);
}

} // namespace

// Only the mirror flag is taken from settings. If the slider is not moved, OK stores the scale
// that belongs to kStart.
CInsertElementDialog::CInsertElementDialog(wxWindow* parent, const InsertElementSettings& settings)
    : wxDialog(parent, wxID_ANY, "Insert element") {
    mirror = new wxCheckBox(this, kMirrorId, "&Mirror");
    mirror->SetValue(settings.mirror != 0);
    // The dialog always opens at 100%, whatever scale the record held.
    slider = new wxSlider(this, kSliderId, InsertScaleSlider::kStart, InsertScaleSlider::kMinimum,
                          InsertScaleSlider::kMaximum, wxDefaultPosition, FromDIP(wxSize(220, -1)),
                          wxSL_HORIZONTAL | wxSL_AUTOTICKS);
    slider->SetPageSize(InsertScaleSlider::kPage);
    slider->SetLineSize(InsertScaleSlider::kLine);
    // These are slider positions, not percentages: marks go to 10, 20, 30, 40 and 50.
    for (int tick = 10; tick <= 50; tick += 10) {
        slider->SetTick(tick);
    }
    percentage = new wxStaticText(this, kPercentageId, percentageText(InsertScaleSlider::kStart));

    auto* scaleRow = new wxBoxSizer(wxHORIZONTAL);
    scaleRow->Add(new wxStaticText(this, wxID_ANY, "Scale:"), 0, wxALIGN_CENTER_VERTICAL);
    scaleRow->Add(new wxStaticText(this, wxID_ANY, "25%"), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 8);
    scaleRow->Add(slider, 1, wxEXPAND);
    scaleRow->Add(new wxStaticText(this, wxID_ANY, "300%"), 0, wxALIGN_CENTER_VERTICAL);
    scaleRow->Add(percentage, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 12);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kHelpId, "&Help"));
    buttons->AddStretchSpacer();
    // OK and Cancel in the platform's order, as every other dialog of the editor has them.
    auto* confirm = new wxStdDialogButtonSizer();
    confirm->AddButton(new wxButton(this, wxID_OK, "OK"));
    confirm->AddButton(new wxButton(this, wxID_CANCEL, "Cancel"));
    // wxStdDialogButtonSizer arranges its buttons only in Realize, which therefore has to follow
    // both AddButton calls.
    confirm->Realize();
    buttons->Add(confirm, 0, wxLEFT, 8);

    auto* rows = new wxBoxSizer(wxVERTICAL);
    rows->Add(mirror, 0, wxALL, 8);
    rows->Add(scaleRow, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    rows->Add(buttons, 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(rows);
    slider->Bind(wxEVT_SLIDER, &CInsertElementDialog::onSlider, this);
    // Button events travel up to the parent window, so the dialog can catch this one by id without
    // keeping a pointer to the button.
    Bind(wxEVT_BUTTON, [](wxCommandEvent&) { showElementHelp(); }, kHelpId);
}

void CInsertElementDialog::onSlider(wxCommandEvent&) { percentage->SetLabel(percentageText(slider->GetValue())); }

InsertElementSettings CInsertElementDialog::getSettings() const {
    InsertElementSettings settings;
    // Goes through scaleAt because the slider's value is a position, not a scale.
    settings.scale = InsertScaleSlider::scaleAt(slider->GetValue());
    settings.mirror = mirror->GetValue() ? 1 : 0;
    return settings;
}

bool showInsertElementDialog(wxWindow* parent, InsertElementSettings& settings) {
    CInsertElementDialog dialog(parent, settings);
    // Anything but OK leaves settings as the caller passed it.
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    settings = dialog.getSettings();
    return true;
}
