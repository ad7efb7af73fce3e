#pragma once
#include <cstdint>
#include <string>

#include "model/services/ColorScheme.h"

class AdvancedRenderTrain;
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

// Makes RenderTrack::createTrackScene the ride scene's track builder (simSceneBuilders).
void installTrackSceneBuilder();
