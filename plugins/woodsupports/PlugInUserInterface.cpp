/*
 * Routes user interface calls to a replacement if one is set, else to the built-in one, and prints
 * messages to stderr.
 */
#include "plugins/woodsupports/PlugInUserInterface.h"

#include <cstdio>

#include "plugins/woodsupports/PlugInSettings.h"

namespace woodsupports {
namespace {

PlugInUserInterface* replaced = nullptr;

} // namespace

PlugInUserInterface& userInterface() {
    return replaced ? *replaced : builtInUserInterface();
}

void setUserInterface(PlugInUserInterface* replacement) {
    // Only the pointer is kept.
    replaced = replacement;
}

void printMessage(const char* text) {
    std::fprintf(stderr, "%s: %s\n", kPlugInName, text);
}

} // namespace woodsupports
