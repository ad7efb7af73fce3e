#pragma once

class TrackSimulation;
class Train;

// Where a station's brakes would bring a train to rest, worked out ahead with the motion step's
// own arithmetic: the brakes act on the train's gears inside the station [from, to]; drive tyres
// behind the station keep pushing the cars still on them; elsewhere only gravity and rolling
// resistance act (plain track beyond the station).
struct BrakeForecast {
    bool stops = false;            // at rest while a gear is still in the station
    float restPosition = 0.0f;     // the train's middle where it comes to rest (or leaves)
    float rearInside = 0.0f;       // how far the last gear stands inside the station's end then
};

// The way in to the stop zone before the brakes close: the station's drive tyres bring the
// gears on them towards `driveSpeed` until the train's middle reaches `zoneFrom`.
struct ZoneApproach {
    float zoneFrom = 0.0f;
    bool drive = false;
    float driveSpeed = 0.0f;
    float driveAcceleration = 0.0f;
    float driveDeceleration = 0.0f;
    // Drive tyres behind the station push as they do with the train on them, running or not
    // now: a forecast for a train still to come, whose coming switches them on.
    bool tyresBehindOn = false;
};

// position and speed: the train's middle and its speed now (forward); dt: the step length. With
// an approach the brakes close only once the middle is in the zone.
BrakeForecast forecastStationBraking(const TrackSimulation& simulation, const Train& train, float position,
                                     float speed, float brakeDeceleration, float from, float to, float dt,
                                     const ZoneApproach* approach = nullptr);

// A stop the station can count on: at rest with the last gear at least a quarter metre and two
// steps' travel inside the station's end (a margin for steps of other lengths than this one;
// a train the forecast stops just at the end would otherwise leave at a crawl).
bool stopsInside(const BrakeForecast& forecast, float speed, float dt);

// Whether brakes of `brakeDeceleration` on the gears inside [from, to], closed with the train's
// middle at `position`, bring it to rest as stopsInside asks; dt: the step length.
bool stopsIfBrakedFrom(const TrackSimulation& simulation, const Train& train, float position,
                       float brakeDeceleration, float from, float to, float dt);

// A step's answer for one train, worked out once however many gears ask.
struct StepAnswer {
    double time = -1.0;
    const Train* train = nullptr;
    bool answer = false;
};

// What a stop must be: the train's middle still in the zone, or in the zone's first half (room
// left on the platform to push the train off again), or the stop stopsInside asks for.
enum class StopAsked { kMiddleInZone, kMiddleInFirstHalf, kInside };

// The highest speed at which a train whose middle enters the stop zone at zoneFrom is brought to
// rest by the brakes of the station [stationFrom, to] as asked; 0 when even a crawl is not.
float highestSpeedStoppedInZone(const TrackSimulation& simulation, const Train& train, float brakeDeceleration,
                                float stationFrom, float zoneFrom, float to, StopAsked asked);
