#include "editor/dialogs/SectionDialogModel.h"

#include "editor/dialogs/SectionRanges.h"
#include "editor/shell/EditorOptions.h"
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

void SectionDialogModel::addSpeedField(int id, float value, float minimum, float maximum) {
    fields.addFloat(id, speedToDisplay(value), speedToDisplay(minimum), speedToDisplay(maximum));
}

void SectionDialogModel::addAccelerationField(int id, float value, float minimum, float maximum) {
    fields.addFloat(id, toDisplayAcceleration(value), toDisplayAcceleration(minimum), toDisplayAcceleration(maximum));
}
