#pragma once
#include <cstdint>
#include <vector>

#include "model/section/StationBrakeForecast.h"
#include "model/section/WayOn.h"

class Block;
class Gear;
class StationSection;
class TrackSimulation;
class Train;

// The platform of a station: the station segments in a row, which the simulation rides as one
// station section spanning them all (a platform laid in pieces or lengthened with Split up is
// one platform: TrackSimulation::buildSections). Built when the ride starts, it answers once for
// the whole platform how an arriving train is brought in and stopped and how a departing train
// is pushed off; the station section applies those answers to the gears on it and runs the
// dwell.
//
// Invariants, between ride start and stop:
// - [start, end] is the station section's extent; the block trains wait in is the section's.
// - `inHand` is the one train the platform receives, stops, holds or dispatches; a second train
//   on the platform is only ever braked.
// - the departure record names the train last dispatched until the platform is empty again or
//   that train rolls back in; it is written only by decideDeparture.
// - settings are the station section's; no decision changes a setting, it only asks more of the
//   drive where the setting would leave the train standing short of what takes it on.
//
// Several trains ask more of a platform than one: an arrival must stop where the next block may
// be taken, so it comes in slow enough to stop in the zone's first half, and a departure must
// reach what takes it on. One train rides as it always has: those rules apply only where
// `severalTrains` holds, the one place the train count enters the station's model.
class Platform {
public:
    // A departing train needs this much more than the lowest speed that brings it on: the
    // forecasts ignore the variations of a car's mass and the step's length.
    static constexpr float kDepartureMargin = 1.2f;
    // Arrivals slower than this (m/s) are none a platform could stop if it cannot stop them.
    static constexpr float kSlowestStoppable = 1.0f;
    static constexpr float kLaunchTopSpeed = 55.555557f;  // 200 km/h

    // The dispatched train and how its push is asked of the drive (decideDeparture).
    struct Departure {
        const Train* train = nullptr;
        bool wholeTrain = false;  // stopped with its middle past the end: the push acts on it as a whole
        float floor = 0.0f;       // the speed it needs from the end to come on (0: nothing asked)
        bool needsPush = false;   // the drive brings it up to floor x margin, beyond its Speed
        // Several trains: beyond that speed the drive pushes as set, where driving it on to the
        // Speed at up to the launch's push would take it through a block end (reckonWayOn).
        bool onlyToNeed = false;
        // The strongest push (m/s²) that brings it up to that speed (strongestPushFor).
        float strongest = 0.0f;
    };

    explicit Platform(const StationSection& station) : station(&station) {}
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;

    // The ride the platform answers for. The track check, which asks before the ride starts,
    // attaches a platform of its own to the ride as built.
    void attach(const TrackSimulation& simulation);
    void detach();

    bool severalTrains() const;

    // Extent.
    float length() const;
    bool hasGearOn(const Train& train, const Gear& gear) const;
    int gearsOn(const Train& train) const;
    // Whether the train still has a gear on the platform, and whether another than `train` is
    // the one in hand and still on it.
    bool stillOn(const Train& train) const;
    bool hasOtherTrainInHand(const Train& train) const;
    // Where the gear stands past the platform's end (negative: before it).
    float pastEnd(const Train& train, const Gear& gear) const;

    // Arrivals.
    // The fastest arrival the platform stops, with a margin for the tyres' push with several
    // trains; the drive tyres' target for an arriving train.
    float safeArrivalSpeed() const;
    float arrivalDriveSpeed() const;
    // Whether the brakes, engaged now, stop the train before it has left, with room to spare.
    bool canStop(const Train& train) const;
    // Whether the brakes, engaged now, bring it to rest before its last gear leaves at all.
    bool haltsBeforeLeaving(const Train& train) const;
    // An arrival whose tail is still behind the platform, which the brakes still stop if they
    // wait for the tail to come in (several trains).
    bool waitsForRearInside(const Train& train);
    // A new arrival: nothing braked before the zone yet.
    void beginArrival() { earlyBrakedTrain = nullptr; }
    // Whether this arrival is braked before the stop zone, for the zone to stop it.
    bool slowsArrivalForTheZone(const Train& train, float speed);
    // How the platform brings in an arrival: the drive tyres' approach to the stop zone and the
    // fastest arrival the zone stops, as riding `ride`; before the ride (the track check asks
    // ahead, for several trains) worked out from the settings as the ride will.
    struct ArrivalPlan {
        ZoneApproach approach;
        float zoneLimit = 0.0f;
    };
    ArrivalPlan arrivalPlan(const TrackSimulation& ride, const Train& train) const;
    // Another train than ownBit's holds the block after the platform.
    bool aheadTaken(uint32_t ownBit) const;
    // Another train holds the way `train` would take running through at the speed it comes
    // with: the next block, and every block after it whose end cannot stop it (a lift it comes
    // onto faster than its chain, a platform too short for it).
    bool runThroughTaken(const Train& train) const;
    const Block* block() const;
    // Whether another train holds the way the train in hand would take if let go now: the next
    // block, and every block after it whose end cannot stop that train as it comes there,
    // launched or driven fast off the platform (a lift holds a train by stopping its chain; a
    // train cresting it faster rolls on into the block beyond).
    bool wayOnTaken() const;
    // How a departure is pushed as set: the launch's or the drive's push, up to its top speed.
    // `times` scales the setting the track check's advice may lower: the launch's push, or the
    // drive's Speed.
    float usualPush(float times = 1.0f) const;
    float usualTopSpeed(float times = 1.0f) const;
    // The way on of `train` let go from rest with its middle at `middle`, pushed as its departure
    // would push it there (`speed`: how fast it still moves, as the departure is decided), the
    // setting scaled by `times`. The ride asks it of the train in hand; the track check of every
    // place the platform may stop a train.
    struct LetGo {
        ::WayOn way;
        bool onlyToNeed = false;  // Departure::onlyToNeed: it makes the way shorter
    };
    LetGo wayOnLetGoFrom(const Train& train, float middle, float speed, float times = 1.0f) const;
    // How the departure of a train standing with its middle at `middle` drives it where as set
    // it would leave too slow to come on: up to `speed` (m/s) at up to `push` (m/s²). Both are
    // zero where the drive's Speed and acceleration bring it on, and for a launch.
    struct RaisedDrive {
        float speed = 0.0f;
        float push = 0.0f;
    };
    RaisedDrive raisedDriveFrom(const Train& train, float middle) const;

