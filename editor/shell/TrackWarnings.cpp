#include "editor/shell/TrackWarnings.h"

#include "editor/scene/VXScene.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/ui/WrappedMessageBox.h"
#include "model/services/GlobalServices.h"

namespace {

const char* const kWarningKeys[] = {
    nullptr,
    "edit.warning.notclosed",
    "edit.warning.notenoughtrains",
    "edit.warning.not1station",
    "edit.warning.tracktooshort",
    "edit.warning.notenoughblocks",
    "edit.warning.toomanytrains",
    "edit.warning.trackclosed",
    "edit.warning.toomanytrainsforshuttle",
};

} // namespace

bool showTrackWarnings() {
    VXScene* scene = getScene();
    if (scene == nullptr || scene->getDocument() == nullptr) {
        return false;
    }
    return showTrackWarningFor(scene->getDocument()->validateForSimulation());
}

bool showTrackWarningFor(int result) {
    if (result < 1 || result > 8) {
        return false;
    }
    showWrappedMessageBox(getLocalizedText(kWarningKeys[result]), getLocalizedText("edit.title.warning"),
                          UserInterfacePort::kMessageOk, UserInterfacePort::kIconWarning);
    return true;
}
