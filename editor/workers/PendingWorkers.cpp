/*
 * Switches the warnings option, opens the help page and shows the two panels; the remaining
 * workers have empty bodies, so calling them changes nothing. They take no EditorContext and reach
 * the options and the port through global functions.
 */
#include "editor/workers/PendingWorkers.h"

#include "editor/shell/CommandStateTable.h"
#include "editor/shell/EditorOptions.h"
#include "editor/shell/ShellServices.h"
#include "editor/ui/UserInterfacePort.h"

// The option is flipped before updateUI so that the refresh comes after the new value is set.
void OnOptionsShowWarnings() {
    editorOptions().warnings = !editorOptions().warnings;
    updateUI();
}

void OnHelpHelp() { openHelpPage("index.html", ""); }

void OnHelpShowTip() {}
void OnHelpInfo() {}

void OnFileSaveElement() {}
void OnFileInsertElement() {}
void OnFileExportPlugIn(int32_t) {}

void OnSupportsAutoSupports() {}
void OnSupportsClearAutoSupports() {}
void OnSupportsTransformSelectedBeams() {}

void OnSegmentSettings() {}
void OnCoasterSettings() {}
void OnSceneryTerrainSettings() {}
void OnCoasterStatistics() {}

void OnRollZero() {}
void OnRollCW1() {}
void OnRollCCW1() {}
void OnRollCW10() {}
void OnRollCCW10() {}
void OnRollCW45() {}
void OnRollCCW45() {}
void OnContinuousRoll() {}
void OnRelativeRoll() {}
void OnLockHandles() {}

void OnViewShowVertexPanel() { userInterface().showVertexPanel(); }
void OnViewShowSupportTubePanel() {
    userInterface().showSupportTubePanel();
    updateUI();
}
