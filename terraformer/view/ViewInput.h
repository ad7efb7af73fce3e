#pragma once
#include <cstdint>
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
    // A run of wheel steps is one edit, as a height drag is: its first step saves the undo
    // snapshot. The run ends with any other input (a button or key press, a command, a move of
    // more than kWheelGestureSlack pixels from where it began, the view losing the focus) or a
    // pause of more than kWheelGesturePause between two steps.
    static constexpr float kWheelGestureSlack = 4.0f;         // client pixels
    static constexpr uint32_t kWheelGesturePause = 1000;     // milliseconds
    bool wheelGestureOpen = false;
    uint32_t lastWheelTime = 0;  // the last step's event time, milliseconds
    float wheelGestureX = 0.0f;  // the cursor when the run began
    float wheelGestureY = 0.0f;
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
// The wheel raises (positive delta, 120 a notch) or lowers the primary-marked points by
// delta x 0.01 with Shift held, 0.001 with Control (Shift wins), 0.005 otherwise; the first step
// of a run saves an undo snapshot. time: the event's time stamp in milliseconds.
void onViewMouseWheel(TerraScene& state, int delta, bool shift, bool control, uint32_t time);
// The next wheel step begins a new undo step.
void endWheelGesture(ViewInput& input);
// The camera timer's tick: steps the camera by the last frame time over the terrain.
void onViewCameraTimer(TerraScene& state);

} // namespace terraformer
