#pragma once
#include <cstdint>
#include <functional>

class TrackSection;
class TrackSimulation;
class Train;

// What stands under a point of the track the simulation was built from: the section there
// (a merged block brake's shared section) and the track's slope; null off the track.
const TrackSection* sectionUnderPoint(const TrackSimulation& simulation, float at, float& slope, int32_t& hint);

// Whether a train let go with its middle at `position` from a hold on `from` comes to
// something that takes it on: a lift, drive tyres or a station past `from`. While a gear is
// still on `from` its drive tyres keep the train at pushSpeed (0: none); past it only gravity
// and rolling resistance act. A train that comes to rest or rolls back first is not taken on.
bool rollsOnToADrive(const TrackSimulation& simulation, const Train& train, float position, const TrackSection& from,
                     float pushSpeed);

// rollsOnToADrive for a train let go at `speed` with its last gear at `end`, the end of `from`.
bool rollsOnFromTheEnd(const TrackSimulation& simulation, const Train& train, const TrackSection& from, float end,
                       float speed);

// The lowest speed (to within a few mm/s, up to 30 m/s) at which `comesOn` holds; 0 where it
// holds at no speed up to that.
float lowestSpeedComingOn(const std::function<bool(float)>& comesOn);

// Whether a train with its middle at `position`, moving at `speed`, comes to something that takes
// it on while the sections `pushes` names push each gear over them at `push` (m/s², up to `top`)
// and gravity and rolling resistance act everywhere: a train driven off a platform from where it
// stands. A train that comes to rest or rolls back before its leading gear gets there is not
// taken on.
bool pushedOnToADrive(const TrackSimulation& simulation, const Train& train, float position, float speed,
                      const std::function<bool(const TrackSection&)>& pushes, float push, float top);

// The speed a train with its middle at `position`, moving at `speed`, has when its middle comes
// to `to` ahead, with gravity and rolling resistance acting everywhere and each gear gaining what
// `device` gives for the section it is on at the train's speed (m/s²: a push, or a negative
// braking, given the section, the train's speed and where its middle is): what a train let go
// comes with to the next section that could stop it. 0 when it comes to rest or rolls back first.
// `restsAt`, where given, takes where its middle is then: where it came to rest, or the step's
// end just past `to`.
float speedComingTo(const TrackSimulation& simulation, const Train& train, float position, float speed, float to,
                    const std::function<float(const TrackSection&, float, float)>& device, float* restsAt = nullptr);

// Whether a train at rest with its middle at `position` stays there: gravity pulls it on no
// harder than rolling resistance and what `hold` brakes each gear with (m/s², given the section
// the gear is on) keep it, as the motion step reckons it. A train held on a lift with its front
// over the crest is pulled over by the cars past it where they outweigh the brakes.
bool staysAtRest(const TrackSimulation& simulation, const Train& train, float position,
                 const std::function<float(const TrackSection&)>& hold);
