#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "model/section/TrackSection.h"

class BrakeDevice;
class RCStaticSound;
class SynchroDevice;
class TransportDevice;

// Where trains load and are dispatched. A block section: it stops an arriving train with its
// brakes (optionally limiting the entry speed with a pre-brake), opens restraints and gates,
// keeps the train for a random dwell, closes everything and dispatches with its drive tyres
// (or a launch, or a backward lift in shuttle operation) once the next block is free and, when
// synchronized, once the other synchronized stations are ready. Seconds for the wait times,
// m/s and m/s^2 for the drive and brakes, ms for the clock.
class StationSection : public TrackSection {
public:
    // States of the dispatch machine.
    enum State : int32_t {
        kIdle = 0, kPlaced = 1, kReceiving = 2, kStopped = 3, kSettling = 4, kDwellFirstHalf = 5,
        kDwellSecondHalf = 6, kGatesOpening = 7, kGatesClosing = 8, kRestraintsOpening = 9,
        kRestraintsClosing = 10, kDispatchDecision = 11, kDispatching = 12, kReleasing = 13,
        kDeparting = 14, kPassingThrough = 15
    };
    // stationFlags bits.
    static constexpr int32_t kEntranceRight = 0x01;
    static constexpr int32_t kSimpleBuilding = 0x02;
    static constexpr int32_t kNoBuilding = 0x04;
    static constexpr int32_t kSynchronized = 0x08;
    static constexpr int32_t kBrakesHidden = 0x10;
    static constexpr int32_t kDriveHidden = 0x20;

    explicit StationSection(TrackDocument* document);
    ~StationSection() override;

    int getKind() const override;
    std::unique_ptr<TrackSection> clone() const override;
    SectionColor getEditorColor() const override;
    bool isBlockSection() const override;
    void attachSimulation(TrackSimulation* newSimulation) override;
    void onTrainEnter(Train* train) override;
    void updateTrain(Gear* gear, Train* train, float fraction, TrackSegment* segment) override;
    void update(uint32_t timeMs) override;
    void addTrain(bool backward) override;
    void removeTrain(bool backward) override;
    void resetControl() override;
    void detachSimulation() override;
    void applyStyle(const CoasterStyle* style) override;
    TransportDevice* getTransportDevice() const override;
    BrakeDevice* getBrakeDevice() const override;
    SynchroDevice* getSynchroDevice() const override;
    bool hasBrakeDevice() const override;
    bool hasTransportDevice() const override;

    // Parameters as the segment chunk stores them.
    void setWaitTimes(float mean, float minimum, float maximum, float deviation);
    void getWaitTimes(float& mean, float& minimum, float& maximum, float& deviation) const;
    // Bit 0x08 creates the synchro device, clearing it deletes it.
    void setFlags(int32_t flags);
    int32_t getFlags() const { return stationFlags; }
    void setDispatchParameters(float mainDeceleration, bool preBrake, float preSpeed, float preDeceleration,
                               float preHysteresis);
    void getDispatchParameters(float& mainDeceleration, bool& preBrake, float& preSpeed, float& preDeceleration,
                               float& preHysteresis) const;
    void setStationOptions(uint8_t passes, bool backwardLift);
    void getStationOptions(uint8_t& passes, bool& backwardLift) const;
    // hasDrive false deletes the drive; true makes one of the kind or changes the kind.
    void setTransportDrive(bool hasDrive, int32_t driveKind, float speed, float acceleration, float deceleration,
                           bool launch, float launchAccel);
    void getTransportDrive(bool& hasDrive, int32_t& driveKind, float& speed, float& acceleration,
                           float& deceleration, bool& launch, float& launchAccel) const;

    // The restraint command of the dispatch machine and of the simulator's operator.
    void toggleHarness();
    // The operator's gate command: opens closed gates or closes open ones while a train
    // waits, unless the gates or the restraints are already moving.
    void toggleGates();
    // Restraints and gates closed, attached, no emergency stop and the next block free of
    // other trains: the operator booth's dispatch lamp.
    bool canDispatch() const;
    // The operator's dispatch of the waiting train; needs no attachment, refused as
    // canDispatch refuses it.
    void dispatch();

