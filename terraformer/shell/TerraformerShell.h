#pragma once

namespace terraformer {

struct TerraformerState;

// Start-up once the main window and the GL context exist (the context current and given the
// view's state): no track, the tracks folder, the scene's materials, the start camera, the
// multitexture entry points (a notice when they are missing), four texture slots with the
// view as the terrain's texture sink, the default terrain, the status texts, the menu's
// checks and greyed items and the recent-file list.
void initializeTerraformer(TerraformerState& state);

// The main window is about to close (its close box or Exit): unsaved terrain edits are asked
// about, then the recent-file list is written. False when the user cancelled: the window stays.
bool requestCloseTerraformer(TerraformerState& state);

// Before the context goes: the view's textures and the texture sink.
void shutdownTerraformer(TerraformerState& state);

// After each drawn frame: "FPS: %0.2f" with the frame rate in status part 1.
void showFrameRate(const TerraformerState& state);

} // namespace terraformer
