/*
 * Turns a table of entries into wx controls on a panel and keeps them in step with a DialogModel.
 * The constructor creates, places and binds the controls, then calls refresh. From then on a
 * user's action goes to the model through a handler, and refresh copies the model's state back to
 * the controls, so a change that affects other fields shows at once. An entry's id links its
 * window to the model's state. The refreshing flag stops handlers from starting a nested refresh
 * and keeps text and spin events raised during one out of the model.
 */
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
#include <wx/spinbutt.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <charconv>

#include "editor/dialogs/DialogModel.h"
#include "editor/dialogs/PreviewImage.h"
#include "wxui/WxText.h"
#include "editor/wx/controls/CMyBitmap.h"
#include "editor/wx/controls/NumberEdits.h"

namespace {

// Width and height in pixels of the white picture used when no source is set or a list refuses a
// picture.
constexpr int kPreviewSize = 64;

// Red is in the lowest byte, then green, then blue; the top byte is ignored.
wxColour toColour(uint32_t rgba) { return wxColour(rgba & 0xFF, (rgba >> 8) & 0xFF, (rgba >> 16) & 0xFF); }

// The reverse of toColour, with the top byte always 0xFF: red 255, green 128 and blue 0 give
// 0xFF0080FF.
uint32_t fromColour(const wxColour& colour) {
    return static_cast<uint32_t>(colour.Red()) | (static_cast<uint32_t>(colour.Green()) << 8) |
           (static_cast<uint32_t>(colour.Blue()) << 16) | 0xFF000000u;
}

// The picture list takes red, green, blue and alpha per pixel.
std::vector<uint8_t> toRgba(const PreviewImage& picture) {
    std::vector<uint8_t> rgba;
    rgba.reserve(picture.rgb.size() / 3 * 4);
    // Each three bytes become four, so 12 bytes give 16. The condition leaves out an incomplete
    // pixel at the end.
    for (size_t i = 0; i + 2 < picture.rgb.size(); i += 3) {
        rgba.insert(rgba.end(), {picture.rgb[i], picture.rgb[i + 1], picture.rgb[i + 2], 0xFF});
    }
    return rgba;
}

// The whole number an edit's text starts with, if any (a spin button follows it).
bool leadingInteger(const std::string& text, int& value) {
    const char* first = text.data();
    const char* last = first + text.size();
    while (first != last && *first == ' ') {
        ++first;
    }
    // from_chars skips no spaces itself, hence the loop above, and it stops at the first character
    // that does not fit: " 12.5" gives 12. An empty text, one that starts with a letter or a
    // number too large for int answers false and leaves value unchanged.
    return std::from_chars(first, last, value).ec == std::errc();
}

// All the results are wxTextCtrl objects, which lets bind and refresh treat the number edits like
// plain ones.
wxTextCtrl* makeEdit(wxWindow* panel, const ControlEntry& entry, const wxString& text) {
    switch (entry.characters) {
    case ControlEntry::kWholeNumber:
        return new CIntEdit(panel, entry.id, text);
    case ControlEntry::kDecimalNumber:
        return new CFloatEdit(panel, entry.id, text);
    default:
        return new wxTextCtrl(panel, entry.id, text);
    }
}

wxBitmap toBitmap(const PreviewImage& picture) {
    wxImage image(picture.width, picture.height);
    // wxImage allocates width * height * 3 bytes, 12288 for a 64 by 64 picture; picture.rgb must
    // not hold more than that.
    std::copy(picture.rgb.begin(), picture.rgb.end(), image.GetData());
    return wxBitmap(image);
}

} // namespace

