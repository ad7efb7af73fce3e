#pragma once
#include "plugins/VXPlugInInterface.h"
#include "plugins/woodsupports/GenerationBudget.h"
#include "plugins/woodsupports/PlugInSettings.h"

namespace woodsupports {

// Everything the library keeps between calls of its entry points.
struct ModuleState {
    VXPlugInHandle pluginHandle = nullptr;
    HostTrackTable hostTable{}; // filled by the host's query (code -6) during VXPlugInInit
    bool generating = false;    // a generation runs; a nested one returns at once
    PlugInSettings settings;
    std::chrono::milliseconds generationBudget = kGenerationBudget; // shorter in the fuzz target
};

ModuleState& moduleState();
// Back to the state of a freshly loaded library.
void resetModuleState();

} // namespace woodsupports
