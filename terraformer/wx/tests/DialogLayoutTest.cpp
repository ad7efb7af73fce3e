#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "terraformer/TerraformerState.h"
#include "terraformer/tests/support/RecordingPort.h"
#include "terraformer/wx/AboutDialog.h"
#include "terraformer/wx/AdjustHeightDialog.h"
#include "terraformer/wx/ApplyFilterDialog.h"
#include "terraformer/wx/CreateTextureDialog.h"
#include "terraformer/wx/DetailSettingsDialog.h"
#include "terraformer/wx/GeneratorDialog.h"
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

// Every control of each dialog lies apart from the others and inside the client area, shows its
// whole text, and the dialog fits a 1024 x 768 screen, so no label runs under a button or a
// preview or past the dialog's edge.
TEST(DialogLayout, NoTwoControlsOfADialogOverlap) {
    resetTerraformerState();
    RecordingPort port;
    TerrainModel& terrain = terraformerState().terrain;
    newTerrain(terrain);
    HeightFilterSettings& filters = terraformerState().filterSettings;
    struct Case {
        const char* name;
        std::function<std::unique_ptr<wxDialog>()> make;
    };
    const Case cases[] = {
        {"generator", [&] { return std::make_unique<GeneratorDialog>(nullptr, terrain); }},
        {"apply filter", [&] { return std::make_unique<ApplyFilterDialog>(nullptr, terrain, filters); }},
        {"adjust height", [&] { return std::make_unique<AdjustHeightDialog>(nullptr, terrain, filters); }},
        {"detail settings", [] { return std::make_unique<DetailSettingsDialog>(nullptr, 128, 128); }},
        {"about", [] { return std::make_unique<AboutDialog>(nullptr); }},
        {"create texture", [&] { return std::make_unique<CreateTextureDialog>(nullptr, terrain); }},
        {"terrain settings", [&] { return std::make_unique<TerrainSettingsDialog>(nullptr, terrain); }},
        {"terrain settings at the widest values", [&] {
             auto dialog = std::make_unique<TerrainSettingsDialog>(nullptr, terrain);
             for (const int slider : {int(kGroundRepeatsSlider), int(kDetailRepeatsSlider), int(kWaterRepeatsSlider),
                                      int(kWavesSlider)}) {
                 dialog->moveSlider(slider, slider == kWavesSlider ? 100 : 255);
             }
             dialog->moveSlider(kReflectionSlider, 255);  // the knob's right end: 100%
             return dialog;
         }},
    };
    for (const Case& c : cases) {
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
    resetTerraformerState();
}

} // namespace
} // namespace terraformer
