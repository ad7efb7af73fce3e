#pragma once
#include <cstdint>
#include <memory>

#include "model/section/StationBrakeForecast.h"
#include "model/section/TrackSection.h"

class BrakeDevice;
class TransportDevice;

// A trim or block brake with optional drive tyres and launch. The brakes close inside the brake
// zone on trains above targetSpeed + hysteresis and open below targetSpeed - hysteresis; a
// block brake (blockSection) ends a block, starts closed and holds trains while the next block
// is occupied; completeStop stops every train and holds it stopWaitSeconds before it goes (or
// launches). It puts catwalks on both sides of its segment. m/s, m/s^2, seconds.
class BrakeSection : public TrackSection {
public:
    static constexpr int32_t kStopNone = 0;
    static constexpr int32_t kStopStopped = 1;
    static constexpr int32_t kStopWaiting = 2;
    static constexpr int32_t kStopGo = 3;

    explicit BrakeSection(TrackDocument* document);
    ~BrakeSection() override;

    int getKind() const override;
    std::unique_ptr<TrackSection> clone() const override;
    SectionColor getEditorColor() const override;
    bool isBlockSection() const override;
    void applySegmentFlags(TrackSegment& segment) const override;
    void attachSimulation(TrackSimulation* newSimulation) override;
    void updateTrain(Gear* gear, Train* train, float fraction, TrackSegment* segment) override;
    void update(uint32_t timeMs) override;
    void removeTrain(bool backward) override;
    void onBlockReleased() override;
    void detachSimulation() override;
    void applyStyle(const CoasterStyle* style) override;
    TransportDevice* getTransportDevice() const override;
    BrakeDevice* getBrakeDevice() const override;
    bool hasBrakeDevice() const override;
    bool hasTransportDevice() const override;

    void setBrakeParameters(float target, float deceleration, float window, float trigger, bool atFirstCar);
    void getBrakeParameters(float& target, float& deceleration, float& window, float& trigger,
                            bool& atFirstCar) const;
    void setBrakeFlags(bool stop, uint8_t waitSeconds, bool hideBrakes, bool hideDrive);
    void getBrakeFlags(bool& stop, uint8_t& waitSeconds, bool& hideBrakes, bool& hideDrive) const;
    // hasDrive false deletes the drive; true makes it when missing or when the kind changes.
    void setTransportDrive(bool hasDrive, int32_t kind, float speed, float acceleration, float deceleration,
                           bool launch, float launchAccel);
    void getTransportDrive(bool& hasDrive, int32_t& kind, float& speed, float& acceleration, float& deceleration,
                           bool& launch, float& launchAccel) const;
    // Every setting the same (a brake split up, say): consecutive brakes that work alike ride
    // as one brake over their whole length.
    bool worksAlike(const BrakeSection& other) const;
    // A block brake braking this train because the block ahead is taken, with a gear of it on
    // the brake: drive tyres past the brake must not push the train on into that block.
    bool holdsForTakenBlock(const Train& train) const;
    // Where the brake's zone begins on `ride`: its trigger point, of the whole run when the brake
    // was split up. Known before the ride starts too (the track check asks ahead).
    float zoneStartOn(const TrackSimulation* ride) const;
    // The speed the brake lets a train go at and the speed its drive tyres push it to, worked
    // out on `ride` from the settings alone, with or without a ride attached (releaseSpeed,
    // driveTarget): the ride asks them once, the track check to say where they raise a setting.
    float releaseSpeedOn(const TrackSimulation& ride, const Train& train) const;
    float driveTargetOn(const TrackSimulation& ride, const Train& train) const;
    // How far ahead of a train's middle the brake reads it: half a train where it triggers at
    // the first car.
    float triggerReachOn(const TrackSimulation* ride) const;

    float targetSpeed = 5.5556f;
    float hysteresis = 1.3889f;
    float brakeDeceleration = 8.834986f;
    float triggerPosition = 0.33333334f;
    uint8_t triggerAtFirstCar = 0;
    float driveSpeed = 2.7778f;
    float driveAcceleration = 5.88999f;
    float driveDeceleration = 1.96333f;
    float launchAcceleration = 15.70664f;
    int32_t driveKind = 0;
    uint8_t launchEnabled = 0;
    bool blockSection = true;  // written directly by the segment chunk reader and the editor
    uint8_t completeStop = 0;
    bool brakesHidden = false;
    bool driveHidden = false;
    uint8_t stopWaitSeconds = 0;
    int32_t stopState = kStopNone;
    std::unique_ptr<BrakeDevice> brakes;
    std::unique_ptr<TransportDevice> drive;
    uint32_t stopTimer = 0;
    float upperSpeed = 0.0f;
    float lowerSpeed = 0.0f;
    float zoneFrom = 0.0f;
    float zoneTo = 0.0f;
    float backZoneFrom = 0.0f;
    float triggerOffset = 0.0f;

private:
    bool stopsOrLaunches() const;
    // A train held for a taken block must stand wholly in this brake's block: held with its
    // tail still in the block behind, it keeps that block taken too, and the train coming up
    // there waits for it while it waits for the one ahead, for good. Where braking from the
    // moment the tail is in still stops it on the brake, the brakes wait till then.
    bool waitsForRearInside(const Train& train);
    StepAnswer rearWait;  // worked out once a step, however many gears ask
    // The lowest speed the brake lets a train go at (never 0: a stopped train is let go), and
    // the speed its drive tyres push it to: the designer's target less the window and the
    // tyres' Speed, raised to a fifth more than the speed a train needs to come to the next
    // lift, drive or station on the flat run after the brake where they are below it (a brake
    // with tyres lets go at its own setting: the tyres take the train on). Worked out once per
    // ride, trains being alike; -1 until then.
    float releaseSpeed(const Train& train);
    float driveTarget(const Train& train);
    // The fastest a train may come into the zone for the brakes, closing as it enters, to
    // bring it to rest there: while the way on is taken the tyres push an arriving train no
    // faster (pushed to their Speed, it ran through the closed brake into the taken block, and
    // the lift behind had let it go counting on the brake to hold it). Once per ride; -1 until
    // then.
    float fastestHeld(const Train& train);
    float releaseNeed = -1.0f;
    float driveNeed = -1.0f;
    float heldNeed = -1.0f;
};
