#pragma once

class TrackSimulation;
class Train;

// Where a station's brakes would bring a train to rest, worked out ahead with the motion step's
// own arithmetic: the brakes act on the train's gears inside the station [from, to]; elsewhere
// only gravity and rolling resistance do (plain track beyond the station).
struct BrakeForecast {
    bool stops = false;            // at rest while a gear is still in the station
    float restPosition = 0.0f;     // the train's middle where it comes to rest (or leaves)
    float rearInside = 0.0f;       // how far the last gear stands inside the station's end then
};

// position and speed: the train's middle and its speed now (forward); dt: the step length.
BrakeForecast forecastStationBraking(const TrackSimulation& simulation, const Train& train, float position,
                                     float speed, float brakeDeceleration, float from, float to, float dt);

// The highest speed at which a train whose middle enters the stop zone [zoneFrom, to] is brought
// to rest by the brakes with its middle still in the zone; 0 when even a crawl is not.
float highestSpeedStoppedInZone(const TrackSimulation& simulation, const Train& train, float brakeDeceleration,
                                float stationFrom, float zoneFrom, float to);
