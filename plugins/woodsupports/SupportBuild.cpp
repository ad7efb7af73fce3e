/*
 * Keeps one static slot naming the build in use: a scope object fills it and restores the earlier
 * entry when destroyed, so scopes can nest; while it is empty, the standing build answers.
 */
#include "plugins/woodsupports/SupportBuild.h"

namespace woodsupports {
namespace {

SupportBuild& standingBuild() {
    static SupportBuild build;
    return build;
}

SupportBuild*& activeSlot() {
    static SupportBuild* active = nullptr;
    return active;
}

} // namespace

SupportBuild& activeBuild() {
    SupportBuild* active = activeSlot();
    return active != nullptr ? *active : standingBuild();
}

ActiveBuildScope::ActiveBuildScope(SupportBuild& build) : previous(activeSlot()) {
    activeSlot() = &build;
}

ActiveBuildScope::~ActiveBuildScope() {
    activeSlot() = previous;
}

} // namespace woodsupports
