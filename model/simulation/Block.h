#pragma once
#include <cstdint>
#include <vector>

class TrackSection;

// One stretch of track that at most one train may occupy, ended by a block section (a station,
// a lift or a block brake). Distances in metres along the track; on a closed circuit a block
// may contain the start/end point (wraps, start > end).
class Block {
public:
    TrackSection* section = nullptr;  // the block section that ends this block, not owned
    float start = 0.0f;
    float end = 0.0f;
    float length = 0.0f;
    float stopPoint = 0.0f;   // where a train placed in the block stands
    Block* next = nullptr;    // null after the last block of an open track
    int32_t trainCount = 0;
    uint32_t trainMask = 0;   // bit i: train i is in the block (32 trains at most)
    uint8_t wraps = 0;
    // Its section cannot move on a train it holds to rest (a block brake without drive tyres on
    // the flat): set when the trains are placed.
    uint8_t strandsHeldTrain = 0;

    // The next block holds a train other than the one whose way on is being decided (ownBit,
    // its bit in the masks; 0 when there is none): that train must wait. A train straddling
    // both blocks is only the deciding train's own when it is that train: a block shorter than
    // a train can hold the one ahead and the one behind at once, and taking any shared train
    // for the deciding one let both go on together.
    // Where the next block's section cannot move on a train it holds, the blocks its own way on
    // takes count too: a train let on while one of those is taken would be held to rest there
    // for good (behind a train slow on a lift, say). It waits here instead, where it is moved on
    // again.
    bool isNextOccupiedByOther(uint32_t ownBit) const {
        if (next == nullptr) {
            return false;
        }
        if ((next->trainMask & ~ownBit) != 0) {
            return true;
        }
        return next->wouldStrand(this, ownBit);
    }

    // This block's section cannot move on a train it holds, and would have to hold one let in
    // now: the block after it, or every block of its way on, holds another train. Blocks are
    // asked on behalf of `asker`, whose own train never counts.
    bool wouldStrand(const Block* asker, uint32_t ownBit) const {
        if (strandsHeldTrain == 0) {
            return false;
        }
        if (wayOn.empty()) {
            return next != nullptr && next != asker && (next->trainMask & ~ownBit) != 0;
        }
        for (const Block* way : wayOn) {
            if (way != asker && (way->trainMask & ~ownBit) != 0) {
                return true;
            }
        }
        return false;
    }

    // The blocks a train let go from this block runs through before something can stop it, with
    // several trains (BlocksRunThrough.h): empty where that is the next block alone.
    std::vector<const Block*> wayOn;
    // The last block of the way on is one whose own next block is this one: a train standing
    // there waits for this block's train to leave. It is waited for only while a platform keeps
    // it for its dwell; waiting for it after would hold both trains for good.
    uint8_t wayOnEndsWaitingForThis = 0;

    // As isNextOccupiedByOther, for every block of the way on (BlocksRunThrough.cpp).
    bool isWayOnOccupiedByOther(uint32_t ownBit) const;
};
