/*
 * Opens the help page and shows the tip of the day and the about box. Both dialogs run between
 * setModalActive(true) and setModalActive(false), so the flag must be cleared after the dialog
 * call returns.
 */
#include "editor/workers/HelpWorkers.h"

#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/base/EditorProgram.h"
#include "editor/dialogs/AboutInfo.h"
#include "editor/shell/EditorProcessFlags.h"
#include "editor/shell/ShellServices.h"
#include "editor/ui/DialogHelp.h"
#include "editor/ui/UserInterfacePort.h"

void OnHelpHelp(EditorContext&) { openHelpPage("index.html", ""); }

void OnHelpShowTip(EditorContext& context) {
    setModalActive(true);
    context.getPort().showTipOfTheDay(context.getOptions().showTipAtStartup);
    setModalActive(false);
}

void OnHelpInfo(EditorContext& context) {
    AboutInfo info;
    info.version = kEditorVersionText;
    // Filled before the dialog opens, since the box receives a finished AboutInfo.
    context.getPort().getViewGLStrings(info.vendor, info.renderer, info.glVersion);
    setModalActive(true);
    context.getPort().showAboutDialog(info);
    setModalActive(false);
}
