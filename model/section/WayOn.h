// The way a train let go from a block takes before something can stop it: the next block, and
// every block after it whose end cannot stop the train as it comes there. A lift holds a train
// by stopping its chain and a block brake or a platform by braking it over its zone; a train
// launched or driven off fast, or let down a drop steeper than the next brake can take, crests
// the lift or runs through the brake into the block beyond, which must then be free as well.
#pragma once
#include <functional>
#include <vector>

class Block;
class StationSection;
class TrackSection;
class TrackSimulation;
class Train;

struct WayOn {
    std::vector<const Block*> blocks;          // in track order, from the block after the one let go from
    const TrackSection* runThrough = nullptr;  // the first block end it runs through; null: none
    float runThroughSpeed = 0.0f;              // how fast it comes to that one's stopping stretch (m/s)
    bool overhangs = false;  // runThrough is a platform that stops the train with its front over the next block
};

// How a train is let go: from `position` (its middle) at `speed`, the section letting it go
// pushing each gear on it at `push` (m/s²) up to `top` (m/s), or where `pushAt` is given, at what
// it gives for the train's speed and middle (a platform's departure as it decides it).
struct Release {
    const TrackSection* section = nullptr;
    float position = 0.0f;
    float speed = 0.0f;
    float push = 0.0f;
    float top = 0.0f;
    std::function<float(float speed, float middle)> pushAt;
};

// The way from the block `own` for a train let go as `release` says. Past the releasing section
// drive tyres and trim brakes act as set, gravity and rolling resistance everywhere; each block
// end it runs through takes off at most what its brakes stop.
WayOn wayOnFrom(const TrackSimulation& simulation, const Train& train, const Block& own, const Release& release);

// How the block section that ends `own` lets a train go when nothing keeps it: a platform from
// where a train stopped at the start of its stop zone stands (`stopFraction` of the platform),
// with its launch or drive as set; a lift at its chain's speed from its end; a block brake at
// its release (its target and window, or its tyres' Speed) from its end, or with its launch from
// its zone. Null section for any other.
Release releaseOf(const TrackSimulation& simulation, const Block& own, float stopFraction);
