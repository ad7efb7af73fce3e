#pragma once
#include <cstdint>

#include "simulator/scenery/SimObject.h"

class TrackDocument;

// The walkways beside lift, brake and transport stretches between two track distances
// (metres); width and height in metres from the track centre and the rail; the railing bits are
// the segment's two railing switches. Their geometry is still to come: they keep their inputs
// and draw nothing yet.
class RenderLiftPlatform : public SimObject {
public:
    RenderLiftPlatform(TrackDocument* document, double start, double end, float width, float height,
                       uint32_t railColour, uint8_t floorPlate, uint32_t supportColour, bool railingA, bool railingB,
                       uint8_t innerRailing)
        : SimObject(1.0f), document(document), start(start), end(end), width(width), height(height),
          railColour(railColour), floorPlate(floorPlate), supportColour(supportColour), railingA(railingA),
          railingB(railingB), innerRailing(innerRailing) {}

    TrackDocument* document;  // not owned
    double start, end;
    float width, height;
    uint32_t railColour;
    uint8_t floorPlate;
    uint32_t supportColour;
    bool railingA, railingB;
    uint8_t innerRailing;
};

class RenderBrakePlatform : public SimObject {
public:
    RenderBrakePlatform(TrackDocument* document, double start, double end, float width, float height,
                        uint32_t railColour, bool railingA, bool railingB, uint8_t floorPlate, uint32_t supportColour,
                        uint8_t innerRailing)
        : SimObject(1.0f), document(document), start(start), end(end), width(width), height(height),
          railColour(railColour), railingA(railingA), railingB(railingB), floorPlate(floorPlate),
          supportColour(supportColour), innerRailing(innerRailing) {}

    TrackDocument* document;  // not owned
    double start, end;
    float width, height;
    uint32_t railColour;
    bool railingA, railingB;
    uint8_t floorPlate;
    uint32_t supportColour;
    uint8_t innerRailing;
};
