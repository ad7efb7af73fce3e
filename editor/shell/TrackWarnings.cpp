#include "editor/shell/TrackWarnings.h"

#include <string>
#include <vector>

#include "editor/scene/VXScene.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/ui/WrappedMessageBox.h"
#include "model/services/GlobalServices.h"
#include "model/simulation/RaisedSettings.h"
#include "model/simulation/SimulationValidation.h"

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
    return showTrackWarningFor(scene->getDocument()->explainValidation());
}

bool showTrackWarningFor(int result) {
    SimulationRefusal refusal;
    refusal.code = result;
    return showTrackWarningFor(refusal);
}

bool showTrackWarningFor(const SimulationRefusal& refusal) {
    const int result = refusal.code;
    if (result < 1 || result > 8) {
        return false;
    }
    // The section at fault and the change that makes the track ride, below the general text:
    // "add more blocks" alone sent designers to add blocks that changed nothing.
    std::string text = getLocalizedText(kWarningKeys[result]);
    if (!refusal.advice.empty()) {
        text += "\n\n" + refusal.advice;
    }
    showWrappedMessageBox(text, getLocalizedText("edit.title.warning"), UserInterfacePort::kMessageOk,
                          UserInterfacePort::kIconWarning);
    return true;
}

bool showRaisedSettings() {
    VXScene* scene = getScene();
    if (scene == nullptr || scene->getDocument() == nullptr) {
        return false;
    }
    const std::vector<std::string> notes = settingsTheRideRaises(*scene->getDocument());
    if (notes.empty()) {
        return false;
    }
    // A setting the ride does not keep is told, or the designer tunes a figure that means
    // something else in the ride.
    std::string text = getLocalizedText("edit.note.settingsraised");
    for (const std::string& note : notes) {
        text += "\n\n" + note;
    }
    showWrappedMessageBox(text, getLocalizedText("edit.title.note"), UserInterfacePort::kMessageOk,
                          UserInterfacePort::kIconInformation);
    return true;
}
