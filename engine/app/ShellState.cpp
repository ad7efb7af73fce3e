/*
 * Holds the one shell state; its reset starts from defaults and carries two members over.
 */
#include "engine/app/ShellState.h"

namespace vx3d {

void ShellState::resetWindowFlags() {
    ShellState fresh;
    fresh.application = application;
    fresh.keys = keys;
    *this = fresh;
}

ShellState& shellState() {
    static ShellState state;
    return state;
}

} // namespace vx3d
