/*
 * Accepts and drops title, menu, panel and position-bar updates, so editor code can send them
 * without checking for a frame.
 */
#include "editor/ui/PanelPort.h"

void PanelPort::setDocumentTitle(const std::string&) {}

void PanelPort::setMenuItemState(int, bool, bool) {}

void PanelPort::setMenuItemText(int, const std::string&) {}

bool PanelPort::showContextMenu(int, int) { return false; }

void PanelPort::showVertexPanel() {}

void PanelPort::showSupportTubePanel() {}

// With this answer, callers that update the tube panel only while it is visible send nothing.
bool PanelPort::isSupportTubePanelVisible() { return false; }

void PanelPort::updateVertexPanel(const VertexPanelRecord*) {}

void PanelPort::updateSupportTubePanel(const BeamSelectionInfo*) {}

void PanelPort::showCursorPosition(float, float, float) {}

void PanelPort::setSupportInfoText(const std::string&, bool) {}

void PanelPort::setSegmentInfoText(const std::string&, bool) {}

void PanelPort::setVertexInfoText(const std::string&, bool) {}
