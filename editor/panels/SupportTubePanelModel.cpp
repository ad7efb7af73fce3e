/*
 * Turns the selected supports' values into the state of the panel's controls, and the user's
 * changes into calls of the modify action. update copies the values into fields and controls. The
 * kind and rotation handlers compare an edit with those fields, store the new value and call
 * modify, which sends all values with flags for what changed. updating is set while update writes
 * the controls, so that notices raised by the writing are not taken for edits.
 */
#include "editor/panels/SupportTubePanelModel.h"

#include <algorithm>

#include "editor/base/DisplayFormat.h"
#include "editor/workers/SupportWorkers.h"

namespace {

// The beam kind of each button from 1282 on.
constexpr int32_t kButtonKinds[] = {2, 0, 1, 5, 6, 3, 4, 8, 7, 9};
// Has to match the length of kButtonKinds, as it bounds every index into that table.
constexpr int kButtonCount = 10;
constexpr float kRadiansPerDegree = 0.017453292f;

} // namespace

SupportTubePanelModel::SupportTubePanelModel(ModifyBeamsAction modify)
    : modifyBeams(modify != nullptr ? modify : modifySelectedBeams) {
    std::vector<int> group;
    for (int i = 0; i < kButtonCount; ++i) {
        group.push_back(kThinTube + i);
    }
    addRadioGroup(group);
    control(kIndividualColour);
    control(kColour);
    // A new string moved in: assigning the literal trips a false -Wrestrict of GCC 12 inside
    // the library's replace.
    control(kRotation).text = std::string(1, '0');
    control(kRotationSpin).minimum = -kRotationSpinLimit;
    control(kRotationSpin).maximum = kRotationSpinLimit;
    control(kWarning).text = "WARNING: Changes will affect all selected supports!!";
    // update returns at once while the panel is uninitialised, so the flag is raised for this one
    // call, which gives the controls their state for no selection.
    const bool wasInitialised = initialised;
    initialised = true;
    update(nullptr);
    initialised = wasInitialised;
}

// The id's distance from the first button is the table index: 1285 gives 3 and so kind 5.
int32_t SupportTubePanelModel::kindOfButton(int id) {
    const int index = id - kThinTube;
    return index >= 0 && index < kButtonCount ? kButtonKinds[index] : -1;
}

// Searches the table the other way: kind 5 is found at index 3 and gives 1285. A kind outside the
// table, such as 10, gives -1, and update then leaves every button unchecked.
int SupportTubePanelModel::buttonOfKind(uint32_t kind) {
    for (int i = 0; i < kButtonCount; ++i) {
        if (static_cast<uint32_t>(kButtonKinds[i]) == kind) {
            return kThinTube + i;
        }
    }
    return -1;
}

void SupportTubePanelModel::update(const BeamSelectionInfo* info) {
    if (!initialised) {
        return;
    }
    updating = true;
    beamSelected = info != nullptr && info->beamSelected != 0;
    rotationApplicable = info != nullptr && info->rotationApplicable != 0;
    colourApplicable = info != nullptr && info->colourApplicable != 0;
    rotation = info != nullptr ? info->rotation : 0;
    beamKind = info != nullptr ? static_cast<int32_t>(info->beamKind) : 0;
    individualColour = info != nullptr && info->individualColour != 0;
    colour = info != nullptr ? info->colour : 0xFFFFFFFFu;

    control(kWarning).enabled = info != nullptr && info->severalSelected != 0;
    const int checkedId = beamSelected ? buttonOfKind(static_cast<uint32_t>(beamKind)) : -1;
    checkedButton = checkedId >= 0 ? checkedId - kThinTube : -1;
    for (int i = 0; i < kButtonCount; ++i) {
        control(kThinTube + i).enabled = beamSelected;
        control(kThinTube + i).checked = kThinTube + i == checkedId;
    }
    control(kRotation).text = std::to_string(rotation);
    control(kRotation).enabled = rotationApplicable;
    control(kRotationSpin).enabled = rotationApplicable;
    control(kIndividualColour).checked = colourApplicable && individualColour;
    control(kIndividualColour).enabled = colourApplicable;
    control(kColour).colour = colour;
    control(kColour).enabled = colourApplicable;
    updating = false;
}

void SupportTubePanelModel::modify(bool changeKind, bool changeRotation, bool changeColour) {
    // The top byte is forced to FF and the other three are kept: 0x00123456 goes out as
    // 0xFF123456.
    const uint32_t shownColour = (getControl(kColour).colour & 0x00FFFFFFu) | 0xFF000000u;
    modifyBeams(changeKind, beamKind, changeRotation, static_cast<float>(rotation) * kRadiansPerDegree, changeColour,
                isChecked(kIndividualColour), shownColour);
}

void SupportTubePanelModel::onChecked(int id) {
    if (!initialised || updating) {
        return;
    }
    if (id == kIndividualColour) {
        if (colourApplicable) {
            modify(false, false, true);
        }
        return;
    }
    // Only a button that is checked now counts, so a notice from the one that lost its check does
    // not send the old kind again.
    if (kindOfButton(id) < 0 || !beamSelected || !isChecked(id)) {
        return;
    }
    checkedButton = id - kThinTube;
    const int32_t kind = kindOfButton(id);
    if (kind != beamKind) {
        // Stored before the call because modify sends the field; a second notice for the same kind
        // then does nothing.
        beamKind = kind;
        modify(true, false, false);
    }
}

void SupportTubePanelModel::onTextChanged(int id) {
    if (id != kRotation || !initialised || !rotationApplicable || updating) {
        return;
    }
    int degrees = 0;
    if (!parseWholeNumberText(getText(kRotation), degrees)) {
        return;  // "-" or "" while typing
    }
    // A typed 400 is applied as 360, while the text in the field stays as typed.
    degrees = std::clamp(degrees, -kRotationLimit, kRotationLimit);
    if (degrees != rotation) {
        rotation = degrees;
        modify(false, true, false);
    }
}

void SupportTubePanelModel::onColourChanged(int id) {
    if (id == kColour && initialised && colourApplicable && !updating) {
        modify(false, false, true);
    }
}
