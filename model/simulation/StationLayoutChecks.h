// A check of a track's stations that only several trains need: where a platform would let two
// trains meet that the blocks alone do not keep apart. Used by the track check
// (TrackDocument::explainValidation) on the sections and blocks of the ride it would start.
#pragma once

class TrackSection;
class TrackSimulation;

// A platform shorter than its trains stops them with their backs over the track behind it.
// Where that is the block section before it (a block brake or a lift right behind the
// platform), the next train is held right there, and they meet. Null station when every
// platform leaves the room.
struct PlatformWithoutRoom {
    const TrackSection* station = nullptr;
    const TrackSection* behind = nullptr;  // the block section whose held train the back meets
    float neededLength = 0.0f;             // the platform length that leaves the room
};
PlatformWithoutRoom platformWithoutRoomBehind(const TrackSimulation& simulation, float stopFraction);

