#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "model/section/Platform.h"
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
//
// In the simulation one station section carries the whole platform (the station segments in a
// row): its Platform decides how arrivals are stopped and departures pushed; this class runs the
// dwell and applies the platform's decisions to each gear on it.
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
    // Where the stop zone begins on `ride` (the car style's fraction of the platform). Known
    // before the ride starts too (the track check asks ahead).
    float stopZoneStartOn(const TrackSimulation* ride) const;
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
    Train* seatContactsTrain = nullptr;  // the train whose seat contacts it set in this step
    Platform platform{*this};  // set up at attach

    // A station stops or holds the train and this gear of it stands past that station's
    // platform: drives there must not push the train past the stop the station counted on.
    static bool isPastHoldingPlatform(const Train& train, const Gear& gear);

    // The dwell in ms: the gaussian draw clamped to [minWait, maxWait] seconds before the
    // conversion, so that a negative draw cannot wrap to a huge unsigned wait.
    uint32_t drawWaitMs() const;
    bool brakesEngaged() const;

private:
    // The stop of the train being received, counted.
    void noteStopped(Train& train);
    // The arrival's brakes and drive for one of its gears, while receiving; false when the
    // train runs through instead.
    bool receive(Train& train, bool backwardShuttle);
    // The pre-brake: closes the brakes on a fast train in the platform's first third, opens
    // them once it is slow enough.
    void preBrake(float speed, float p, bool backwardShuttle);
    // What the state asks of the train in hand: seat contacts, restraints, the release.
    void actByState(Train& train, TrackSegment* segment);
    // An idle station's answer to a train coming on: receiving it (drive on, brakes open), or
    // letting it pass in shuttle operation.
    void beginReceiving(bool backward);
    void dispatchDecision(uint32_t now);
    // Shuttle start backward: the lift behind the station pulls the departing train.
    void pullByBackwardLift(TrackSection& previous, Gear& gear, float speed) const;
    bool nextBlockHoldsOtherTrain() const;
    // Lets the arriving train pass with the speed it came with.
    void runThrough();
    // The station's own seat contacts: it waits only for those it set in this step, never for
    // another section's (the next station receiving the same train sets contacts every step).
    void setSeatContacts(Train& train, int kind);
    bool setSeatContactsThisStep(const Train& train) const;
    void engageBrakes(float speed);
    void releaseBrakes();
    void createSounds();
    void releaseSounds();
};
