/*
 * Lays out the vertex panel as a control table, three point boxes in one column and the rolling
 * controls in a second, and passes each new record through the model to the controls. Control ids
 * are computed from the point and axis, so the model's id order and the loops here must agree.
 */
#include "editor/wx/panels/VertexPanel.h"

namespace {

using Id = VertexPanelModel::ControlId;

// The three points in boxes, one axis a row with its unit beside; the rolling in a column
// beside them.
std::vector<ControlEntry> vertexPanelControls() {
    std::vector<ControlEntry> entries;
    const char* const groups[] = {"Position", "Control Point 1", "Control Point 2"};
    const char* const axes[] = {"x", "y", "z"};
    entries.push_back({ControlEntry::kColumn, 0, ""});
    for (int point = 0; point < 3; ++point) {
        entries.push_back({ControlEntry::kGroup, 0, groups[point]});
        for (int axis = 0; axis < 3; ++axis) {
            // Numbers the nine coordinates point by point: the z of "Control Point 1" is 1 * 3 + 2
            // = 5, which gives the edit kPositionX + 5 and its unit label kUnitLabelFirst + 5.
            const int i = point * 3 + axis;
            // The position's x and y take number characters only; the other seven edits any text.
            const auto characters = i < 2 ? ControlEntry::kDecimalNumber : ControlEntry::kAnyCharacters;
            entries.push_back({ControlEntry::kEdit, Id::kPositionX + i, axes[axis], 0, characters});
            entries.push_back(ControlEntry::beside({ControlEntry::kLabel, Id::kUnitLabelFirst + i, ""}));
        }
        const char* const apply[] = {"Apply Pos", "Apply CP1", "Apply CP2"};
        // The apply ids follow the point order too, so "Apply CP2" is kApplyPosition + 2.
        entries.push_back({ControlEntry::kButton, Id::kApplyPosition + point, apply[point]});
    }
    // A new column ends the stack of point boxes, and what follows goes next to them.
    entries.push_back({ControlEntry::kColumn, 0, ""});
    entries.push_back({ControlEntry::kGroup, 0, "Rolling"});
    entries.push_back({ControlEntry::kCheck, Id::kRelativeRolling, "Relative Rolling"});
    entries.push_back({ControlEntry::kCheck, Id::kContinuousRolling, "Continuous Rolling"});
    entries.push_back({ControlEntry::kCheck, Id::kLockHandles, "Lock Handles"});
    entries.push_back({ControlEntry::kEdit, Id::kRoll, "Roll: (\u00b0)", Id::kRollSpin, ControlEntry::kWholeNumber});
    // beside puts a control on the row of the one before it, so the buttons form three rows: +45
    // and +10, then =0 alone, then -10 and -45.
    entries.push_back({ControlEntry::kButton, Id::kRollCCW45, "+45\u00b0"});
    entries.push_back(ControlEntry::beside({ControlEntry::kButton, Id::kRollCCW10, "+10\u00b0"}));
    entries.push_back({ControlEntry::kButton, Id::kRollZero, "=0\u00b0"});
    entries.push_back({ControlEntry::kButton, Id::kRollCW10, "-10\u00b0"});
    entries.push_back(ControlEntry::beside({ControlEntry::kButton, Id::kRollCW45, "-45\u00b0"}));
    return entries;
}

} // namespace

VertexPanel::VertexPanel(wxWindow* parent, VertexPanelActions actions)
    : ToolPanelFrame(parent, "Vertex Panel"), model(actions) {
    buildControls(model, vertexPanelControls());
    model.setInitialised(true);
}

VertexPanel::~VertexPanel() { model.setInitialised(false); }

void VertexPanel::update(const VertexPanelRecord* record) {
    // The model takes the record first because the refresh shows what the model holds.
    model.update(record);
    refreshControls();
}
