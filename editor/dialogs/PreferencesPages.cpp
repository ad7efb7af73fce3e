/*
 * Shows, checks and reads back the three preferences pages, each working on its own copies of the
 * record's values. show rebuilds the fields from those copies, so values stored earlier reappear
 * when a page is opened again, and store reads the controls back into them. The grid and snap
 * pages convert lengths with the unit id noted by takeCurrentUnit, while the common page can
 * change the current unit in its store.
 */
#include "editor/dialogs/PreferencesPages.h"

#include <cfloat>
#include <cmath>

#include "editor/base/EditorOptions.h"
#include "editor/base/UnitSystem.h"

namespace {

int currentUnitId() { return editorOptions().unitSystem->getId(); }

// The unit system of an id, to read a page back in the unit it was shown in.
const UnitSystem& unitsWithId(int id) {
    static const MetricUnitSystem metric;
    static const ImperialUnitSystem imperial;
    // The cast gives both branches the common base type, which two sibling classes would otherwise
    // lack. An id other than 1 means metric.
    return id == 1 ? static_cast<const UnitSystem&>(imperial) : metric;
}

} // namespace

PreferencesCommonPage::PreferencesCommonPage(const PreferencesSettings& record)
    : inside3DSize(record.inside3DSize),
      undoEnabled(record.undoEnabled != 0),
      autoScale(record.autoScale != 0),
      autoCenter(record.autoCenter != 0) {
    // The order matters: store compares the index of the chosen button with unit ids, where 1 is
    // imperial.
    addRadioGroup({kMetric, kImperial});
}

void PreferencesCommonPage::show() {
    // A fresh exchange drops the fields of the previous showing, so reopening the page does not
    // add them twice.
    fields = FieldExchange();
    // Any number here; validate checks the whole part.
    fields.addFloat(kInside3DSize, static_cast<double>(inside3DSize), -FLT_MAX, FLT_MAX);
    setRadioChoice(kMetric, currentUnitId() == 1 ? 1 : 0);
    control(kEnableUndo).checked = undoEnabled;
    control(kAutoScale).checked = autoScale;
    control(kAutoCenter).checked = autoCenter;
}

bool PreferencesCommonPage::validate(FieldError& error) {
    // 95.9 counts as 95 and passes; 4.5 counts as 4 and is refused, with the range of whole
    // numbers the size is checked against.
    const double whole = std::trunc(fields.getFloat(kInside3DSize));
    // A scratch exchange lends the integer range check and its error to the same control id;
    // setText replaces the initial 0.
    FieldExchange wholePart;
    wholePart.addInteger(kInside3DSize, 0, kMinInside3DSize, kMaxInside3DSize);
    wholePart.setText(kInside3DSize, std::to_string(static_cast<long long>(whole)));
    return wholePart.exchange(error);
}

void PreferencesCommonPage::store() {
    // The fraction is kept: 95.9 is checked as 95 but stored as 95.9.
    inside3DSize = static_cast<float>(fields.getFloat(kInside3DSize));
    undoEnabled = isChecked(kEnableUndo);
    autoScale = isChecked(kAutoScale);
    autoCenter = isChecked(kAutoCenter);
    const int chosen = getRadioChoice(kMetric);
    // Selecting the unit here, before another page is shown, lets that page open in the new unit.
    if (chosen != currentUnitId()) {
        selectUnitSystem(chosen);
    }
}

std::string PreferencesLengthPage::takeCurrentUnit() {
    shownUnitId = currentUnitId();
    return unitsWithId(shownUnitId).getLengthUnitName();
}

double PreferencesLengthPage::toDisplay(float metres) const {
    return static_cast<double>(unitsWithId(shownUnitId).toDisplayLength(metres));
}

float PreferencesLengthPage::readLength(int id, float metres) const {
    // Converting an unedited length to display units and back could shift it slightly.
    if (!fields.isEdited(id)) {
        return metres;
    }
    return unitsWithId(shownUnitId).fromDisplayLength(static_cast<float>(fields.getFloat(id)));
}

PreferencesGridPage::PreferencesGridPage(const PreferencesSettings& record)
    : horizontalSpacing(record.gridHorizontalSpacing),
      verticalSpacing(record.gridVerticalSpacing),
      applyToAll(record.gridApplyToAll != 0),
      minimum(record.gridSpacingMinimum),
      maximum(record.gridSpacingMaximum) {}

void PreferencesGridPage::show() {
    // Has to come first, because the toDisplay calls below convert with the id it notes.
    const std::string unit = takeCurrentUnit();
    control(kHorizontalUnit).text = unit;
    control(kVerticalUnit).text = unit;
    fields = FieldExchange();
    // Value and bounds pass through the same conversion, so a spacing stored exactly at a bound
    // still equals that bound on display.
    fields.addFloat(kHorizontalSpacing, toDisplay(horizontalSpacing), toDisplay(minimum), toDisplay(maximum));
    fields.addFloat(kVerticalSpacing, toDisplay(verticalSpacing), toDisplay(minimum), toDisplay(maximum));
    control(kApplyToAll).checked = applyToAll;
}

void PreferencesGridPage::store() {
    horizontalSpacing = readLength(kHorizontalSpacing, horizontalSpacing);
    verticalSpacing = readLength(kVerticalSpacing, verticalSpacing);
    applyToAll = isChecked(kApplyToAll);
}

PreferencesSnapPage::PreferencesSnapPage(const PreferencesSettings& record)
    : pickingArea(record.pickingArea),
      moveSnap(record.moveSnap),
      applyToAll(record.snapApplyToAll != 0),
      pickingMinimum(record.pickingAreaMinimum),
      pickingMaximum(record.pickingAreaMaximum) {}

void PreferencesSnapPage::show() {
    control(kMoveSnapUnit).text = takeCurrentUnit();
    fields = FieldExchange();
    // Pixels need no unit conversion, unlike the move snap below.
    fields.addInteger(kPickingArea, pickingArea, pickingMinimum, pickingMaximum);
    fields.addFloat(kMoveSnap, toDisplay(moveSnap), toDisplay(kMoveSnapMinimum), toDisplay(kMoveSnapMaximum));
    control(kApplyToAll).checked = applyToAll;
}

void PreferencesSnapPage::store() {
    pickingArea = static_cast<int>(fields.getInteger(kPickingArea));
    moveSnap = readLength(kMoveSnap, moveSnap);
    applyToAll = isChecked(kApplyToAll);
}
