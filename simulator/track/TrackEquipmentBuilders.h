#pragma once
#include <array>
#include <cstdint>
#include <functional>

#include "model/document/TrackDocument.h"

class CoasterStyle;
class SceneSupports;
class SimObject;
class SimObjectContainer;
class TrackSegment;

// The parts of the track scene that are built outside the running track: the rail supports'
// pieces on the rails, tunnels, LIMs, stations with platforms and chains, drive wheels, brakes,
// and the two objects that set and restore the wooden segments' drawing state around them.
// Each comes through a builder the equipment module installs; a builder that is not installed
// is skipped and the scene goes on without its part.
struct TrackEquipmentBuilders {
    // colours: the document's nine track colours, the segment's own first three when it has
    // its own colours.
    std::function<void(const CoasterStyle& style, TrackSegment& segment,
                       const std::array<uint32_t, kTrackColorCount>& colours, SceneSupports& supports)>
        createRailSupports;
    std::function<void(TrackDocument& document, SimObjectContainer& container)> createTunnels;
    std::function<void(TrackDocument& document)> createLIMs;
    std::function<void(TrackDocument& document, SimObjectContainer& container)> createStations;
    std::function<void(TrackDocument& document)> createWheels;
    std::function<void(TrackDocument& document)> createBrakes;
    // New objects with one reference each.
    std::function<SimObject*()> createWoodyPreSegmentObject;
    std::function<SimObject*()> createWoodyPostSegmentObject;
};

// The process's builders; main thread only.
TrackEquipmentBuilders& trackEquipmentBuilders();
