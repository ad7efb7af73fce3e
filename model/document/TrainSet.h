#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "model/simulation/TrackSimulation.h"

class CoasterStyle;
class SimulationLogger;
class StationSection;
class TrackSection;
class Train;

// The trains of a track and the simulation that runs them. The set owns its trains; the
// simulation lists the sections and blocks of the spline its owner builds it over
// (TrackSimulation::build), so only the owner rebuilds it.
class TrainSet {
public:
    TrainSet();
    ~TrainSet();
    TrainSet(const TrainSet&) = delete;
    TrainSet& operator=(const TrainSet&) = delete;

    int getTrainCount() const { return static_cast<int>(trains.size()); }
    Train* getTrain(int index) const { return trains[static_cast<size_t>(index)].get(); }
    Train* getTrainChecked(int index) const;
    // New trains of the style, trainCount (capped at the catalogue's maximum per track, 32)
    // with carCount cars each and the set's improved friction. Unless force is set, nothing
    // happens when the counts are those of the trains there. True when the trains were built:
    // the simulation must then be built again.
    bool rebuild(const CoasterStyle& style, int trainCount, int carCount, bool force);
    void deleteTrains();
    // Exchanges trains, cars per train and friction (not the simulation, which the owner
    // rebuilds over the spline the trains now belong to).
    void swap(TrainSet& other);

    // The car count of the last rebuild.
    int32_t getCarsPerTrain() const { return carsPerTrain; }
    // Handed to every train the style builds: 0 or 1.
    uint8_t getImprovedFriction() const { return improvedFriction; }
    void setImprovedFriction(uint8_t value) { improvedFriction = value; }

    TrackSimulation& simulation() { return trackSimulation; }
    const TrackSimulation& simulation() const { return trackSimulation; }
    // Stops a running simulation and every train; nothing when it is not running.
    void stopSimulation();
    // Stops every train.
    void resetTrains();
    // Puts the trains on the blocks of the built simulation: one in each station first, the
    // others queued up backwards behind them while free blocks remain.
    void placeTrains();
    // Where placeTrains puts the trains: a block index per train in train order, fewer than
    // the trains when the track has no room for every one. A block takes a train only where it
    // stands clear of the trains placed before (by TrackSimulation::kBlockGap).
    std::vector<int> planPlacement() const;
    // A train the block's section stops or that stands at the block's stop point moves on
    // again: a station (its drive, launch or backward lift), a lift, drive tyres, or track steep
    // enough for the train to roll off by itself. Elsewhere (a block brake without drive tyres
    // on the flat, say) a train held there would stand for good, and the trains behind it too.
    bool movesTrainsOn(int blockIndex) const;
    bool everyBlockMovesTrainsOn() const;
    // The first block that may have to hold a train to rest and cannot move it on again, or -1.
    // A block holds a train to rest only while the next block is taken; with the trains spaced
    // by the blocks that is the case for the blocks a queue behind a station (or a brake that
    // stops every train) reaches: with n trains, the n - 1 blocks before it. A block farther
    // back sees the one ahead free whenever a train comes: its brake only trims, and a held
    // train it could not move on never stands there. With only one block to spare, every block.
    int blockStrandingATrain() const;
    // Whether the block's section keeps every train a while (a station, a brake that stops
    // every train or launches), so that those behind it may queue.
    bool keepsTrains(int blockIndex) const;
    // A train placed at the block's stop point, once let go, comes to the next thing that takes
    // it on (a lift, drive tyres, a station): drive tyres that push it off at a walk onto flat
    // track would leave it standing short of the station, with the trains behind held for good.
    bool placedTrainGetsOn(int blockIndex) const;
    // One frame of at most 0.08 s (see TrackSimulation::simulate).
    bool simulate(float& frameTime, SimulationLogger* logger) { return trackSimulation.simulate(frameTime, logger); }
    bool stepSimulation(float dt, SimulationLogger* logger) { return trackSimulation.step(dt, logger); }
    int getBlockCount() const { return trackSimulation.getBlockCount(); }
    Block* getBlock(int index) const { return trackSimulation.getBlock(index); }
    // The last station of the simulation's sections, or null.
    StationSection* findStationSection() const;

private:
    // Counts a placed train on the sections it spans that the first step does not count it on.
    void countOnSectionsUnderTrain(const Train& train, const TrackSection& home) const;

    TrackSimulation trackSimulation;
    std::vector<std::unique_ptr<Train>> trains;
    int32_t carsPerTrain = 0;
    uint8_t improvedFriction = 0;
};
