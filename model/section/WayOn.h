// The way a train let go from a platform takes before something can stop it: the next block,
// and every block after it whose end cannot stop the train as it comes there. A lift holds a
// train by stopping its chain and a block brake by braking it over its zone; a train launched
// or driven off fast enough crests the lift or runs through the brake into the block beyond,
// which must then be free as well.
#pragma once
#include <vector>

class Block;
class StationSection;
class TrackSection;
class TrackSimulation;
class Train;

struct WayOn {
    std::vector<const Block*> blocks;          // in track order, from the block after the platform's
    const TrackSection* runThrough = nullptr;  // the first block end it runs through; null: none
};

// The train stands with its middle at `position` on the platform `station` carries, whose block
// is `own`; the platform pushes each gear on it at `push` (m/s²) up to `top` (m/s), as it would
// be let go. Past the platform gravity and rolling resistance act, and each block end it runs
// through takes off at most what its brakes stop.
WayOn wayOnFrom(const TrackSimulation& simulation, const Train& train, const Block& own, const StationSection& station,
                float position, float push, float top);