    std::unique_ptr<SynchroDevice> synchroDevice;
    uint8_t preBrakeEnabled = 0;
    int32_t stationFlags = 0;
    float meanWait = 30.0f;
    float minWait = 20.0f;
    float maxWait = 40.0f;
    float waitDeviation = 5.0f;
    float mainBrakeDeceleration = 9.81665f;
    float preBrakeSpeed = 5.5556f;
    float preBrakeHysteresis = 1.3889f;
    float preBrakeDeceleration = 19.6333f;  // stored and filed; the brakes use mainBrakeDeceleration
    float driveSpeed = 2.7778f;
    float driveAcceleration = 5.88999f;
    float driveDeceleration = 1.96333f;
    float launchAcceleration = 15.70664f;
    uint8_t shuttlePasses = 0;
    uint8_t launchEnabled = 0;
    uint8_t backwardLiftStart = 0;
    uint8_t ready = 0;
    RCStaticSound* harnessCloseSound = nullptr;
    RCStaticSound* harnessOpenSound = nullptr;
    RCStaticSound* stationSound = nullptr;
    uint8_t automaticDispatch = 1;
    std::unique_ptr<TransportDevice> drive;
    uint8_t preBraking = 0;
    std::unique_ptr<BrakeDevice> brakes;
    float stopZoneFrom = 0.0f;
    float backStopZoneTo = 0.0f;
    float stopZoneTo = 0.0f;
    float backStopZoneFrom = 0.0f;
    float preZoneFrom = 0.0f;
    float backPreZoneTo = 0.0f;
    float preZoneTo = 0.0f;
    float backPreZoneFrom = 0.0f;
    float preBrakeUpper = 0.0f;
    float preBrakeLower = 0.0f;
    float gatePosition = 0.0f;  // 0 closed .. 1 open
    uint8_t shuttle = 0;
    int32_t passesLeft = 0;
    int32_t state = kIdle;
    uint32_t waitMs = 0;
    uint32_t timerStart = 0;
    uint8_t trainPresent = 0;
    uint8_t harnessClosed = 1;
    uint8_t gatesClosed = 1;
    uint32_t nowMs = 0;
    uint8_t holding = 0;
    uint8_t brakesWereEngaged = 0;
    uint8_t driveWasOn = 0;
    uint8_t arrivedBackward = 0;  // the train being received came in backward (shuttle)
    float arrivalSpeedLimit = 0.0f;  // the fastest arrival the brakes stop in the zone (attach)
    float roomyArrivalSpeed = 0.0f;  // the fastest they stop in the zone's first half (attach)
    Train* heldTrain = nullptr;   // the train placed here or being received, stopped, dispatched
    Train* seatContactsTrain = nullptr;  // the train whose seat contacts it set in this step

    // The platform: this station and the station segments in a row before and after it (a
    // platform lengthened with Split up), in track order, found at attach; only this station
    // in shuttle operation. A platform stops an arrival as one station: the segment that
    // receives the train brakes it with the whole platform's length, and the others brake the
    // gears on them while it holds the train, and push it on while it dispatches it.
    std::vector<StationSection*> platform;
    float platformStart = 0.0f;
    float platformEnd = 0.0f;
    // The train a segment of the platform dispatched, until the platform is empty again or the
    // train rolls back: the other segments let it go on instead of stopping it again.
    const Train* platformDeparture = nullptr;
    bool pushesWholeTrain = false;  // the departure pushes the train as a whole (see setPlatformDeparture)
    float departureFloor = 0.0f;    // leavingSpeedNeeded of the train the platform dispatched, where it counts
    bool departureNeedsPush = false;  // the drive pushes that train as a whole up to the floor too
    // The first segment of the next platform in the row, when this segment ends its own platform
    // (several trains on a row of station blocks): a train running through here must reach it
    // no faster than it can stop the train, as its block may be taken by then.
    StationSection* nextPlatformInRow = nullptr;
    bool sharesPlatformWith(const TrackSection* other) const;
    // A station stops or holds the train and this gear of it stands past that station's
    // platform: drives there must not push the train past the stop the station counted on.
    static bool isPastHoldingPlatform(const Train& train, const Gear& gear);

