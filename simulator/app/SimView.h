#pragma once
#include <cstdint>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"

class TrackDocument;

// One camera of the ride. Angles are radians: yaw turns about the vertical axis, pitch about
// the camera's horizontal axis; the mouse adds to both. The base answers nothing: a view that
// does not move, clamp or build its own matrix leaves that to the ride's camera code.
class SimView {
public:
    SimView() = default;
    virtual ~SimView() = default;
    SimView(const SimView&) = delete;
    SimView& operator=(const SimView&) = delete;

    // move: x right, y up, z backward as the camera looks; ms: real elapsed milliseconds.
    virtual void move(TrackDocument* document, const vx3d::Vector3& move, uint32_t ms);
    virtual void clampAngles();
    virtual void getViewMatrix(vx3d::Matrix4& view, vx3d::Vector3& eye);
    virtual bool isOnboard() const { return false; }

    float yaw = 0.0f;
    float pitch = 0.0f;
};

// The rider's own eyes: the head turns within limits, the body stays in the seat.
class RideView : public SimView {
public:
    static constexpr float kYawLimit = 2.2439947f;    // 5/7 pi
    static constexpr float kPitchLimit = 1.2083049f;  // 5/13 pi
    void clampAngles() override;
    bool isOnboard() const override { return true; }
};

// The free camera: flies at 0.01 m per millisecond and factor, never below the ground.
class FlyView : public SimView {
public:
    void move(TrackDocument* document, const vx3d::Vector3& move, uint32_t ms) override;
    // view = RotX(pitch) RotY(yaw) Translate(-position).
    void getViewMatrix(vx3d::Matrix4& view, vx3d::Vector3& eye) override;

    // With a terrain map: the terrain height + 1 (taken before clamping) is the lowest point
    // and the world box margin is 0; without one the margin is 0.5.
    static void applyGroundRule(TrackDocument* document, vx3d::Vector3& point);

    vx3d::Vector3 position;
};

// A camera beside the train: offset from the seat in the seat's frame (0.001 m per ms).
class FlyByView : public SimView {
public:
    void move(TrackDocument* document, const vx3d::Vector3& move, uint32_t ms) override;
    vx3d::Vector3 offset;
};

// A camera following the train: offset from the seat in world axes.
class PursuitView : public FlyByView {
public:
    PursuitView() { offset = vx3d::Vector3(0.0f, 5.0f, 0.0f); }
};

// A fixed camera that turns after the train; the ride prepares the look rotation in view.
class TargetView : public FlyView {
public:
    void move(TrackDocument*, const vx3d::Vector3&, uint32_t) override {}
    // view (the look rotation) x Translate(-position); eye = position.
    void getViewMatrix(vx3d::Matrix4& view, vx3d::Vector3& eye) override;
};

// A camera that jumps from spot to spot beside the track and turns after the train.
class TrackingView : public TargetView {
public:
    uint32_t lastMoveTime = 0;  // ride clock of the last jump, ms
    float lastDistance = 0.0f;  // track distance of the last spot, metres
    bool moveNow = true;        // jump at the next frame
};

// The view's turn (pitch, then yaw) applied to a direction in view space: the world direction.
vx3d::Vector3 viewToWorld(const SimView& view, const vx3d::Vector3& direction);
