/*
 * Describes the support panel's controls as a table, builds them over the model and keeps them in
 * step with the selection. An update goes to the model first, and the controls and the warning's
 * colour are then refreshed from it.
 */
#include "editor/wx/panels/SupportTubePanel.h"

#include <wx/colour.h>

namespace {

using Id = SupportTubePanelModel::ControlId;

std::vector<ControlEntry> supportTubePanelControls() {
    const char* const kinds[] = {"Thin Tube",   "Medium Tube",      "Large Tube",        "X-Large Tube",
                                 "XX-Large Tube", "L-Beam",         "H-Beam",            "Flat Wooden Beam",
                                 "Large Wooden Beam", "Small Wooden Beam"};
    std::vector<ControlEntry> entries;
    for (int i = 0; i < 10; ++i) {
        // The ids run on from kThinTube in the order of the names, so "L-Beam" at index 5 is
        // kThinTube + 5. Reordering either side alone would mislabel the buttons. The first entry
        // opens the radio group the other nine join.
        entries.push_back({i == 0 ? ControlEntry::kRadioGroupStart : ControlEntry::kRadio, Id::kThinTube + i,
                           kinds[i]});
    }
    entries.push_back(
        {ControlEntry::kEdit, Id::kRotation, "Rotation: (\u00b0)", Id::kRotationSpin, ControlEntry::kWholeNumber});
    entries.push_back({ControlEntry::kCheck, Id::kIndividualColour, "Individual Color"});
    entries.push_back({ControlEntry::kColour, Id::kColour, ""});
    entries.push_back({ControlEntry::kLabel, Id::kWarning, ""});
    return entries;
}

// Red only while several supports are selected; otherwise the toolkit's own (greyed) text.
void showWarningColour(wxWindow& panel, const SupportTubePanelModel& model) {
    if (wxWindow* warning = panel.FindWindow(Id::kWarning)) {
        // wxNullColour drops the colour set earlier and returns the label to its default.
        warning->SetForegroundColour(model.getControl(Id::kWarning).enabled ? *wxRED : wxNullColour);
        warning->Refresh();
    }
}

} // namespace

SupportTubePanel::SupportTubePanel(wxWindow* parent, ModifyBeamsAction modify)
    : ToolPanelFrame(parent, "Support-Panel"), model(modify) {
    buildControls(model, supportTubePanelControls());
    model.setInitialised(true);
    // Needs the built controls, since the label is looked up by its window id.
    showWarningColour(*this, model);
}

SupportTubePanel::~SupportTubePanel() { model.setInitialised(false); }

void SupportTubePanel::update(const BeamSelectionInfo* info) {
    model.update(info);
    refreshControls();
    showWarningColour(*this, model);
}
