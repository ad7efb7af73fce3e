#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "terraformer/shell/TerraformerState.h"
#include "terraformer/tests/support/RecordingPort.h"
#include "terraformer/wx/AboutDialog.h"
#include "terraformer/wx/AdjustHeightDialog.h"
#include "terraformer/wx/ApplyFilterDialog.h"
#include "terraformer/wx/CreateTextureDialog.h"
#include "terraformer/wx/DetailSettingsDialog.h"
#include "terraformer/wx/GeneratorDialog.h"
#include "terraformer/wx/SliderDialog.h"
#include "terraformer/wx/TerrainSettingsDialog.h"

namespace terraformer {
namespace {

std::string nameOf(const wxWindow& control) {
    const wxString label = control.GetLabel();
    return std::string(wxString(control.GetClassInfo()->GetClassName()).utf8_str()) + " " + std::to_string(control.GetId()) +
           (label.empty() ? "" : " \"" + std::string(label.utf8_str()) + "\"");
}

// The pairs of the dialog's controls whose rectangles (at the size the toolkit gives them)
// cross, one "a / b" a pair.
std::vector<std::string> overlappingControls(const wxWindow& dialog) {
    std::vector<const wxWindow*> controls;
    for (const wxWindow* child : dialog.GetChildren()) {
        if (child->IsShown()) {
            controls.push_back(child);
        }
    }
    std::vector<std::string> pairs;
    for (size_t a = 0; a < controls.size(); ++a) {
        for (size_t b = a + 1; b < controls.size(); ++b) {
            if (controls[a]->GetRect().Intersects(controls[b]->GetRect())) {
                pairs.push_back(nameOf(*controls[a]) + " / " + nameOf(*controls[b]));
            }
        }
    }
    return pairs;
}

// The dialog's controls that show less than their whole text: a caption, box or button smaller
// than the size the toolkit asks for its text, or a field narrower than its value.
std::vector<std::string> cutTexts(const wxWindow& dialog) {
    std::vector<std::string> cut;
    for (const wxWindow* child : dialog.GetChildren()) {
        if (!child->IsShown()) {
            continue;
        }
        wxSize needed;
        wxSize has = child->GetSize();
        if (child->IsKindOf(wxCLASSINFO(wxTextCtrl))) {
            const auto* field = static_cast<const wxTextCtrl*>(child);
            needed = field->GetTextExtent(field->GetValue());
            has = field->GetClientSize();
        } else if (child->IsKindOf(wxCLASSINFO(wxStaticText)) || child->IsKindOf(wxCLASSINFO(wxCheckBox)) ||
                   child->IsKindOf(wxCLASSINFO(wxButton))) {
            needed = child->GetBestSize();
        } else {
            continue;
        }
        if (needed.x > has.x || needed.y > has.y) {
            cut.push_back(nameOf(*child) + " needs " + std::to_string(needed.x) + " x " + std::to_string(needed.y) +
                          ", has " + std::to_string(has.x) + " x " + std::to_string(has.y));
        }
    }
    return cut;
}

struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<wxDialog>()> make;
};

// The dialogs of the generator and the height tools, made on the test's terrain.
std::vector<DialogCase> heightAndGeneratorDialogs(TerrainModel& terrain, HeightFilterSettings& filters) {
    return {
        {"generator", [&terrain] { return std::make_unique<GeneratorDialog>(nullptr, terrain); }},
        {"apply filter", [&terrain, &filters] { return std::make_unique<ApplyFilterDialog>(nullptr, terrain, filters); }},
        {"adjust height", [&terrain, &filters] { return std::make_unique<AdjustHeightDialog>(nullptr, terrain, filters); }},
        {"detail settings", [] { return std::make_unique<DetailSettingsDialog>(nullptr, 128, 128); }},
    };
}

// A fresh program state with the default terrain, and a port that records instead of showing.
class DialogLayout : public ::testing::Test {
protected:
    ~DialogLayout() override { resetTerraformerState(); }

