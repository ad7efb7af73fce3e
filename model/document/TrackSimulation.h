#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

class Block;
class CoasterStyle;
class TrackDocument;
class TrackSection;

// The simulation state that lives inside a track document: the track's sections in track
// order and the figures the motion step reads. build derives them from the document;
// start and stop bracket a ride. Distances in metres, times in seconds (timeMs in ms).
class TrackSimulation {
public:
    TrackSimulation() = default;
    ~TrackSimulation() = default;
    TrackSimulation(const TrackSimulation&) = delete;
    TrackSimulation& operator=(const TrackSimulation&) = delete;

    // Every figure back to 0 (gearWeight 1); the document and the lists stay.
    void reset();
    // Figures of the track and its first train, then the section list.
    void build(TrackDocument& document);
    // The sections in track order, each segment's effective section set: a run of lift
    // segments shares the section of its last segment.
    void buildSections(TrackDocument& document);
    // Detaches every section; the style and document are forgotten.
    void stop();

    // TrackDocument::getFrameAtDistance of the attached document, position only.
    bool getFrameAtDistance(float distance, vx3d::Vector3* position) const;

    int getSectionCount() const { return static_cast<int>(sections.size()); }
    TrackSection* getSection(int index) const { return sections[static_cast<size_t>(index)]; }

    std::vector<TrackSection*> sections;  // not owned, track order
    const CoasterStyle* style = nullptr;  // while started
    TrackDocument* document = nullptr;    // while started
    uint8_t emergencyStop = 0;
    int32_t syncStationCount = 0;
    uint32_t syncStamp = 0;
    int32_t syncReadyCount = 0;
    uint8_t syncGranted = 0;
    uint8_t running = 0;
    uint8_t paused = 0;
    uint8_t recordMaxSpeed = 0;
    float lastTimeStep = 0.0f;
    double time = 0.0;
    int32_t timeMs = 0;
    float maxSpeed = 0.0f;
    float trackLength = 0.0f;
    float trainLength = 0.0f;
    int32_t trainCount = 0;
    int32_t segmentCount = 0;
    int32_t gearsPerTrain = 0;
    float gearWeight = 1.0f;
    uint8_t closedCircuit = 0;
    uint8_t shuttleMode = 0;
};
