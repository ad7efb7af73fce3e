/*
 * Shows one vertex record in the panel's controls and hands the user's edits to the functions in
 * actions. update keeps a copy of the record in values; applying a point or a roll writes the
 * edited part into that copy and passes the whole record with a part number: 0 for the roll, 1 for
 * the position, 2 and 3 for the control points. Check boxes and roll buttons pass only the
 * program's context. The handlers do nothing before initialisation, without a vertex or while
 * update is writing the controls.
 */
#include "editor/panels/VertexPanelModel.h"

#include <algorithm>
#include <cmath>

#include "editor/base/DisplayFormat.h"
#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/base/UnitSystem.h"
#include "editor/workers/VertexWorkers.h"

namespace {

// Three points of x, y and z. There are as many unit labels, so one index serves both rows of
// controls.
constexpr int kCoordinateEdits = 9;
// The roll field's text for no roll. Assigned as a character: GCC 12's Release build warns
// falsely (-Wrestrict) about a one-character literal assigned to a string.
constexpr char kNoRoll = '0';
constexpr int kButtons[] = {VertexPanelModel::kRollCCW45, VertexPanelModel::kRollCCW10, VertexPanelModel::kRollZero,
                            VertexPanelModel::kRollCW10,  VertexPanelModel::kRollCW45,  VertexPanelModel::kApplyPosition,
                            VertexPanelModel::kApplyControlPoint1, VertexPanelModel::kApplyControlPoint2};

} // namespace

// Filled by position, so the order has to be that of the fields in VertexPanelActions. The roll
// functions share one type, and swapping two of them would still compile.
VertexPanelActions vertexPanelWorkers() {
    return {applyVertexPanelValues, OnRelativeRoll, OnContinuousRoll, OnLockHandles, OnRollCCW45,
            OnRollCCW10,           OnRollZero,     OnRollCW10,       OnRollCW45};
}

VertexPanelModel::VertexPanelModel(VertexPanelActions actions) : actions(actions) {
    for (int i = 0; i < kCoordinateEdits; ++i) {
        control(kPositionX + i).text = "0.00";
        control(kUnitLabelFirst + i);
    }
    for (int id : {kRelativeRolling, kContinuousRolling, kLockHandles}) {
        control(id);
    }
    for (int id : kButtons) {
        control(id);
    }
    control(kRoll).text.assign(1, kNoRoll);
    control(kRollSpin).minimum = -kRollLimit;
    control(kRollSpin).maximum = kRollLimit;
    // Raised for this one call, since update would otherwise return before it has disabled the
    // controls.
    const bool wasInitialised = initialised;
    initialised = true;
    update(nullptr);
    initialised = wasInitialised;
}

// Adding a half and rounding down takes 44.6 degrees to floor(45.1) = 45 and -44.6 to floor(-44.1)
// = -45.
int VertexPanelModel::rollDegrees(float radians) {
    // In float, as the panel always did: -0.5 degrees becomes exactly -0.5 and shows 0.
    return static_cast<int>(std::floor(radians * 57.29578f + 0.5f));
}

