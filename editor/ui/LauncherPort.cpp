/*
 * Starts nothing; with the empty browser name, openHelpPage shows its no-browser error.
 */
#include "editor/ui/LauncherPort.h"

bool LauncherPort::launchProcess(const std::vector<std::string>&) { return false; }

bool LauncherPort::openInBrowser(const std::string&) { return false; }

std::string LauncherPort::getBrowserProgram() { return {}; }
