/*
 * Opens the settings store under a fixed key; each call creates another Settings object to be
 * destroyed.
 */
#include "editor/base/EditorProgram.h"

#include "engine/platform/Settings.h"

namespace {

constexpr const char* kSettingsKey = "Software\\Tarvelon Coasters\\Tarvelon Editor";

} // namespace

vx3d::system::Settings* openSettingsStore() {
    return vx3d::system::createSettings(kSettingsKey, "TarvelonEditor", false);
}
