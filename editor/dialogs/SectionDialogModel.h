#pragma once
#include "editor/dialogs/DialogModel.h"
#include "editor/dialogs/SegmentSettings.h"

// What the four section dialogs share: their own copy of the segment's track settings, which
// "Track Settings" edits in the nested track segment dialog and which reaches the caller only
// when the section dialog itself ends with OK; the two railing check boxes (flag bits 4 and 5;
// ids 0 for a dialog without them); the help button.
class SectionDialogModel : public DialogModel {
public:
    static constexpr int kTrackSettings = 1025;

    const TrackSegmentSettings& getTrackCopy() const { return trackCopy; }

protected:
    SectionDialogModel(TrackSegmentSettings& track, int leftRailingId, int rightRailingId, int helpId,
                       void (*showHelp)());
    void onPressed(int id) override;
    // Writes the copy, with bits 4 and 5 from the railing boxes, into the caller's record.
    void storeTrack();
    // Shows the speed unit's name in each label.
    void setSpeedUnitLabels(std::initializer_list<int> ids);
    // Adds number fields shown in display units.
    void addSpeedField(int id, float value, float minimum, float maximum);
    void addAccelerationField(int id, float value, float minimum, float maximum);

    TrackSegmentSettings trackCopy;

private:
    TrackSegmentSettings& track;
    int leftRailingId;
    int rightRailingId;
    int helpId;
    void (*showHelp)();
};
