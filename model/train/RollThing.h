#pragma once
#include <cstdint>

#include "engine/math/Matrix4.h"
#include "model/catalogue/DebugLines.h"

// Everything that rolls on the track: a frame (rail frame: x right, y up, -z forward; metres)
// and the segment the frame was last found on.
class RollThing {
public:
    RollThing() = default;
    virtual ~RollThing() = default;
    RollThing(const RollThing&) = delete;
    RollThing& operator=(const RollThing&) = delete;

    // Editor aid: the object's outline in its own frame.
    virtual void drawDebug(DebugLines& lines) const = 0;
    // Back to the start of a ride.
    virtual void reset();
    // End of the ride.
    virtual void stop();
    // An extra transform of the riders' seats; false (out untouched) where there is none.
    virtual bool getSeatTransform(int unused, vx3d::Matrix4* out) const;

    vx3d::Matrix4 frame;
    int32_t segmentIndex = -1;  // the simulation's search hint; -1 when none
    int32_t pose = 0;           // state of moving parts for the renderer
};
