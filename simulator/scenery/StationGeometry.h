#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "model/catalogue/CarGeometry.h"

class TrackDocument;
class VX3DScene;

// The station building made in code: trench, platforms, walls, roof, railings and the places
// of the gates and the operator's console, all from the track frames of one station segment.
// Distances are metres along the track, heights metres; nothing here touches GL.

// What shapes one building: the style's dimensions (troughWidth W, leftPlatformExtra tL,
// rightPlatformExtra tR, troughShift xo, platformHeight hF, troughFloorHeight yB, roofHeight
// hR), the base height g the walls reach down to (world height) and the three switches.
struct StationShape {
    CarGeometry geometry;
    float baseHeight = 0.0f;
    bool simple = false;         // trench, floors, walls, end faces and queue railings only
    bool rafters = false;        // never on a simple building
    bool rightEntrance = false;  // queue and gates on the right platform, console on the left
};

// The shape of a station with the flag word (StationSection::getFlags) in this document:
// right entrance bit 0, simple building bit 1; rafters from "sim.stationrafters.enabled"
// (read only for a full building); base height the terrain's water level when the terrain
// has water, else 0.
StationShape readStationShape(const TrackDocument& document, int32_t flags, const CarGeometry& geometry);

// Names of the building's pieces; each is one mesh before they are merged.
namespace station_pieces {
inline constexpr const char* kTrenchBed = "trench bed";
inline constexpr const char* kLeftTrenchWall = "left trench wall";
inline constexpr const char* kRightTrenchWall = "right trench wall";
inline constexpr const char* kLeftFloor = "left floor";
inline constexpr const char* kRightFloor = "right floor";
inline constexpr const char* kLeftSideWall = "left side wall";
inline constexpr const char* kRightSideWall = "right side wall";
inline constexpr const char* kEndFaces = "end faces";
inline constexpr const char* kLeftRoof = "left roof slope";
inline constexpr const char* kRightRoof = "right roof slope";
inline constexpr const char* kGables = "gable ends";
inline constexpr const char* kRafters = "rafters";
inline constexpr const char* kSideRailings = "side railings";
inline constexpr const char* kEndRailings = "end railings";
inline constexpr const char* kQueueRailings = "queue railings";
} // namespace station_pieces

// The track frame at distance levelled: origin kept, heading and pitch kept, roll dropped.
vx3d::Matrix4 stationLevelFrame(const TrackDocument& document, double distance);

// The building as one scene of named meshes, one per piece, with their materials (null when
// the segment is 5 m or shorter, or its distances are not finite).
VX3DScene* buildStationPieces(const TrackDocument& document, double start, double end, const StationShape& shape);
// The same merged into one mesh, ready to become one render object.
VX3DScene* buildStationScene(const TrackDocument& document, double start, double end, const StationShape& shape);

// One gate leaf: its hinge frame in the world and its swing sense.
struct StationGatePlacement {
    vx3d::Matrix4 matrix;
    bool mirrored = false;
};
// Two leaves per queue lane between neighbouring queue railings, in creation order; none for
// 5 m or less.
std::vector<StationGatePlacement> placeStationGates(const TrackDocument& document, double start, double end,
                                                   const CarGeometry& geometry, bool rightEntrance);
// The console's frame on the exit platform 2 m before the end, following the unlevelled track
// frame; false (out untouched) for 4 m or less.
bool placeOperatorConsole(const TrackDocument& document, double start, double end, const CarGeometry& geometry,
                          bool rightEntrance, vx3d::Matrix4& out);

struct StationBounds {
    vx3d::Vector3 center;
    float radius = 0.0f;
};
// The sphere round roof and platforms: centred above the middle of the segment.
StationBounds computeStationBounds(const TrackDocument& document, double start, double end, double roofHeight);
