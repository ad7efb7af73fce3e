#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/math/Matrix4.h"
#include "model/document/TrackDocument.h"

#include "model/services/ColorScheme.h"

class AdvancedRenderTrain;
class BrakeDevice;
class CoasterStyle;
class RenderWheelController;
class TrackSegment;
class TransportDevice;
class MeshExporter;
class RenderNewTrainContainer;
class RenderOldTrainContainer;
class RenderTrain;
class Train;
class VX3DProgMeshInstance;
class RenderSegment;
class SceneSupports;
class SimObjectContainer;
class TrackDocument;
class TrackType;

// The drawables of a track, built once when a ride starts: the equipment (through
// trackEquipmentBuilders) and the running track cut into pieces (TrackPieces.h), one segment
// renderer of the coaster make per piece. Needs the GL context (the makes compile their
// geometry in their constructors). Main thread only.
namespace RenderTrack {

// Rail supports (only with a support container), tunnels, LIMs, stations, drive wheels, brakes
// and last the running track. A new container with one reference for the caller; LIMs, wheels,
// brakes, connector pieces and transition pieces go to the engine's global sphere container.
SimObjectContainer* createTrackScene(TrackDocument* document, SceneSupports* supports, MeshExporter* exporter);

// The segment renderers of every piece, with the wooden bracket objects around them for a
// wooden track. The track type is the document style's, or the one a test hands in.
void createSegments(TrackDocument* document, SimObjectContainer* container, MeshExporter* exporter);
void createSegments(TrackDocument* document, const TrackType& type, SimObjectContainer* container,
                    MeshExporter* exporter);

// The renderer of one piece with one reference (null when its class cannot be made), after the
// transition pieces at its ends: asked at the start unless the piece opens the track (flag 0x2)
// and at the end unless it closes it (0x4); each piece the type builds is lit by the tunnel
// light in a tunnel, else the sun, and inserted into the global sphere container.
RenderSegment* createSegmentRenderer(TrackDocument* document, double ringStep, double start, double end,
                                     uint32_t mainColour, uint32_t railColour, uint32_t tieColour, uint32_t pieceFlags,
                                     MeshExporter* exporter);
RenderSegment* createSegmentRenderer(TrackDocument* document, const TrackType& type, double ringStep, double start,
                                     double end, uint32_t mainColour, uint32_t railColour, uint32_t tieColour,
                                     uint32_t pieceFlags, MeshExporter* exporter);

// --- equipment (RenderTrackEquipment.cpp) ---

// The drive tyres of one segment and the one controller that turns all its wheel elements
// (made with the first element, counted; the builder releases it after the segment).
struct WheelElementHolder {
    TransportDevice* tyres = nullptr;
    RenderWheelController* controller = nullptr;
};

// Per rail connector: the track type's connector piece into the world, then the support of
// the connector's type into the supports (when they are a RenderSupportContainer).
void createRailSupports(const CoasterStyle& style, TrackSegment& segment,
                        const std::array<uint32_t, kTrackColorCount>& colours, SceneSupports& supports);
// Tunnel runs cut into pieces of about 12 m: wooden tunnel objects into the container, or
// model pieces placed in the world.
void createTunnels(TrackDocument* document, SimObjectContainer* container);
// LIM fins, drive wheels and brake fins into the world, models shared by path and colours.
void createLIMs(TrackDocument* document);
void createLIM(const std::string& path, const vx3d::Matrix4& placement, bool tunnel, const ColorScheme& scheme);
void createWheels(TrackDocument* document);
void createWheel(TransportDevice* tyres, const std::string& path, const vx3d::Matrix4& placement, bool tunnel,
                 const ColorScheme& scheme, WheelElementHolder& holder);
void createBrakes(TrackDocument* document);
void createBrake(BrakeDevice* device, const std::string& path, const vx3d::Matrix4& placement, bool tunnel,
                 const ColorScheme& scheme);
// Stations, lift chains and the walkways of lifts, brakes and transports into the container.
void createStations(TrackDocument* document, SimObjectContainer* container);

// --- trains (RenderTrackTrains.cpp) ---

// A container with one train per train of the document that could be built; the caller holds
// the one reference.
RenderOldTrainContainer* createTrainContainer(TrackDocument* document);
RenderNewTrainContainer* createAdvancedTrainContainer(TrackDocument* document);
// A train of car objects, or null when not one car or bogie model loaded.
RenderTrain* createTrain(TrackDocument* document, Train* train);
// A train of model instances (models that do not load are left out).
AdvancedRenderTrain* createAdvancedTrain(TrackDocument* document, Train* train);
// A new instance of the progressive mesh coloured by the scheme (loaded once per path and
// scheme), or null with "Cannot load <path>" in the log.
VX3DProgMeshInstance* createProgMeshInstance(const std::string& path, const ColorScheme& scheme);

} // namespace RenderTrack

// Makes the train containers above the ride scene's train builder (simSceneBuilders); the
// application installs it with the other scene builders.
void installTrainContainerBuilder();

// Makes the equipment operations above the track scene's equipment builders.
void installTrackEquipmentBuilders();

// Makes RenderTrack::createTrackScene the ride scene's track builder (simSceneBuilders).
void installTrackSceneBuilder();
