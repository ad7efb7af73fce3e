#pragma once
#include "simulator/scenery/SimObject.h"

// The drawing state of the wooden track pieces, set once before the first and reset after the
// last of them in the track's container: the pieces carry their lighting in vertex colours,
// so lighting is off, the texture modulated by the colour and no normal array is used. Both
// run every frame, whatever their sphere.
class RenderWoodyPreSegmentObject : public SimObject {
public:
    RenderWoodyPreSegmentObject() : SimObject(1.0f) {}
    void drawIfVisible(SimCamera* camera) override;
};

// Leaves lighting off and the texture mode at modulate: each steel piece switches lighting on
// for itself.
class RenderWoodyPostSegmentObject : public SimObject {
public:
    RenderWoodyPostSegmentObject() : SimObject(1.0f) {}
    void drawIfVisible(SimCamera* camera) override;
};

// Makes the two objects the track scene's wooden bracket builders.
void installWoodySegmentBrackets();
