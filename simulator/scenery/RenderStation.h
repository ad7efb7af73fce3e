#pragma once
#include "model/catalogue/CarGeometry.h"
#include "simulator/scenery/SimObject.h"

class StationSection;
class TrackDocument;

// The station building and platforms of one station segment between two track distances
// (metres). Its geometry is still to come: it keeps its inputs and draws nothing yet.
class RenderStation : public SimObject {
public:
    RenderStation(TrackDocument* document, StationSection* station, double start, double end,
                  const CarGeometry& geometry)
        : SimObject(1.0f), document(document), station(station), start(start), end(end), geometry(geometry) {}

    TrackDocument* document;  // not owned
    StationSection* station;  // not owned
    double start, end;
    CarGeometry geometry;
};
