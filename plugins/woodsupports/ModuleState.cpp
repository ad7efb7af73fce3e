/*
 * Keeps one shared state, built at first use and reset in place.
 */
#include "plugins/woodsupports/ModuleState.h"

namespace woodsupports {

ModuleState& moduleState() {
    static ModuleState state;
    return state;
}

void resetModuleState() {
    moduleState() = ModuleState{};
}

} // namespace woodsupports
