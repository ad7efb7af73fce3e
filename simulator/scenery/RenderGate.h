#pragma once
#include "simulator/scenery/SimMoveableObject.h"

// One leaf of a queue-lane gate, hinged on its local y axis, drawn by its station (which has
// bound the gate texture and set the render state) at the angle the station writes.
class RenderGate : public SimMoveableObject {
public:
    explicit RenderGate(bool mirrored);

    void drawLocal(SimCamera* camera) override;
    // The turn about the hinge in degrees: the opening angle, negated for a mirrored leaf.
    float leafAngle() const { return mirrored ? -openingAngle : openingAngle; }

    bool mirrored;
    // Degrees; 90 stands across the lane (closed), 0 along the queue railing (open). Starts
    // closed so a leaf drawn before its station writes an angle shows a shut gate.
    float openingAngle = 90.0f;
};

// The leaf angle for the station's gate opening fraction (0 closed .. 1 open), degrees.
inline float gateOpeningAngle(float opening) { return (1.0f - opening) * 90.0f; }
