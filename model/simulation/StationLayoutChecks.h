// A check of a track's stations that only several trains need: where a platform would let two
// trains meet that the blocks alone do not keep apart. Used by the track check
// (TrackDocument::explainValidation) on the sections and blocks of the ride it would start.
#pragma once

class StationSection;
class TrackSection;
class TrackSimulation;
class Train;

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

// A platform that launches or drives trains off so fast that they run through the block end
// after it (crest the lift, outrun the block brake) needs the blocks up to the next end that
// stops them free at once: together they hold one train. Where that leaves fewer blocks than
// the trains need, the station, the first block end its trains run through, and the setting
// under which they no longer run through as many (the launch's acceleration or the drive's
// Speed; 0 where none does) and the trains the track then takes. Null station when every
// platform leaves blocks enough.
struct PlatformSendingPastAHold {
    const StationSection* station = nullptr;
    const TrackSection* runThrough = nullptr;
    int blocksLeft = 0;     // blocks that hold a train each, those run through counted as one
    float setting = 0.0f;   // m/s² for a launch, m/s for a drive
    bool launch = false;
};
PlatformSendingPastAHold platformSendingPastAHold(const TrackSimulation& simulation, const Train& train,
                                                  float stopFraction, int trains);