    // The dwell in ms: the gaussian draw clamped to [minWait, maxWait] seconds before the
    // conversion, so that a negative draw cannot wrap to a huge unsigned wait.
    uint32_t drawWaitMs() const;

private:
    void findPlatform();
    // Acts on a gear of a train that another segment of the platform holds or dispatches; true
    // when the train is that segment's.
    bool actForPlatformMate(Gear& gear, Train& train, TrackSegment* segment);
    // The stop of the train being received, counted.
    void noteStopped(Train& train);
    // What the state asks of the train in hand: seat contacts, restraints, the release.
    void actByState(Train& train, TrackSegment* segment);
    // The departing train's push on one gear: the launch or the drive tyres.
    void pushDeparting(Gear& gear, const Train& train) const;
    // How much each gear on the platform is pushed for the departing train to be pushed as a
    // whole: 1 for a train stopped on the platform.
    float departurePushShare(const Train& train) const;
    // The push share that drives the train as a whole: its gears over those on the platform.
    float wholeTrainShare(const Train& train) const;
    bool hasGearOnPlatform(const Train& train, const Gear& gear) const;
    int gearsOnPlatform(const Train& train) const;
    // This platform ends its row and several trains ride: trains leave it for the track beyond.
    bool endsRowOfSeveral() const;
    // The speed a departing train needs to come on to the next thing that takes it on.
    float leavingSpeedNeeded(const Train& train) const;
    // Whether the train, its last gear at the platform's end at `speed`, comes on to the next
    // thing that takes it on.
    bool rollsOnFromPlatformEnd(const Train& train, float speed) const;
    // The speed the drive's or launch's usual push gives the train by the time it has left.
    float usualDepartureSpeed(const Train& train) const;
    // The launch's or drive's push on a departing train (m/s²), and the speed it pushes up to.
    float usualPush() const;
    float usualTopSpeed() const;
    // Whether the departure drives the train hard enough to reach the drive's Speed before it
    // has left (see departureAcceleration).
    bool leavesWithTheSpeedItNeeds(const Train& train) const;
    // The platform braked this train before its stop zone (slowsArrivalForTheZone).
    bool wasBrakedBeforeTheZone(const Train& train) const;
    // The drive tyres' push on a departing train bound for `target` m/s (m/s^2).
    float departureAcceleration(const Train& train, float target) const;
    // Takes over a train the platform's previous segment brakes to a stop and has left.
    void takeOverBraking(Train& train);
    void setPlatformDeparture(const Train* train);
    // An idle station's answer to a train coming on: receiving it (drive on, brakes open), or
    // letting it pass in shuttle operation.
    void beginReceiving(bool backward);
    // The block the platform's trains wait in: the last segment's, which the others give up.
    const Block* platformBlock() const;
    void dispatchDecision(uint32_t now);
    // Shuttle start backward: the lift behind the station pulls the departing train.
    void pullByBackwardLift(TrackSection& previous, Gear& gear, float speed) const;
    bool nextBlockHoldsOtherTrain() const;
    // Another train than the one of ownBit holds the block after this platform or after one of
    // the row's platforms further on (several trains).
    bool rowAheadTaken(uint32_t ownBit) const;
    // Whether the brakes, engaged now, bring the train to rest before it has left the station.
    bool canStop(const Train& train) const;
    // Whether the brakes, engaged now, bring the train to rest before its last gear has left the
    // platform, with no room to spare asked.
    bool haltsBeforeLeaving(const Train& train) const;
    // Whether the brakes, engaged with the train's middle at `position`, bring it to rest on the
    // platform with room to spare.
    bool stopsIfBrakedFrom(const Train& train, float position) const;
    // Whether a train longer than the platform, pushed off as usual from where it stands (each
    // gear on the platform pushed till it leaves), comes to the next thing that takes it on;
    // true for a train no longer than the platform.
    bool usualPushTakesLongTrainOn(const Train& train) const;
    // The station deals with a train other than this one, which still has a gear on the platform.
    bool hasOtherTrainInHand(const Train& train) const;
    // An arrival whose tail is still behind the platform, which the brakes still stop if they
    // wait for the tail to come in (several trains).
    bool waitsForRearInside(const Train& train) const;
    // waitsForRearInside's answer in the step at `time` for `train`.
    struct StepAnswer {
        double time = -1.0;
        const Train* train = nullptr;
        bool answer = false;
    };
    mutable StepAnswer rearWait;
    // Whether the platform brakes this arrival before the zone, for the zone to stop it.
    bool slowsArrivalForTheZone(const Train& train, float speed);
    // Whether a stop zone of the platform still ahead of the train's middle stops it alone.
    bool aZoneAloneStops(const Train& train) const;
    StepAnswer earlyBrake;                 // whether braking from here stops it, once a step
    const Train* earlyBrakedTrain = nullptr;  // the arrival being braked before the zone
    // Lets the arriving train pass with the speed it came with.
    void runThrough();
    // The fastest arrival the platform stops with a margin for the tyres' push, and the drive
    // tyres' target for an arriving train.
    float safeArrivalSpeed() const;
    float arrivalDriveSpeed() const;
    // The row's next platform after this one's, when it can stop a train at all.
    const StationSection* nextPlatformThatStops() const;
    // Whether an arrival too fast for the stop zone is braked before the zone too.
    bool brakesFromPlatformStart() const;
    // Brakes a train running through down to what the row's next platform can stop.
    void slowForNextPlatform(float speed);
    // The station's own seat contacts: it waits only for those it set in this step, never for
    // another section's (the next station receiving the same train sets contacts every step).
    void setSeatContacts(Train& train, int kind);
    bool setSeatContactsThisStep(const Train& train) const;
    bool brakesEngaged() const;
    void engageBrakes(float speed);
    void releaseBrakes();
    void createSounds();
    void releaseSounds();
};
