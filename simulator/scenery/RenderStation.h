#pragma once
#include <vector>

#include "model/catalogue/CarGeometry.h"
#include "simulator/scenery/SimObject.h"

class RenderGate;
class RenderOperator;
class StationSection;
class TrackDocument;

namespace vx3d {
class Texture;
}

// The station of one station segment between two track distances (metres). The building is
// made once into a static render object of the engine's world; this object keeps and draws
// only what moves or shows state: the queue gates (within 30 m) and the operator's console
// (within 100 m), both distances times the camera's detail factor. With too short a segment
// the building, gates or console are simply absent.
class RenderStation : public SimObject {
public:
    RenderStation(TrackDocument* document, StationSection* station, double start, double end,
                  const CarGeometry& geometry);
    ~RenderStation() override;

    void draw(SimCamera* camera) override;

    vx3d::Texture* waitGateTexture = nullptr;
    std::vector<RenderGate*> gates;  // one reference each, in creation order
    StationSection* section;         // not owned; lives in the track document
    RenderOperator* operatorConsole = nullptr;
};
