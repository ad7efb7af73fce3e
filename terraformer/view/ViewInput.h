#pragma once
#include <functional>

#include "engine/platform/HeldKeys.h"
#include "terraformer/view/ViewKeys.h"

namespace terraformer {

struct TerraScene;

// The mouse and key handling of the 3D view, free of any toolkit: the canvas calls each
// handler exactly once per event, and no other window forwards the same event, because a drag
// step handled twice would double every height change.
struct ViewInput {
    enum Button { kNoButton = 0, kLeftButton = 1, kRightButton = 2 };

    vx3d::system::HeldKeys keys;
    float mouseX = 0.0f;  // client pixels, y downwards
    float mouseY = 0.0f;
    int button = kNoButton;
    float lastDragY = 0.0f;     // where the last height drag step was applied
    bool dragUnmarks = false;   // the marking drag began on a primary point
    // The grid index under a client pixel, or kNoPick; empty picks through the view.
    std::function<int(float x, float y)> pickCell;
};

void onViewKeyDown(TerraScene& state, int keyCode);
void onViewKeyUp(TerraScene& state, int keyCode);
void onViewMouseMove(TerraScene& state, float x, float y);
void onViewLeftButtonDown(TerraScene& state, float x, float y);
// Either button released.
void onViewButtonUp(TerraScene& state);
void onViewRightButtonDown(TerraScene& state, float x, float y);
// The camera timer's tick: steps the camera by the last frame time over the terrain.
void onViewCameraTimer(TerraScene& state);

} // namespace terraformer
