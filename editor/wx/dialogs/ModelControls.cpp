#include "editor/wx/dialogs/ModelControls.h"

#include <wx/bitmap.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clrpicker.h>
#include <wx/image.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "editor/dialogs/DialogModel.h"
#include "editor/dialogs/PreviewImage.h"
#include "editor/wx/WxText.h"

namespace {

constexpr int kPreviewSize = 64;

wxColour toColour(uint32_t rgba) { return wxColour(rgba & 0xFF, (rgba >> 8) & 0xFF, (rgba >> 16) & 0xFF); }

uint32_t fromColour(const wxColour& colour) {
    return static_cast<uint32_t>(colour.Red()) | (static_cast<uint32_t>(colour.Green()) << 8) |
           (static_cast<uint32_t>(colour.Blue()) << 16) | 0xFF000000u;
}

wxBitmap toBitmap(const PreviewImage& picture) {
    wxImage image(picture.width, picture.height);
    std::copy(picture.rgb.begin(), picture.rgb.end(), image.GetData());
    return wxBitmap(image);
}

} // namespace

ModelControls::ModelControls(wxWindow* panel, DialogModel& model, const std::vector<ControlSpec>& specs)
    : panel(panel), model(model), specs(specs) {
    auto* grid = new wxFlexGridSizer(2, wxSize(8, 4));
    for (const ControlSpec& spec : specs) {
        const wxString label = toWx(spec.label != nullptr ? spec.label : "");
        wxWindow* control = nullptr;
        bool labelBeside = true;
        switch (spec.kind) {
        case ControlSpec::kEdit:
            control = new wxTextCtrl(panel, spec.id, model.getText(spec.id));
            break;
        case ControlSpec::kCheck:
            control = new wxCheckBox(panel, spec.id, label);
            labelBeside = false;
            break;
        case ControlSpec::kRadioGroupStart:
            control = new wxRadioButton(panel, spec.id, label, wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
            labelBeside = false;
            break;
        case ControlSpec::kRadio:
            control = new wxRadioButton(panel, spec.id, label);
            labelBeside = false;
            break;
        case ControlSpec::kButton:
            control = new wxButton(panel, spec.id, label);
            labelBeside = false;
            break;
        case ControlSpec::kLabel:
            control = new wxStaticText(panel, spec.id > 0 ? spec.id : wxID_ANY, label);
            labelBeside = false;
            break;
        case ControlSpec::kSlider: {
            const ControlState& state = model.getControl(spec.id);
            control = new wxSlider(panel, spec.id, state.position, state.minimum, std::max(state.minimum + 1, state.maximum));
            break;
        }
        case ControlSpec::kColour:
            control = new wxColourPickerCtrl(panel, spec.id, toColour(model.getControl(spec.id).colour));
            break;
        case ControlSpec::kList:
            control = new wxListBox(panel, spec.id, wxDefaultPosition, wxSize(240, 160));
            break;
        case ControlSpec::kChoice:
            control = new wxChoice(panel, spec.id);
            break;
        case ControlSpec::kPreview:
            control = new wxStaticBitmap(panel, spec.id, toBitmap(makeWhitePreview(kPreviewSize, kPreviewSize)));
            break;
        }
        grid->Add(new wxStaticText(panel, wxID_ANY, labelBeside ? label : wxString()), 0, wxALIGN_CENTER_VERTICAL);
        grid->Add(control, 0, wxEXPAND);
        bind(control, spec);
    }
    panel->SetSizer(grid);
    refresh();
}

void ModelControls::bind(wxWindow* control, const ControlSpec& spec) {
    const int id = spec.id;
    auto after = [this] {
        if (!refreshing) {
            refresh();
        }
    };
    switch (spec.kind) {
    case ControlSpec::kEdit:
        control->Bind(wxEVT_TEXT, [this, id, control, after](wxCommandEvent&) {
            if (!refreshing) {
                model.setText(id, fromWx(static_cast<wxTextCtrl*>(control)->GetValue()));
                after();
            }
        });
        break;
    case ControlSpec::kCheck:
        control->Bind(wxEVT_CHECKBOX, [this, id, after](wxCommandEvent& event) {
            model.check(id, event.IsChecked());
            after();
        });
        break;
    case ControlSpec::kRadio:
    case ControlSpec::kRadioGroupStart:
        control->Bind(wxEVT_RADIOBUTTON, [this, id, after](wxCommandEvent&) {
            model.check(id, true);
            after();
        });
        break;
    case ControlSpec::kButton:
        control->Bind(wxEVT_BUTTON, [this, id, after](wxCommandEvent&) {
            model.press(id);
            after();
        });
        break;
    case ControlSpec::kSlider:
        control->Bind(wxEVT_SLIDER, [this, id, after](wxCommandEvent& event) {
            model.setPosition(id, event.GetInt());
            after();
        });
        break;
    case ControlSpec::kColour:
        control->Bind(wxEVT_COLOURPICKER_CHANGED, [this, id, after](wxColourPickerEvent& event) {
            model.setColour(id, fromColour(event.GetColour()));
            after();
        });
        break;
    case ControlSpec::kList:
    case ControlSpec::kChoice:
        control->Bind(spec.kind == ControlSpec::kList ? wxEVT_LISTBOX : wxEVT_CHOICE,
                      [this, id, after](wxCommandEvent& event) {
                          model.select(id, event.GetSelection());
                          after();
                      });
        break;
    default:
        break;
    }
}

void ModelControls::refresh() {
    refreshing = true;
    for (const ControlSpec& spec : specs) {
        wxWindow* control = spec.id > 0 ? panel->FindWindow(spec.id) : nullptr;
        if (control == nullptr) {
            continue;
        }
        const ControlState& state = model.getControl(spec.id);
        control->Enable(state.enabled);
        control->Show(state.shown);
        switch (spec.kind) {
        case ControlSpec::kEdit: {
            auto* edit = static_cast<wxTextCtrl*>(control);
            const wxString text = toWx(model.getText(spec.id));
            if (edit->GetValue() != text) {
                edit->ChangeValue(text);
            }
            break;
        }
        case ControlSpec::kCheck:
            static_cast<wxCheckBox*>(control)->SetValue(state.checked);
            break;
        case ControlSpec::kRadio:
        case ControlSpec::kRadioGroupStart:
            if (!state.text.empty()) {
                control->SetLabel(toWx(state.text));
            }
            if (state.checked) {
                static_cast<wxRadioButton*>(control)->SetValue(true);
            }
            break;
        case ControlSpec::kLabel:
            if (!state.text.empty()) {
                control->SetLabel(toWx(state.text));
            }
            break;
        case ControlSpec::kSlider:
            static_cast<wxSlider*>(control)->SetValue(state.position);
            break;
        case ControlSpec::kColour:
            static_cast<wxColourPickerCtrl*>(control)->SetColour(toColour(state.colour));
            break;
        case ControlSpec::kList:
        case ControlSpec::kChoice: {
            auto* items = static_cast<wxItemContainer*>(dynamic_cast<wxControlWithItems*>(control));
            if (items->GetCount() != state.entries.size()) {
                items->Clear();
                for (const std::string& entry : state.entries) {
                    items->Append(toWx(entry));
                }
            }
            if (state.selection >= 0 && state.selection < static_cast<int>(items->GetCount())) {
                dynamic_cast<wxControlWithItems*>(control)->SetSelection(state.selection);
            }
            break;
        }
        case ControlSpec::kPreview: {
            const PreviewImage picture =
                previewSource ? previewSource(spec.id) : makeWhitePreview(kPreviewSize, kPreviewSize);
            static_cast<wxStaticBitmap*>(control)->SetBitmap(toBitmap(picture));
            break;
        }
        default:
            break;
        }
    }
    panel->Layout();
    refreshing = false;
}

void ModelControls::focus(int id) {
    if (wxWindow* control = panel->FindWindow(id)) {
        control->SetFocus();
    }
}
