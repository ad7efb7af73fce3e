#include "editor/wx/panels/VertexPanel.h"

namespace {

using Id = VertexPanelModel::ControlId;

std::vector<ControlEntry> vertexPanelControls() {
    std::vector<ControlEntry> entries;
    const char* const groups[] = {"Position", "Control Point 1", "Control Point 2"};
    const char* const axes[] = {" x", " y", " z"};
    static std::string labels[9];
    for (int point = 0; point < 3; ++point) {
        for (int axis = 0; axis < 3; ++axis) {
            const int i = point * 3 + axis;
            labels[i] = std::string(groups[point]) + axes[axis];
            // The position's x and y take number characters only; the other seven edits any text.
            const auto characters = i < 2 ? ControlEntry::kDecimalNumber : ControlEntry::kAnyCharacters;
            entries.push_back({ControlEntry::kEdit, Id::kPositionX + i, labels[i].c_str(), 0, characters});
            entries.push_back({ControlEntry::kLabel, Id::kUnitLabelFirst + i, ""});
        }
        const char* const apply[] = {"Apply Pos", "Apply CP1", "Apply CP2"};
        entries.push_back({ControlEntry::kButton, Id::kApplyPosition + point, apply[point]});
    }
    entries.push_back({ControlEntry::kCheck, Id::kRelativeRolling, "Relative Rolling"});
    entries.push_back({ControlEntry::kCheck, Id::kContinuousRolling, "Continuous Rolling"});
    entries.push_back({ControlEntry::kCheck, Id::kLockHandles, "Lock Handles"});
    entries.push_back({ControlEntry::kEdit, Id::kRoll, "Roll: (\u00b0)", Id::kRollSpin, ControlEntry::kWholeNumber});
    entries.push_back({ControlEntry::kButton, Id::kRollCCW45, "+45\u00b0"});
    entries.push_back({ControlEntry::kButton, Id::kRollCCW10, "+10\u00b0"});
    entries.push_back({ControlEntry::kButton, Id::kRollZero, "=0\u00b0"});
    entries.push_back({ControlEntry::kButton, Id::kRollCW10, "-10\u00b0"});
    entries.push_back({ControlEntry::kButton, Id::kRollCW45, "-45\u00b0"});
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
    model.update(record);
    refreshControls();
}
