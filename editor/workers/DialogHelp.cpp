/*
 * Sends each help button to openHelpPage with a page name and an anchor; the five segment kinds
 * share one page and differ only in the anchor, while terraforming passes an empty one.
 */
#include "editor/workers/DialogHelp.h"

#include "editor/shell/ShellServices.h"

namespace {
const char* const kSegmentEditingPage = "TarvelonHelpSegmentEditing.html";
}

void showTrackSegmentHelp() { openHelpPage(kSegmentEditingPage, "track"); }

void showTransportSegmentHelp() { openHelpPage(kSegmentEditingPage, "transport"); }

void showLiftSegmentHelp() { openHelpPage(kSegmentEditingPage, "lift"); }

void showStationSegmentHelp() { openHelpPage(kSegmentEditingPage, "station"); }

void showBrakeSegmentHelp() { openHelpPage(kSegmentEditingPage, "brake"); }

void showTerraformingHelp() { openHelpPage("TarvelonHelpTerraforming.html", ""); }

void showElementHelp() { openHelpPage("TarvelonHelpAdvanced.html", "element"); }