void VertexPanelModel::update(const VertexPanelRecord* record) {
    if (!initialised) {
        return;
    }
    updating = true;
    vertexPresent = record != nullptr;
    for (int i = 0; i < kCoordinateEdits; ++i) {
        control(kPositionX + i).enabled = vertexPresent;
    }
    for (int id : kButtons) {
        control(id).enabled = vertexPresent;
    }
    control(kContinuousRolling).enabled = vertexPresent;
    control(kLockHandles).enabled = vertexPresent;
    control(kRoll).enabled = vertexPresent;
    control(kRollSpin).enabled = vertexPresent;
    // The presence test comes first, so a null record is not read.
    control(kRelativeRolling).enabled = vertexPresent && record->relativeRollAllowed != 0;

    // Looked up at every update, so a changed length unit shows with the next refresh, with or
    // without a vertex.
    const UnitSystem& units = *editorOptions().unitSystem;
    for (int i = 0; i < kCoordinateEdits; ++i) {
        control(kUnitLabelFirst + i).text = units.getLengthUnitName();
    }
    if (record != nullptr) {
        control(kRelativeRolling).checked = record->relativeRoll != 0;
        control(kContinuousRolling).checked = record->continuousRoll != 0;
        control(kLockHandles).checked = record->lockHandles != 0;
        shownRoll = rollDegrees(record->roll);
        control(kRoll).text = std::to_string(shownRoll);
        values = *record;
        const float* points[] = {values.position, values.controlPoint1, values.controlPoint2};
        for (int i = 0; i < kCoordinateEdits; ++i) {
            // i / 3 picks the point and i % 3 the axis: i = 5 is the z of control point 1, shown
            // in control 1217.
            control(kPositionX + i).text = formatFloatFieldText(units.toDisplayLength(points[i / 3][i % 3]));
        }
    } else {
        // The check boxes keep their marks and shownRoll its number here; without a vertex the
        // handlers return before using them.
        for (int i = 0; i < kCoordinateEdits; ++i) {
            control(kPositionX + i).text = "0.00";
        }
        control(kRoll).text.assign(1, kNoRoll);
    }
    updating = false;
}

// Converts the three edits from firstId on back from the display unit. target has to be a field of
// values, because values is what goes to the action; the rest of the record goes along as it
// stands.
void VertexPanelModel::applyPoint(int firstId, float (&target)[3], int part) {
    const UnitSystem& units = *editorOptions().unitSystem;
    for (int i = 0; i < 3; ++i) {
        target[i] = static_cast<float>(units.fromDisplayLength(parseFloatFieldText(getText(firstId + i))));
    }
    actions.apply(values, part);
}

void VertexPanelModel::onPressed(int id) {
    if (!initialised || !vertexPresent || updating) {
        return;
    }
    switch (id) {
    case kApplyPosition:
        applyPoint(kPositionX, values.position, 1);
        break;
    case kApplyControlPoint1:
        // Each point takes three edits, so this one starts at 1215 and the next at 1218.
        applyPoint(kPositionX + 3, values.controlPoint1, 2);
        break;
    case kApplyControlPoint2:
        applyPoint(kPositionX + 6, values.controlPoint2, 3);
        break;
    case kRollCCW45:
        actions.rollCCW45(programContext());
        break;
    case kRollCCW10:
        actions.rollCCW10(programContext());
        break;
    case kRollZero:
        actions.rollZero(programContext());
        break;
    case kRollCW10:
        actions.rollCW10(programContext());
        break;
    case kRollCW45:
        actions.rollCW45(programContext());
        break;
    default:
        break;
    }
}

void VertexPanelModel::onChecked(int id) {
    if (!initialised || !vertexPresent || updating) {
        return;
    }
    // The check boxes only forward; their state comes back with the next update.
    if (id == kRelativeRolling) {
        actions.relativeRoll(programContext());
    } else if (id == kContinuousRolling) {
        actions.continuousRoll(programContext());
    } else if (id == kLockHandles) {
        actions.lockHandles(programContext());
    }
}

void VertexPanelModel::onTextChanged(int id) {
    if (id != kRoll || !initialised || !vertexPresent || updating) {
        return;
    }
    int degrees = 0;
    if (!parseWholeNumberText(getText(kRoll), degrees)) {
        return;  // "-" or "" while typing: nothing to apply yet
    }
    degrees = std::clamp(degrees, -kRollLimit, kRollLimit);
    // The comparison is with the rounded number shown: a roll of 44.6 degrees appears as 45, and
    // typing 45 again does not replace the exact value.
    if (degrees == shownRoll) {
        return;
    }
    values.roll = static_cast<float>(vx3d::degreesToRadians(degrees));
    actions.apply(values, 0);
}