// The layout nests: columns side by side, grids stacked in a column, and in each grid a label cell
// and a control cell per row. Columns and grids are opened on demand, so a table without kColumn
// or kGroup entries gets one column with one untitled grid.
ModelControls::ModelControls(wxWindow* panel, DialogModel& model, const std::vector<ControlEntry>& entries)
    : panel(panel), model(model), entries(entries) {
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    wxBoxSizer* column = nullptr;
    wxFlexGridSizer* grid = nullptr;
    wxBoxSizer* lastRow = nullptr;  // the control cell of the last row, for entries beside it
    const auto startColumn = [&] {
        column = new wxBoxSizer(wxVERTICAL);
        columns->Add(column, 0, wxEXPAND | (columns->GetItemCount() > 0 ? wxLEFT : 0), 12);
        // Without a current grid, the next control opens a new one in this column instead of
        // continuing in the column before.
        grid = nullptr;
    };
    const auto startGrid = [&](const wxString& title) {
        if (column == nullptr) {
            startColumn();
        }
        grid = new wxFlexGridSizer(2, wxSize(8, 4));
        if (title.empty()) {
            column->Add(grid, 0, wxEXPAND);
        } else {
            auto* box = new wxStaticBoxSizer(wxVERTICAL, panel, title);
            box->Add(grid, 0, wxEXPAND | wxALL, 4);
            column->Add(box, 0, wxEXPAND | (column->GetItemCount() > 0 ? wxTOP : 0), 6);
        }
        // A kBesidePrevious entry that comes first in a grid finds no row to join and gets its
        // own, rather than landing in the previous box.
        lastRow = nullptr;
    };
    for (const ControlEntry& entry : entries) {
        if (entry.kind == ControlEntry::kColumn) {
            startColumn();
            continue;
        }
        if (entry.kind == ControlEntry::kGroup) {
            startGrid(toWx(entry.label != nullptr ? entry.label : ""));
            continue;
        }
        if (grid == nullptr) {
            startGrid(wxString());
        }
        const wxString label = toWx(entry.label != nullptr ? entry.label : "");
        wxWindow* control = nullptr;
        // Stays true for controls that cannot draw a label themselves; the cases that put the
        // label on the control clear it.
        bool labelBeside = true;
        switch (entry.kind) {
        case ControlEntry::kEdit:
            control = makeEdit(panel, entry, toWx(model.getText(entry.id)));
            break;
        case ControlEntry::kMultiLineEdit:
            control = new wxTextCtrl(panel, entry.id, toWx(model.getText(entry.id)), wxDefaultPosition,
                                     wxSize(320, 120), wxTE_MULTILINE);
            break;
        case ControlEntry::kCheck:
            control = new wxCheckBox(panel, entry.id, label);
            labelBeside = false;
            break;
        case ControlEntry::kRadioGroupStart: {
            // A toolkit group always has one button on; a hidden first one stands for "none".
            auto* none = new wxRadioButton(panel, wxID_ANY, "", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
            none->Hide();
            // The group is recorded before its members, which are added to radioGroups.back()
            // further down.
            radioGroups.push_back({none, {}});
            // Created without wxRB_GROUP, since that style would start another group and separate
            // this button from the hidden one.
            control = new wxRadioButton(panel, entry.id, label);
            labelBeside = false;
            break;
        }
        case ControlEntry::kRadio:
            control = new wxRadioButton(panel, entry.id, label);
            labelBeside = false;
            break;
        case ControlEntry::kButton:
            control = new wxButton(panel, entry.id, label);
            labelBeside = false;
            break;
        case ControlEntry::kLabel:
            // A label without a positive id gets an automatic window id. refresh skips it, so it
            // keeps its table text.
            control = new wxStaticText(panel, entry.id > 0 ? entry.id : wxID_ANY, label);
            labelBeside = false;
            break;
        case ControlEntry::kSlider: {
            const ControlState& state = model.getControl(entry.id);
            // Keeps the range from being empty: a state of 0 to 0 becomes 0 to 1. The range is set
            // only here; refresh moves just the position.
            control = new wxSlider(panel, entry.id, state.position, state.minimum, std::max(state.minimum + 1, state.maximum));
            break;
        }
        case ControlEntry::kColour:
            control = new wxColourPickerCtrl(panel, entry.id, toColour(model.getControl(entry.id).colour));
            break;
        case ControlEntry::kList:
            // Starts empty, as does the choice below; the refresh that ends the constructor adds
            // the entries.
            control = new wxListBox(panel, entry.id, wxDefaultPosition, wxSize(240, 160));
            break;
        case ControlEntry::kChoice:
            control = new wxChoice(panel, entry.id);
            break;
        case ControlEntry::kPreview:
            // A source can be set only once this object exists, so its picture appears with the
            // first refresh after setPreviewSource.
            control = new wxStaticBitmap(panel, entry.id, toBitmap(makeWhitePreview(kPreviewSize, kPreviewSize)));
            break;
        case ControlEntry::kPictureList:
            control = new CCoasterStyleOwnerDrawListBox(
                panel, entry.id, wxSize(CCoasterStyleOwnerDrawListBox::kEntryWidth + 20,
                                        CCoasterStyleOwnerDrawListBox::kEntryHeight * 2));
            break;
        case ControlEntry::kColumn:
        case ControlEntry::kGroup:
            break;
        }
        // With a spin button the edit is already inside a row of its own, and that row is placed
        // instead of the bare control.
        wxSizer* cell = entry.spin != 0 ? addSpin(control, entry) : nullptr;
        if (entry.placement == ControlEntry::kBesidePrevious && lastRow != nullptr) {
            if (labelBeside && !label.empty()) {
                lastRow->Add(new wxStaticText(panel, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
            }
            if (cell != nullptr) {
                lastRow->Add(cell, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
            } else {
                lastRow->Add(control, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
            }
        } else {
            // The grid fills two columns in order, so a control with its own label still needs an
            // empty text here. Without it, every later cell would move by one.
            grid->Add(new wxStaticText(panel, wxID_ANY, labelBeside ? label : wxString()), 0, wxALIGN_CENTER_VERTICAL);
            lastRow = new wxBoxSizer(wxHORIZONTAL);
            if (cell != nullptr) {
                lastRow->Add(cell, 1, wxEXPAND);
            } else {
                lastRow->Add(control, 1, wxEXPAND);
            }
            grid->Add(lastRow, 0, wxEXPAND);
        }
        if (entry.kind == ControlEntry::kRadioGroupStart || entry.kind == ControlEntry::kRadio) {
            // A kRadio that comes before any kRadioGroupStart belongs to no recorded group.
            if (!radioGroups.empty()) {
                radioGroups.back().members.push_back(entry.id);
            }
        }
        bind(control, entry);
    }
    panel->SetSizer(columns);
    // Creation set only part of the state; checks, selections, visibility and enabling come from
    // this first pass.
    refresh();
}

wxSizer* ModelControls::addSpin(wxWindow* edit, const ControlEntry& entry) {
    auto* spin = new wxSpinButton(panel, entry.spin, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL | wxSP_ARROW_KEYS);
    const int id = entry.id;
    // The position takes the same way as typed text: 7 reaches the model as "7", and refresh then
    // writes the model's text into the edit.
    spin->Bind(wxEVT_SPIN, [this, id](wxSpinEvent& event) {
        if (!refreshing) {
            model.setText(id, std::to_string(event.GetPosition()));
            refresh();
        }
    });
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    row->Add(edit, 1, wxEXPAND);
    row->Add(spin, 0, wxEXPAND);
    return row;
}

void ModelControls::refreshSpin(const ControlEntry& entry) {
    // Gives null if the id has no window or names another kind of control, and the entry is then
    // skipped.
    auto* spin = wxDynamicCast(panel->FindWindow(entry.spin), wxSpinButton);
    if (spin == nullptr) {
        return;
    }
    const ControlState& state = model.getControl(entry.spin);
    spin->Enable(state.enabled);
    // The button is hidden with its edit, even if its own state says it is shown.
    spin->Show(state.shown && model.isShown(entry.id));
    // An empty range from the model leaves the button's present range in place.
    if (state.maximum > state.minimum && (spin->GetMin() != state.minimum || spin->GetMax() != state.maximum)) {
        spin->SetRange(state.minimum, state.maximum);
    }
    int value = 0;
    if (leadingInteger(model.getText(entry.id), value)) {
        // The clamp affects only the button: with a range of 0 to 100 and the text "150", it
        // stands at 100 while the edit keeps "150". A text without a leading number leaves the
        // button where it was.
        spin->SetValue(std::clamp(value, spin->GetMin(), spin->GetMax()));
    }
}

void ModelControls::refreshPictureList(wxWindow* control, const ControlEntry& entry, const ControlState& state) {
    auto* list = static_cast<CCoasterStyleOwnerDrawListBox*>(control);
    // Pictures are fetched again only after setPictureSource has cleared picturesTaken or when the
    // number of entries differs, which spares the work on ordinary refreshes.
    if (!picturesTaken || list->GetItemCount() != state.entries.size()) {
        // Removing from the end leaves the indexes of the remaining entries unchanged.
        while (list->GetItemCount() > 0) {
            list->removeEntry(list->GetItemCount() - 1);
        }
        for (size_t i = 0; i < state.entries.size(); ++i) {
            const PreviewImage picture = pictureSource ? pictureSource(entry.id, static_cast<int>(i))
                                                       : makeWhitePreview(kPreviewSize, kPreviewSize);
            std::vector<uint8_t> rgba = toRgba(picture);
            if (list->addPicture(rgba.data(), rgba.size(), picture.width, picture.height) == wxNOT_FOUND) {
                // Every entry keeps its place, so an index still names the model's entry.
                rgba = toRgba(makeWhitePreview(kPreviewSize, kPreviewSize));
                list->addPicture(rgba.data(), rgba.size(), kPreviewSize, kPreviewSize);
            }
        }
    }
    // A selection outside the list, such as -1, leaves the list's present selection alone.
    if (state.selection >= 0 && state.selection < static_cast<int>(list->GetItemCount()) &&
        list->GetSelection() != state.selection) {
        list->SetSelection(state.selection);
    }
}

void ModelControls::bind(wxWindow* control, const ControlEntry& entry) {
    // The handlers run long after this call, so they keep a copy of the id. The entry reference
    // leads into the table passed to the constructor, which need not live that long.
    const int id = entry.id;
    auto after = [this] {
        if (!refreshing) {
            refresh();
        }
    };
    switch (entry.kind) {
    case ControlEntry::kEdit:
    case ControlEntry::kMultiLineEdit:
        control->Bind(wxEVT_TEXT, [this, id, control, after](wxCommandEvent&) {
            // Without this test, text events raised while refresh fills the controls would come
            // back to the model as typing.
            if (!refreshing) {
                model.setText(id, fromWx(static_cast<wxTextCtrl*>(control)->GetValue()));
                after();
            }
        });
        break;
    case ControlEntry::kCheck:
        control->Bind(wxEVT_CHECKBOX, [this, id, after](wxCommandEvent& event) {
            model.check(id, event.IsChecked());
            after();
        });
        break;
    case ControlEntry::kRadio:
    case ControlEntry::kRadioGroupStart:
        control->Bind(wxEVT_RADIOBUTTON, [this, id, after](wxCommandEvent&) {
            // The event comes from the button being switched on, so the value is always true; the
            // other buttons follow from the model's state in the refresh.
            model.check(id, true);
            after();
        });
        break;
    case ControlEntry::kButton:
        control->Bind(wxEVT_BUTTON, [this, id, after](wxCommandEvent&) {
            model.press(id);
            after();
        });
        break;
    case ControlEntry::kSlider:
        control->Bind(wxEVT_SLIDER, [this, id, after](wxCommandEvent& event) {
            model.setPosition(id, event.GetInt());
            after();
        });
        break;
    case ControlEntry::kColour:
        control->Bind(wxEVT_COLOURPICKER_CHANGED, [this, id, after](wxColourPickerEvent& event) {
            model.setColour(id, fromColour(event.GetColour()));
            after();
        });
        break;
    case ControlEntry::kList:
    case ControlEntry::kPictureList:
    case ControlEntry::kChoice:
        // The two kinds of list and the choice share one handler but not one event type. The index
        // sent to the model is valid because the items were added in the order of its entries.
        control->Bind(entry.kind == ControlEntry::kChoice ? wxEVT_CHOICE : wxEVT_LISTBOX,
                      [this, id, after](wxCommandEvent& event) {
                          model.select(id, event.GetSelection());
                          after();
                      });
        break;
    // Labels and previews only show state, so they have nothing to report.
    default:
        break;
    }
}

// Runs in three steps: every control takes its state, then the radio groups are settled, then the
// panel is laid out and the callback called.
void ModelControls::refresh() {
    refreshing = true;
    for (const ControlEntry& entry : entries) {
        // An entry without a positive id or without a window on the panel has no state to show.
        wxWindow* control = entry.id > 0 ? panel->FindWindow(entry.id) : nullptr;
        if (control == nullptr) {
            continue;
        }
        const ControlState& state = model.getControl(entry.id);
        control->Enable(state.enabled);
        control->Show(state.shown);
        switch (entry.kind) {
        case ControlEntry::kEdit:
        case ControlEntry::kMultiLineEdit: {
            auto* edit = static_cast<wxTextCtrl*>(control);
            const wxString text = toWx(model.getText(entry.id));
            // Writing only a different text keeps the caret in place while the user types.
            // ChangeValue, unlike SetValue, sends no text event.
            if (edit->GetValue() != text) {
                edit->ChangeValue(text);
            }
            if (entry.spin != 0) {
                refreshSpin(entry);
            }
            break;
        }
        case ControlEntry::kCheck:
            static_cast<wxCheckBox*>(control)->SetValue(state.checked);
            break;
        case ControlEntry::kRadio:
        case ControlEntry::kRadioGroupStart:
            // An empty text from the model keeps the label from the table.
            if (!state.text.empty()) {
                control->SetLabel(toWx(state.text));
            }
            // Only the checked button is set, as wx then switches off the rest of its group; a
            // group with none checked is handled after the loop.
            if (state.checked) {
                static_cast<wxRadioButton*>(control)->SetValue(true);
            }
            break;
        case ControlEntry::kLabel:
            if (!state.text.empty()) {
                control->SetLabel(toWx(state.text));
            }
            break;
        case ControlEntry::kSlider:
            static_cast<wxSlider*>(control)->SetValue(state.position);
            break;
        case ControlEntry::kColour:
            static_cast<wxColourPickerCtrl*>(control)->SetColour(toColour(state.colour));
            break;
        case ControlEntry::kList:
        case ControlEntry::kChoice: {
            // wxListBox and wxChoice share this base, so one branch serves both.
            auto* items = static_cast<wxItemContainer*>(dynamic_cast<wxControlWithItems*>(control));
            if (items->GetCount() != state.entries.size()) {
                items->Clear();
                // Within this loop entry is a string of the model's list and hides the table entry
                // of the outer loop.
                for (const std::string& entry : state.entries) {
                    items->Append(toWx(entry));
                }
            }
            if (state.selection >= 0 && state.selection < static_cast<int>(items->GetCount())) {
                dynamic_cast<wxControlWithItems*>(control)->SetSelection(state.selection);
            }
            break;
        }
        case ControlEntry::kPictureList:
            refreshPictureList(control, entry, state);
            break;
        case ControlEntry::kPreview: {
            const PreviewImage picture =
                previewSource ? previewSource(entry.id) : makeWhitePreview(kPreviewSize, kPreviewSize);
            static_cast<wxStaticBitmap*>(control)->SetBitmap(toBitmap(picture));
            break;
        }
        default:
            break;
        }
    }
    // Switching on the hidden button clears a visible one that the model no longer checks. If two
    // members were unchecked and the model checks neither, the group shows nothing selected.
    for (const RadioGroup& group : radioGroups) {
        const bool any = std::any_of(group.members.begin(), group.members.end(),
                                     [this](int id) { return model.getControl(id).checked; });
        if (!any) {
            group.none->SetValue(true);
        }
    }
    // Set only after the loop, because a table may hold several picture lists and each must still
    // find the flag false.
    picturesTaken = true;
    // Labels and visibility may have changed above, so the sizers have to place the controls
    // again.
    panel->Layout();
    // Called while refreshing is still true, so a text the callback changes neither reaches the
    // model nor starts another refresh.
    if (refreshed) {
        refreshed();
    }
    refreshing = false;
}

void ModelControls::focus(int id) {
    // An id without a window on the panel is ignored.
    if (wxWindow* control = panel->FindWindow(id)) {
        control->SetFocus();
    }
}