    bool fresh = (resetTerraformerState(), true);
    RecordingPort port;
    TerrainModel& terrain = (newTerrain(terraformerState().terrain), terraformerState().terrain);
    HeightFilterSettings& filters = terraformerState().filterSettings;
};

// Every control of each dialog lies apart from the others and inside the client area, shows its
// whole text, and the dialog fits a 1024 x 768 screen, so no label runs under a button or a
// preview or past the dialog's edge.
TEST_F(DialogLayout, NoTwoControlsOfADialogOverlap) {
    std::vector<DialogCase> cases = heightAndGeneratorDialogs(terrain, filters);
    cases.push_back({"about", [] { return std::make_unique<AboutDialog>(nullptr); }});
    cases.push_back({"create texture", [this] { return std::make_unique<CreateTextureDialog>(nullptr, terrain); }});
    cases.push_back({"terrain settings", [this] { return std::make_unique<TerrainSettingsDialog>(nullptr, terrain); }});
    cases.push_back({"terrain settings at the widest values", [this] {
                         auto dialog = std::make_unique<TerrainSettingsDialog>(nullptr, terrain);
                         for (const int slider : {int(kGroundRepeatsSlider), int(kDetailRepeatsSlider),
                                                  int(kWaterRepeatsSlider), int(kWavesSlider)}) {
                             dialog->moveSlider(slider, slider == kWavesSlider ? 100 : 255);
                         }
                         dialog->moveSlider(kReflectionSlider, 255);  // the knob's right end: 100%
                         return dialog;
                     }});
    for (const DialogCase& c : cases) {
        const std::unique_ptr<wxDialog> dialog = c.make();
        const std::vector<std::string> overlaps = overlappingControls(*dialog);
        EXPECT_TRUE(overlaps.empty()) << c.name << ": " << ::testing::PrintToString(overlaps);
        const wxRect client(wxPoint(0, 0), dialog->GetClientSize());
        for (const wxWindow* child : dialog->GetChildren()) {
            EXPECT_TRUE(client.Contains(child->GetRect())) << c.name << ": " << nameOf(*child) << " outside the dialog";
        }
        const std::vector<std::string> cut = cutTexts(*dialog);
        EXPECT_TRUE(cut.empty()) << c.name << ": " << ::testing::PrintToString(cut);
        EXPECT_LE(dialog->GetSize().x, 1024) << c.name;
        EXPECT_LE(dialog->GetSize().y, 768) << c.name;
    }
}

// Whether the toolkit's standard button row puts OK left of Cancel on this platform.
bool platformPutsOkFirst() {
    wxDialog dialog(nullptr, wxID_ANY, "order");
    auto* buttons = new wxStdDialogButtonSizer;
    auto* ok = new wxButton(&dialog, wxID_OK);
    auto* cancel = new wxButton(&dialog, wxID_CANCEL);
    buttons->AddButton(ok);
    buttons->AddButton(cancel);
    buttons->Realize();
    dialog.SetSizerAndFit(buttons);
    dialog.Layout();
    return ok->GetPosition().x < cancel->GetPosition().x;
}

// OK and Cancel stand in the order the platform's own dialogs use, on one row, and the
// keyboard reaches them in the order they are seen.
TEST_F(DialogLayout, OkAndCancelFollowThePlatformsOrder) {
    const bool okFirst = platformPutsOkFirst();
    std::vector<DialogCase> cases = heightAndGeneratorDialogs(terrain, filters);
    cases.push_back({"terrain settings", [&] { return std::make_unique<TerrainSettingsDialog>(nullptr, terrain); }});
    cases.push_back({"marker area", [] {
                         return std::make_unique<SliderDialog>(nullptr, kMarkerAreaDialog, "Marker Area...", "Size:", 5);
                     }});
    for (const DialogCase& c : cases) {
        const std::unique_ptr<wxDialog> dialog = c.make();
        const wxWindow* ok = dialog->FindWindow(wxID_OK);
        const wxWindow* cancel = dialog->FindWindow(wxID_CANCEL);
        ASSERT_TRUE(ok != nullptr && cancel != nullptr) << c.name;
        EXPECT_EQ(ok->GetPosition().x < cancel->GetPosition().x, okFirst) << c.name;
        EXPECT_EQ(ok->GetPosition().y, cancel->GetPosition().y) << c.name;
        const wxWindowList& children = dialog->GetChildren();
        EXPECT_EQ(children.IndexOf(const_cast<wxWindow*>(ok)) < children.IndexOf(const_cast<wxWindow*>(cancel)), okFirst)
            << c.name << ": the tab order";
    }
}

} // namespace
} // namespace terraformer
