#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wx/dialog.h>

#include "terraformer/shell/TerraformerState.h"
#include "terraformer/tests/support/RecordingPort.h"
#include "terraformer/wx/AboutDialog.h"
#include "terraformer/wx/AdjustHeightDialog.h"
#include "terraformer/wx/ApplyFilterDialog.h"
#include "terraformer/wx/DetailSettingsDialog.h"
#include "terraformer/wx/GeneratorDialog.h"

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

// Every control of each dialog lies apart from the others and inside the client area, so no
// label runs under a button or a preview.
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
    };
    for (const Case& c : cases) {
        const std::unique_ptr<wxDialog> dialog = c.make();
        const std::vector<std::string> overlaps = overlappingControls(*dialog);
        EXPECT_TRUE(overlaps.empty()) << c.name << ": " << ::testing::PrintToString(overlaps);
        const wxRect client(wxPoint(0, 0), dialog->GetClientSize());
        for (const wxWindow* child : dialog->GetChildren()) {
            EXPECT_TRUE(client.Contains(child->GetRect())) << c.name << ": " << nameOf(*child) << " outside the dialog";
        }
    }
    resetTerraformerState();
}

} // namespace
} // namespace terraformer
