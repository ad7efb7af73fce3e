#include "editor/shell/EditorProcessFlags.h"

#include "editor/base/EditorOptions.h"
#include "editor/ui/UserInterfacePort.h"

namespace {

bool mouseLook = false;
bool modalActive = false;
bool fastMode = false;

} // namespace

bool isMouseLook() { return mouseLook; }
void setMouseLook(bool on) { mouseLook = on; }

bool isFastMode() { return fastMode; }
void setFastMode(bool on) { fastMode = on; }

bool isModalActive() { return modalActive; }
bool setModalActive(bool on) {
    modalActive = on;
    return on;
}

void showTipAtStartup() {
    EditorOptions& options = editorOptions();
    if (!options.showTipAtStartup) {
        return;
    }
    setModalActive(true);
    userInterface().showTipOfTheDay(options.showTipAtStartup);
    setModalActive(false);
}

void OnActivateApp(bool active) {
    editorOptions().applicationActive = active;
    if (!isMouseLook()) {
        return;
    }
    userInterface().setMouseCursorVisible(!active);
    userInterface().clipMouseCursor(active);
}
