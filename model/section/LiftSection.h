#pragma once
#include <cstdint>
#include <memory>

#include "model/section/TrackSection.h"

class ChainDevice;
class LiftMotorDevice;
class TransportDevice;

// A chain or tyre lift. A block section: it holds its train when the block ahead is occupied;
// consecutive lift segments share one section in the simulation. A running chain never lets
// the train go slower than the chain; a halted chain or the wheels keep it from rolling back.
// In shuttle operation it may pull backward and let go of the train near its end.
// m/s and m/s^2.
class LiftSection : public TrackSection {
public:
    static constexpr int32_t kChain = 0;
    static constexpr int32_t kWheels = 1;

    explicit LiftSection(TrackDocument* document);
    ~LiftSection() override;

    int getKind() const override;
    std::unique_ptr<TrackSection> clone() const override;
    SectionColor getEditorColor() const override;
    bool isBlockSection() const override;
    void applySegmentFlags(TrackSegment& segment) const override;
    void attachSimulation(TrackSimulation* newSimulation) override;
    void updateTrain(Gear* gear, Train* train, float fraction, TrackSegment* segment) override;
    void update(uint32_t timeMs) override;
    void addTrain(bool backward) override;
    void onBlockOccupied() override;
    void onBlockReleased() override;
    void resetControl() override;
    void detachSimulation() override;
    TransportDevice* getTransportDevice() const override;
    ChainDevice* getChainDevice() const override;
    // A lift of a circuit, not of a shuttle track.
    bool isCircuitLift() const override;
    // The chain gets its anti-rollback racks unless the track is a shuttle (a shuttle's train
    // rolls back through the lift).
    bool hasAntiRollRacks() const;

    // Kind 1 replaces a chain by wheels, kind 0 wheels by a chain; same kind keeps the devices.
    void setLiftParameters(int32_t kind, float speed, float acceleration, float deceleration, bool atEnd);
    void getLiftParameters(int32_t& kind, float& speed, float& acceleration, float& deceleration,
                           bool& atEnd) const;
    void setLiftFlags(bool release, bool backward);
    void getLiftFlags(bool& release, bool& backward) const;

    // Where the lift holds a train for a taken block: from here (the train's middle) to its end.
    float holdFromOn(const TrackSimulation& ride) const;

    float liftSpeed = 2.2222223f;
    float liftAcceleration = 10.798316f;
    float liftDeceleration = 0.9816651f;
    int32_t liftKind = kChain;
    uint8_t motorAtEnd = 0;
    uint8_t releaseAtEnd = 0;
    uint8_t pullBackward = 0;
    std::unique_ptr<LiftMotorDevice> motor;
    std::unique_ptr<ChainDevice> chain;
    std::unique_ptr<TransportDevice> wheels;
    uint8_t backwardReleaseActive = 0;
    float backwardReleasePoint = 0.0f;
    uint8_t forwardReleaseActive = 0;
    float forwardReleasePoint = 0.0f;
    uint8_t holding = 0;
    uint8_t engaged = 0;
    uint8_t shuttle = 0;
    uint8_t stopped = 0;

private:
    // The chain or the wheels.
    float driveCurrentSpeed() const;
    bool driveRunning() const;
    void switchDrives(bool on);
    // The block bits of the trains with a gear on the lift: one chain or one set of wheels
    // carries them all, so halting it for one halts them all.
    uint32_t trainsOnTheLift() const;
};
