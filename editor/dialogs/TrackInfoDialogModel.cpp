/*
 * Shows the track's texts and options in the controls and writes them back on store, with the two
 * text fields converting between stored bytes and shown text.
 */
#include "editor/dialogs/TrackInfoDialogModel.h"

TrackInfoDialogModel::TrackInfoDialogModel(TrackInfoSettings& record)
    : record(record),
      descriptionField(record.description),
      environmentField(record.environmentName),
      lockUserName(record.lockUserName),
      lockPassword(record.lockPassword) {
    control(kDescription).text = descriptionField.shownText();
    control(kEnvironment).text = environmentField.shownText();
    control(kShowInfo).checked = record.showInfoAfterLoad != 0;
    ControlState& lockBox = control(kPasswordProtected);
    lockBox.checked = isTrackLockSet(lockUserName, lockPassword);
    lockBox.shown = false;
}

void TrackInfoDialogModel::onPressed(int id) {
    if (id != kBrowse || !chooseEnvironment) {
        return;
    }
    // The chooser works on a copy, so a false answer leaves the text alone even if it changed the
    // name.
    std::string chosen = getText(kEnvironment);
    if (chooseEnvironment(chosen)) {
        control(kEnvironment).text = chosen;
    }
}

void TrackInfoDialogModel::store() {
    record.description = descriptionField.bytesFor(getText(kDescription));
    record.environmentName = environmentField.bytesFor(getText(kEnvironment));
    record.showInfoAfterLoad = isChecked(kShowInfo) ? 1 : 0;
    // These are the copies taken at construction; no control feeds into them.
    record.lockUserName = lockUserName;
    record.lockPassword = lockPassword;
}
