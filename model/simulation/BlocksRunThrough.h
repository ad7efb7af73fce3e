// Blocks that trains run through: a block section whose trains come to the next block end
// faster than it stops them (a launch cresting the lift, a drop steeper than the block brake at
// its foot can take) needs the blocks up to the next end that stops them free at once before it
// lets a train go, and those blocks hold one train together. Used by the ride's start (each
// lift and block brake learns the blocks it waits for; a platform reckons its own for the train
// in hand) and by the track check, which counts the blocks that hold a train.
#pragma once
#include <functional>
#include <vector>

class Block;
class TrackSection;
class TrackSimulation;
class Train;

// Each block's way on (WayOn.h) for a train let go as its block section lets trains go, in the
// order of the simulation's blocks; `strands` says by a block's index that its section cannot
// move on a train it holds, so the block after it counts too.
std::vector<std::vector<const Block*>> waysOnOfBlocks(const TrackSimulation& simulation, const Train& train,
                                                      float stopFraction, const std::function<bool(int)>& strands);

// Gives each lift and block brake the blocks it waits for (Block::wayOn), where those are more
// than the next block. Nothing with one train.
void learnWaysOn(TrackSimulation& simulation, const Train& train, float stopFraction);

// Where the blocks that hold a train are no more than the trains: the block section whose trains
// run through most blocks, the first block end they run through and how fast they come to it,
// the blocks that hold a train, and for a platform the launch acceleration (m/s²) or drive
// Speed (m/s) under which they no longer do (0 where none does), for a block brake run through
// the deceleration that stops them. Null releaser where the blocks are enough.
struct TrainsRunThrough {
    const TrackSection* releaser = nullptr;
    const TrackSection* runThrough = nullptr;
    float runThroughSpeed = 0.0f;
    bool overhangs = false;  // runThrough is a platform its trains stop at with their fronts over the next block
    int blocksLeft = 0;
    float setting = 0.0f;
    bool launch = false;
    float brakeNeeds = 0.0f;  // the deceleration (m/s²) a block brake run through needs to stop them
};
TrainsRunThrough trainsRunningThrough(const TrackSimulation& simulation, const Train& train, float stopFraction,
                                      int trains, const std::function<bool(int)>& strands);
