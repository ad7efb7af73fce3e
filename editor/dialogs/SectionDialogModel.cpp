#include "editor/dialogs/SectionDialogModel.h"

#include <cmath>

#include "editor/base/EditorOptions.h"
#include "editor/dialogs/SectionRanges.h"
#include "editor/ui/UserInterfacePort.h"

using namespace segment_flag_bits;

SectionDialogModel::SectionDialogModel(TrackSegmentSettings& track, int leftRailingId, int rightRailingId, int helpId,
                                       void (*showHelp)())
    : trackCopy(track), track(track), leftRailingId(leftRailingId), rightRailingId(rightRailingId), helpId(helpId),
      showHelp(showHelp) {
    if (leftRailingId != 0) {
        control(leftRailingId).checked = (track.flags & kLeftRailing) != 0;
        control(rightRailingId).checked = (track.flags & kRightRailing) != 0;
    }
}

void SectionDialogModel::onPressed(int id) {
    if (id == kTrackSettings) {
        userInterface().showTrackSegmentSettingsDialog(trackCopy);
    } else if (id == helpId && showHelp != nullptr) {
        showHelp();
    }
}

void SectionDialogModel::storeTrack() {
    if (leftRailingId == 0) {
        track = trackCopy;
        return;
    }
    uint32_t flags = trackCopy.flags & ~(kLeftRailing | kRightRailing);
    if (isChecked(leftRailingId)) {
        flags |= kLeftRailing;
    }
    if (isChecked(rightRailingId)) {
        flags |= kRightRailing;
    }
    trackCopy.flags = flags;
    track = trackCopy;
}

void SectionDialogModel::setSpeedUnitLabels(std::initializer_list<int> ids) {
    for (int id : ids) {
        control(id).text = editorOptions().unitSystem->getSpeedUnitName();
    }
}

namespace {

// Speeds show to 0.01 km/h or mph and accelerations to 0.001 g: a value kept in metres per
// second (5.5556 m/s) reads as the number it stands for (20 km/h), and a typed one as typed. The
// bounds are rounded alike, so a value shown at a bound passes unedited; an untouched field
// keeps its stored value (readFloat).
constexpr double kSpeedStep = 0.01;
constexpr double kAccelerationStep = 0.001;

double roundedTo(double value, double step) { return std::round(value / step) * step; }

} // namespace

void SectionDialogModel::addSpeedField(int id, float value, float minimum, float maximum) {
    fields.addFloat(id, roundedTo(speedToDisplay(value), kSpeedStep), roundedTo(speedToDisplay(minimum), kSpeedStep),
                    roundedTo(speedToDisplay(maximum), kSpeedStep));
}

void SectionDialogModel::addAccelerationField(int id, float value, float minimum, float maximum) {
    fields.addFloat(id, roundedTo(toDisplayAcceleration(value), kAccelerationStep),
                    roundedTo(toDisplayAcceleration(minimum), kAccelerationStep),
                    roundedTo(toDisplayAcceleration(maximum), kAccelerationStep));
}
