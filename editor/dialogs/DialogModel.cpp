/*
 * Holds the state of a dialog's controls by id and turns each user action into a state change
 * followed by a hook for the derived dialog. Number edits are split: their text and value live in
 * fields, while their enabled flag is kept both there and in the control state. On OK the fields
 * are exchanged, then validate runs, and only when both pass does store write the results.
 */
#include "editor/dialogs/DialogModel.h"

#include <algorithm>

#include "editor/base/EditorOptions.h"
#include "editor/dialogs/SectionRanges.h"
#include "editor/ui/UserInterfacePort.h"

const ControlState& DialogModel::getControl(int id) const {
    // An unknown id reads as a default state, enabled and shown, without being added to the map.
    static const ControlState none;
    const auto found = controls.find(id);
    return found != controls.end() ? found->second : none;
}

std::string DialogModel::getText(int id) const {
    return fields.hasField(id) ? fields.getText(id) : getControl(id).text;
}

bool DialogModel::isEnabled(int id) const { return getControl(id).enabled; }

bool DialogModel::isShown(int id) const { return getControl(id).shown; }

bool DialogModel::isChecked(int id) const { return getControl(id).checked; }

std::vector<int> DialogModel::getControlIds() const {
    std::vector<int> ids;
    for (const auto& [id, state] : controls) {
        ids.push_back(id);
    }
    // Fields added without a control state would be missing from the map; the others are skipped
    // here so that no id is doubled. They come in the order they were added, hence the sort.
    for (int id : fields.getIds()) {
        if (controls.find(id) == controls.end()) {
            ids.push_back(id);
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Creates the state on first use. References stay valid while further controls are added, since a
// std::map does not move its elements.
ControlState& DialogModel::control(int id) { return controls[id]; }

void DialogModel::setText(int id, const std::string& text) {
    if (fields.hasField(id)) {
        fields.setText(id, text);
    } else {
        control(id).text = text;
    }
    onTextChanged(id);
}

void DialogModel::check(int id, bool checked) {
    for (const std::vector<int>& group : radioGroups) {
        // Clears the whole group, the button itself included; the line after the loops then sets
        // it. Unchecking a button leaves the others alone.
        if (std::find(group.begin(), group.end(), id) != group.end() && checked) {
            for (int other : group) {
                control(other).checked = false;
            }
        }
    }
    control(id).checked = checked;
    onChecked(id);
}

void DialogModel::press(int id) { onPressed(id); }

void DialogModel::setPosition(int id, int position) {
    ControlState& state = control(id);
    // std::clamp needs a lower bound no greater than the upper, so a maximum below the minimum
    // counts as the minimum: with 1 and 0, each position becomes 1.
    state.position = std::clamp(position, state.minimum, std::max(state.minimum, state.maximum));
    onPositionChanged(id);
}

void DialogModel::setColour(int id, uint32_t colour) {
    control(id).colour = (colour & 0x00FFFFFFu) | 0xFF000000u;
    onColourChanged(id);
}

void DialogModel::select(int id, int index) {
    ControlState& state = control(id);
    if (index < 0 || index >= static_cast<int>(state.entries.size())) {
        return;
    }
    state.selection = index;
    onSelected(id);
}

bool DialogModel::ok() {
    FieldError error;
    // Validate runs only after every field was read, so it can rely on the exchanged values.
    // Either one fills in the error that is shown and focused.
    if (!fields.exchange(error) || !validate(error)) {
        focusId = error.id;
        userInterface().showMessageBox(error.message, "", UserInterfacePort::kMessageOk,
                                       UserInterfacePort::kIconWarning);
        return false;
    }
    focusId = 0;
    store();
    return true;
}

void DialogModel::addRadioGroup(const std::vector<int>& ids) {
    radioGroups.push_back(ids);
    for (int id : ids) {
        // Creates the button's state, so that getControlIds lists it before anything is checked.
        control(id);
    }
}

int DialogModel::getRadioChoice(int firstId) const {
    for (const std::vector<int>& group : radioGroups) {
        if (!group.empty() && group.front() == firstId) {
            for (size_t i = 0; i < group.size(); ++i) {
                if (getControl(group[i]).checked) {
                    return static_cast<int>(i);
                }
            }
        }
    }
    return 0;
}

void DialogModel::setRadioChoice(int firstId, int choice) {
    for (const std::vector<int>& group : radioGroups) {
        if (!group.empty() && group.front() == firstId) {
            for (size_t i = 0; i < group.size(); ++i) {
                control(group[i]).checked = static_cast<int>(i) == choice;
            }
        }
    }
}

void DialogModel::setFieldEnabled(int id, bool enabled) {
    control(id).enabled = enabled;
    fields.setEnabled(id, enabled);
}

// An unedited text must not be converted back, since it holds only six digits: 55.555557 m/s shown
// as 200 km/h could return slightly different.
float DialogModel::readFloat(int id, float original, float (*fromDisplay)(double)) const {
    if (!fields.isEnabled(id) || !fields.isEdited(id)) {
        return original;
    }
    return fromDisplay(fields.getFloat(id));
}

// Uses the unit system set at the time of the call, so it must be the one the field was filled
// with.
float speedFromDisplay(double displaySpeed) {
    return editorOptions().unitSystem->fromDisplaySpeed(static_cast<float>(displaySpeed));
}

float accelerationFromDisplay(double g) { return fromDisplayAcceleration(g); }

float plainFromDisplay(double value) { return static_cast<float>(value); }

double speedToDisplay(float metresPerSecond) { return editorOptions().unitSystem->toDisplaySpeed(metresPerSecond); }
