#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "model/simulation/Block.h"
#include "model/train/TrainLimits.h"

class CoasterStyle;
class Gear;
class SimulationLogger;
class TrackDocument;
class TrackSection;
class TrackSegment;
class Train;

// The simulation state that lives inside a track document: the track's sections and blocks in
// track order, the clock and the figures the motion step reads. build derives the lists from
// the document; start and stop bracket a ride; step moves every train once.
// Units: metres along the track, m/s, m/s^2, seconds (timeMs: whole milliseconds).
class TrackSimulation {
public:
    static constexpr float kGravity = 9.81665f;        // m/s^2, throughout the simulation
    static constexpr float kMaxFrameTime = 0.08f;      // seconds simulated per frame at most
    static constexpr float kCutStepTime = 0.04f;       // the two steps of a cut frame
    static constexpr int kMaxTrains = kMaxTrainsPerTrack;  // block masks hold 32 trains
    static constexpr float kBlockGap = 1.0f;  // metres of a block left over beside a train

    TrackSimulation() = default;
    ~TrackSimulation() = default;
    TrackSimulation(const TrackSimulation&) = delete;
    TrackSimulation& operator=(const TrackSimulation&) = delete;

    // Every figure back to 0 (gearWeight 1); the document and the lists stay.
    void reset();
    // Figures of the track and its first train, then the section and block lists.
    void build(TrackDocument& document);
    // The sections in track order, each segment's effective section set: a run of lift
    // segments shares the section of its last segment.
    void buildSections(TrackDocument& document);
    // One block per block section, from the previous block section's end to its own end. With
    // two trains or more, a block section whose block would be shorter than a train (and
    // kBlockGap) ends no block: its stretch belongs to the next block (a train held at the end
    // of a block it does not fit in would stand in the next one, where another train may be).
    // Of two station segments in a row, the earlier one gives its block up instead, so that a
    // platform's segments share one block.
    void buildBlocks(TrackDocument& document);
    // Clears the clock and the counters and attaches every section.
    void start(TrackDocument& document);
    // Detaches every section; the style and document are forgotten.
    void stop();

    // Why the last step returned false.
    enum class StepFailure { kNone, kRanOffEnd, kTrainsMet, kSpeedOutOfBounds };

    // One motion step of dt seconds; false when a gear ran off an open track, two trains
    // overlap, or a train's speed or position is no longer a finite number (the state stays as
    // it stood; lastFailure says which). Does not allocate.
    bool step(float dt, SimulationLogger* logger);
    // One frame: at most kMaxFrameTime simulated (frameTime is cut to it), a cut frame as two
    // steps of kCutStepTime. Before stepping, the ride sampler (when set) gets the previous
    // frame's time. False when not running or a step failed; true without a step while paused.
    bool simulate(float& frameTime, SimulationLogger* logger);

    // Stands a train where its position puts it: its ends, every gear on the track and every
    // car after its gears, as a step of no time would, but no section hears of it. Placement
    // calls it, so a ride's trains stand at their stations before the first step.
    void standOnTrack(Train& train) const;

    // Whether a train standing with its middle at position moves off when let go: a lift or
    // drive tyres under one of its gears, or track steep enough for it to roll off against its
    // rolling resistance at rest; on the track the simulation was built from.
    bool trainRollsOffAt(const Train& train, float position) const;

    // TrackDocument::getFrameAtDistance of the attached document, position only.
    bool getFrameAtDistance(float distance, vx3d::Vector3* position) const;

    int getSectionCount() const { return static_cast<int>(sections.size()); }
    TrackSection* getSection(int index) const { return sections[static_cast<size_t>(index)]; }
    int getBlockCount() const { return static_cast<int>(blocks.size()); }
    Block* getBlock(int index) const { return blocks[static_cast<size_t>(index)].get(); }
    // Block i + 1; past the last block block 0 when wrap is set, else null; null when that
    // would be block i itself and excludeSame is set.
    Block* getNextBlock(int index, bool wrap, bool excludeSame) const;
    // The section before this one in track order (the last for the first on a closed circuit).
    TrackSection* getPreviousSection(const TrackSection* section) const;
    void resetSectionControls();
    // Sets or clears the emergency stop and holds or frees every section's drive with it.
    void setEmergencyStop(bool on);

    // Synchronized stations: they dispatch together, or at the latest timeoutMs after the last
    // registration.
    void registerSyncStation();
    void unregisterSyncStation();
    bool isSyncDispatchGranted(uint32_t timeoutMs);

    // Brings a distance onto a closed circuit of length trackLength: [0, trackLength).
    // Non-finite distances and a circuit of length 0 give 0.
    float wrapDistance(float distance) const;

    std::vector<std::unique_ptr<Block>> blocks;  // track order
    std::vector<TrackSection*> sections;         // not owned, track order
    const CoasterStyle* style = nullptr;         // while started
    TrackDocument* document = nullptr;           // while started
    const TrackDocument* builtFrom = nullptr;    // the document of the last build
    // Called by simulate before stepping with the previous frame's time in seconds (when above
    // 0): the simulator samples the ride there for its g-force display.
    std::function<void(float)> rideSampler;
    float previousFrameTime = 0.0f;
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
    int32_t timeMs = 0;  // wraps modulo 2^32 on very long runs; every user takes differences
    float maxSpeed = 0.0f;
    float trackLength = 0.0f;
    float trainLength = 0.0f;
    int32_t trainCount = 0;
    int32_t segmentCount = 0;
    int32_t gearsPerTrain = 0;
    float gearWeight = 1.0f;
    uint8_t closedCircuit = 0;
    uint8_t shuttleMode = 0;
    StepFailure lastFailure = StepFailure::kNone;  // of the last step
    int32_t failedTrain = -1;  // kSpeedOutOfBounds: the train whose speed or position it was

private:
    bool isRunKind(const TrackSegment* segment) const;
    bool sameRun(const TrackSegment* a, const TrackSegment* b) const;
    // The segment whose section carries the run of segments first..last (wrapping on a circuit).
    int runCarrier(TrackDocument& owner, int first, int last) const;
    void moveTrains(float dt, bool& ok);
    // The train's front and back from its position (wrapped on a circuit).
    void setTrainEnds(Train& train) const;
    // The track distance of a gear of the train (wrapped on a circuit).
    float gearDistance(const Train& train, const Gear& gear) const;
    void updateBlockOccupancy();
    // Takes out of blockEnds (block sections in track order) those whose block would be
    // shorter than a train, one at a time, keeping one.
    void dropBlocksShorterThanATrain(std::vector<TrackSection*>& blockEnds, bool closed, float length) const;
    bool trainsOverlap() const;
};
