#pragma once

namespace vx3d::system {
class Settings;
}

// What names the editor program: the version text its log begins with and the settings store
// every part of it reads and writes its own values in.

inline constexpr const char* kEditorVersionText = "Tarvelon Editor 1.71";

// The user's settings store of the editor; the caller destroys it (destroySettings).
vx3d::system::Settings* openSettingsStore();
