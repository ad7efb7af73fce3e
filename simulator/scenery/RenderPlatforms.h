#pragma once
#include <cstdint>

#include "simulator/scenery/SimObject.h"

class TrackDocument;

namespace vx3d {
class Texture;
}

// The walkways beside lift, brake and transport stretches between two track distances
// (metres): width is the distance from the track axis to each walkway's inner edge and height
// the walkway's height in the track frame (metres); railingA and railingB ask for the left
// and right walkways, floorPlate for a floor between the rails, innerRailing for railings on
// the walkways' inner edges too; colours are 0x00BBGGRR. The geometry comes from
// PlatformGeometry.h and is compiled into display lists once; a platform that gets no list
// draws nothing.

// Along a lift: the walkways become level planks (a staircase) within 40 m of the camera,
// times the detail factor, and smooth strips beyond.
class RenderLiftPlatform : public SimObject {
public:
    RenderLiftPlatform(TrackDocument* document, double start, double end, float width, float height,
                       uint32_t railColour, uint8_t floorPlate, uint32_t supportColour, bool railingA, bool railingB,
                       uint8_t innerRailing);
    ~RenderLiftPlatform() override;

    void draw(SimCamera* camera) override;

    TrackDocument* document;  // not owned
    double start, end;
    float width, height;
    uint32_t railColour;
    uint8_t floorPlate;
    uint32_t supportColour;
    bool railingA, railingB;
    uint8_t innerRailing;

    vx3d::Texture* railingTexture = nullptr;
    vx3d::Texture* railingFloorTexture = nullptr;
    vx3d::Texture* platformFloorTexture = nullptr;
    uint32_t mainList = 0;         // floor and railings
    uint32_t nearWalkwayList = 0;  // planks
    uint32_t farWalkwayList = 0;   // strips
};

// Along brake and transport runs, 1 m in from both ends; nothing for 3 m or less or without
// a walkway.
class RenderBrakePlatform : public SimObject {
public:
    RenderBrakePlatform(TrackDocument* document, double start, double end, float width, float height,
                        uint32_t railColour, bool railingA, bool railingB, uint8_t floorPlate, uint32_t supportColour,
                        uint8_t innerRailing);
    ~RenderBrakePlatform() override;

    void draw(SimCamera* camera) override;

    TrackDocument* document;  // not owned
    double start, end;
    float width, height;
    uint32_t railColour;
    bool railingA, railingB;
    uint8_t floorPlate;
    uint32_t supportColour;
    uint8_t innerRailing;

    uint32_t displayList = 0;  // 0 when nothing was built
    vx3d::Texture* railingFloorTexture = nullptr;
    vx3d::Texture* railingTexture = nullptr;
};
