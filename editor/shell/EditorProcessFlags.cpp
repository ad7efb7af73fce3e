/*
 * Passes the start-up tip and application switches on to the user interface.
 */
#include "editor/shell/EditorProcessFlags.h"

#include "editor/base/EditorOptions.h"
#include "editor/ui/UserInterfacePort.h"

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
    // Stored before the mouse-look test, so the flag stays right even when the cursor is left
    // alone.
    editorOptions().applicationActive = active;
    if (!isMouseLook()) {
        return;
    }
    userInterface().setMouseCursorVisible(!active);
    userInterface().clipMouseCursor(active);
}
