#include "editor/dialogs/TrackInfoDialogModel.h"

TrackInfoDialogModel::TrackInfoDialogModel(TrackInfoSettings& record)
    : showInfoAfterLoad(record.showInfoAfterLoad != 0),
      record(record),
      descriptionField(record.description),
      environmentField(record.environmentName),
      lockUserName(record.lockUserName),
      lockPassword(record.lockPassword),
      passwordProtected(isTrackLockSet(record.lockUserName, record.lockPassword)) {
    description = descriptionField.shownText();
    environmentName = environmentField.shownText();
}

void TrackInfoDialogModel::browse(const std::function<bool(std::string&)>& chooseEnvironment) {
    std::string chosen = environmentName;
    if (chooseEnvironment && chooseEnvironment(chosen)) {
        environmentName = chosen;
    }
}

void TrackInfoDialogModel::ok() {
    record.description = descriptionField.bytesFor(description);
    record.environmentName = environmentField.bytesFor(environmentName);
    record.showInfoAfterLoad = showInfoAfterLoad ? 1 : 0;
    record.lockUserName = lockUserName;
    record.lockPassword = lockPassword;
}
