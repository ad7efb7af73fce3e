#pragma once

class TrackSection;
class TrackSimulation;

// What a block section can stop, for telling a designer why a train got past it: the stretch on
// which it stops a train it must hold and the highest speed it brings to rest there,
// v = sqrt(2 a d), with a the section's deceleration plus gravity's share over the stretch's
// climb (less its drop) and d the stretch. Rolling resistance is left out.
struct StoppingSpeed {
    bool known = false;          // a block brake, a station or a lift; nothing else is reckoned
    float brakingLength = 0.0f;  // metres, from where it starts to stop a train to its end
    float speed = 0.0f;          // m/s
};

// A block brake closes at its trigger point (a fraction of its first segment); a station at
// its stop zone (the style's stop fraction of the platform); a lift that must hold a train
// stops its chain for the last one and a half trains (and a metre) of its length, at most its
// second half. Works on the sections of the simulation's last build.
StoppingSpeed stoppingSpeedOf(const TrackSimulation& simulation, const TrackSection& section);