    // Departures.
    void decideDeparture(const Train* train);
    // The dispatched train rolls back with a gear still on the platform: from now on it is
    // driven as a whole up to the speed it needs, until it is taken on by what follows.
    void noteRollBack(const Train& train);
    const Departure& departure() const { return dispatched; }
    // The gravity term the departing train's push adds to one of its gears on the platform
    // (m/s²; negative to slow a train above the drive's Speed). `launch`: the launch pushes.
    float departurePush(const Train& train, bool launch) const;
    // The departure decideDeparture makes of `train` as it stands now.
    Departure departureOf(const Train* train) const;
    // departurePush for a train leaving as `departure` says, with its middle at `middle` and
    // moving at `v`: what the way on's roll-out pushes it with.
    float departurePushAt(const Departure& departure, const Train& train, float v, float middle, bool launch,
                          float times = 1.0f) const;

    float start = 0.0f;
    float end = 0.0f;
    Train* inHand = nullptr;  // the train placed here or being received, stopped, dispatched

private:
    // The fastest arrival the stop zone stops as a stop must be, and the fastest it stops in its
    // first half (the limit with several trains, where the zone has room for that at all).
    struct ZoneLimits {
        float limit = 0.0f;
        float roomy = 0.0f;
    };
    ZoneLimits zoneLimitsOn(const TrackSimulation& ride, const Train& train) const;
    float stepLength() const;
    bool stopsIfBrakedFrom(const Train& train, float position) const;
    bool aZoneAloneStops(const Train& train) const;
    bool rollsOnFromEnd(const Train& train, float speed) const;
    float leavingSpeedNeeded(const Train& train) const;
    // The departure of `train` standing with its middle at `middle`, the setting scaled by `times`.
    Departure departureAt(const Train& train, float middle, float speed, float times) const;
    float usualDepartureSpeed(const Train& train, float middle, float times) const;
    bool usualPushTakesLongTrainOn(const Train& train, float middle, float speed, float times) const;
    float strongestPushFor(const Train& train, float middle, float times) const;
    // The Speed the drive pushes a departure up to: as set (scaled by `times`), or the speed it
    // needs (`needed`) where that is more and the departure is driven to it.
    float driveTargetFor(bool drivenToNeed, float needed, float times) const;
    float departureAcceleration(const Train& train, const Departure& departure, float set, float target, float v,
                                float middle) const;
    // The metres of platform left ahead of the train's last gear with its middle at `middle`
    // (negative past the end); the train has gears.
    float lastGearLeft(const Train& train, float middle) const;
    float wholeTrainShareAt(const Train& train, float middle) const;
    int gearsOnAt(const Train& train, float middle) const;
    float arrivalDriveSpeedUnder(float limit, float step) const;
    // The way on of the train as it stands, reckoned again only where it has moved.
    void reckonWayOnWhereMoved(const Train& train) const;
    void reckonWayOn(const Train& train) const;
    bool takenOnTheWay(const std::vector<const Block*>& way, uint32_t ownBit) const;

    const StationSection* station;  // the section that carries the platform
    const TrackSimulation* simulation = nullptr;
    float arrivalSpeedLimit = 0.0f;  // the fastest arrival the brakes stop in the zone
    float roomyArrivalSpeed = 0.0f;  // the fastest they stop in the zone's first half
    StepAnswer rearWait;
    StepAnswer earlyBrake;
    const Train* earlyBrakedTrain = nullptr;  // the arrival being braked before the zone
    Departure dispatched;
    // The blocks the train in hand needs free to be let go, reckoned for where it stands.
    struct WayOn {
        const Train* train = nullptr;
        float position = 0.0f;
        std::vector<const Block*> blocks;
        bool onlyToNeed = false;  // Departure::onlyToNeed for the train as it stands
    } mutable wayOn;
};
