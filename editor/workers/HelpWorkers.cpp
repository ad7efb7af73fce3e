#include "editor/workers/HelpWorkers.h"

#include "editor/base/EditorOptions.h"
#include "editor/base/EditorProgram.h"
#include "editor/dialogs/AboutInfo.h"
#include "editor/shell/EditorProcessFlags.h"
#include "editor/shell/ShellServices.h"
#include "editor/ui/DialogHelp.h"
#include "editor/ui/UserInterfacePort.h"

void OnHelpHelp() { openHelpPage("index.html", ""); }

void OnHelpShowTip() {
    setModalActive(true);
    userInterface().showTipOfTheDay(editorOptions().showTipAtStartup);
    setModalActive(false);
}

void OnHelpInfo() {
    AboutInfo info;
    info.version = kEditorVersionText;
    userInterface().getViewGLStrings(info.vendor, info.renderer, info.glVersion);
    setModalActive(true);
    userInterface().showAboutDialog(info);
    setModalActive(false);
}
