/*
 * Drives trains over a lift with a motor and either a chain or wheels, exchanged when the kind
 * changes. Attaching places the devices and works out where a shuttle's train is let go; after
 * that updateTrain brakes or pushes the gear, tells the train which speed to follow and halts the
 * drive before a taken block or in an emergency stop. On a circuit the block callbacks also start
 * and stop the drive. On a shuttle addTrain starts it, and letting go sets a latch that lasts
 * until resetControl or the next attach.
 */
#include "model/section/LiftSection.h"

#include <algorithm>
#include <cmath>

#include "model/device/ChainDevice.h"
#include "model/device/LiftMotorDevice.h"
#include "model/device/TransportDevice.h"
#include "model/document/TrackDocument.h"
#include "model/section/SectionDevices.h"
#include "model/simulation/TrackSimulation.h"
#include "model/track/TrackSegment.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"

namespace {

// Dead band around the drive's speed: a train moving within it is neither braked for its speed nor
// pushed by the wheels.
constexpr float kSpeedMargin = 0.01f;   // m/s
constexpr float kMotorDrop = 1.3f;      // metres below the rail (above on inverted tracks)

} // namespace

// The chain is given a raw pointer to the motor, so the header must keep declaring motor before
// chain: it is then built first and destroyed after it.
LiftSection::LiftSection(TrackDocument* owner)
    : TrackSection(owner, "lift"),
      motor(std::make_unique<LiftMotorDevice>()),
      chain(std::make_unique<ChainDevice>(motor.get())) {}

// Defined here because the header only forward-declares the device types, and unique_ptr needs
// them complete to delete them.
LiftSection::~LiftSection() = default;

int LiftSection::getKind() const { return kSectionLift; }

// Copies the settings, not the ride state; the copy builds its own devices.
std::unique_ptr<TrackSection> LiftSection::clone() const {
    auto copy = std::make_unique<LiftSection>(document);
    copy->setLiftParameters(liftKind, liftSpeed, liftAcceleration, liftDeceleration, motorAtEnd != 0);
    copy->setLiftFlags(releaseAtEnd != 0, pullBackward != 0);
    return copy;
}

SectionColor LiftSection::getEditorColor() const { return {0, 255, 0, 255}; }

bool LiftSection::isBlockSection() const { return true; }

void LiftSection::applySegmentFlags(TrackSegment& segment) const {
    segment.flags |= kSegmentLeftCatwalk | kSegmentRightCatwalk;
}

bool LiftSection::isCircuitLift() const { return document == nullptr || document->spline().getShuttleMode() == 0; }

TransportDevice* LiftSection::getTransportDevice() const { return wheels.get(); }

ChainDevice* LiftSection::getChainDevice() const { return chain.get(); }

void LiftSection::setLiftParameters(int32_t kind, float speed, float acceleration, float deceleration, bool atEnd) {
    // A change of kind destroys the old drive, so pointers taken from getChainDevice or
    // getTransportDevice must not be kept across it. The new drive gets its position and speeds in
    // attachSimulation.
    if (kind == kWheels && wheels == nullptr) {
        chain.reset();
        wheels = std::make_unique<TransportDevice>(TransportDevice::kFrictionWheels);
    } else if (kind != kWheels && chain == nullptr) {
        wheels.reset();
        chain = std::make_unique<ChainDevice>(motor.get());
    }
    liftKind = kind == kWheels ? kWheels : kChain;
    liftSpeed = speed;
    liftAcceleration = acceleration;
    liftDeceleration = deceleration;
    motorAtEnd = atEnd ? 1 : 0;
}

void LiftSection::getLiftParameters(int32_t& kind, float& speed, float& acceleration, float& deceleration,
                                    bool& atEnd) const {
    kind = liftKind;
    speed = liftSpeed;
    acceleration = liftAcceleration;
    deceleration = liftDeceleration;
    atEnd = motorAtEnd != 0;
}

void LiftSection::setLiftFlags(bool release, bool backward) {
    releaseAtEnd = release ? 1 : 0;
    pullBackward = backward ? 1 : 0;
}

void LiftSection::getLiftFlags(bool& release, bool& backward) const {
    release = releaseAtEnd != 0;
    backward = pullBackward != 0;
}

float LiftSection::driveCurrentSpeed() const {
    if (chain != nullptr) {
        return chain->getSpeed();
    }
    return wheels != nullptr ? wheels->currentSpeed : 0.0f;
}

bool LiftSection::driveRunning() const {
    if (chain != nullptr) {
        return chain->isActive();
    }
    return wheels != nullptr && wheels->isActive();
}

void LiftSection::switchDrives(bool on) {
    for (Device* device : {static_cast<Device*>(motor.get()), static_cast<Device*>(chain.get()),
                           static_cast<Device*>(wheels.get())}) {
        if (device == nullptr) {
            continue;
        }
        if (on) {
            device->switchOn();
        } else {
            device->switchOff();
        }
    }
}

void LiftSection::attachSimulation(TrackSimulation* newSimulation) {
    TrackSection::attachSimulation(newSimulation);
    holding = 0;
    engaged = 0;
    stopped = 0;
    shuttle = simulation != nullptr ? simulation->shuttleMode : 0;

    vx3d::Vector3 motorPosition = middlePosition;
    if (simulation != nullptr) {
        const float at = section_devices::wrapOnce(simulation, motorAtEnd != 0 ? end : start);
        simulation->getFrameAtDistance(at, &motorPosition);
    }
    motorPosition.y += section_devices::isInverted(simulation) ? kMotorDrop : -kMotorDrop;
    motor->attachSounds(motorPosition, false, chain != nullptr || section_devices::hasLiftMotorSound(simulation));

    // A shuttle lift pulling backward works with negative speeds and rates, which is why
    // updateTrain has a mirrored branch. On a circuit the sign stays positive.
    const float sign = shuttle != 0 && pullBackward != 0 ? -1.0f : 1.0f;
    if (chain != nullptr) {
        chain->attach(motorPosition, sign * liftSpeed, sign * liftAcceleration, sign * liftDeceleration, false);
    } else if (wheels != nullptr) {
        wheels->attach(motorPosition, sign * liftSpeed, sign * liftAcceleration, sign * liftDeceleration,
                       section_devices::hasSilentTransport(simulation));
    }

    backwardReleaseActive = 0;
    forwardReleaseActive = 0;
    // The faster the lift, the earlier it lets go: with its end at 100 and a speed of 5, the
    // forward point is 100 - 2 - 0.5 = 97.5.
    if (releaseAtEnd != 0) {
        if (pullBackward != 0) {
            backwardReleaseActive = 1;
            backwardReleasePoint = start + 2.0f + 0.1f * liftSpeed;
        } else {
            forwardReleaseActive = 1;
            forwardReleasePoint = end - 2.0f - 0.1f * liftSpeed;
        }
    }
}

void LiftSection::detachSimulation() {
    motor->releaseSounds();
    if (chain != nullptr) {
        chain->releaseSounds();
    }
    if (wheels != nullptr) {
        wheels->releaseSounds();
    }
    TrackSection::detachSimulation();
}

void LiftSection::updateTrain(Gear* gear, Train* train, float fraction, TrackSegment* segment) {
    TrackSection::updateTrain(gear, train, fraction, segment);
    // Once a shuttle's train has been let go, the latch keeps the lift from acting on it again.
    if (gear == nullptr || train == nullptr || stopped != 0 || simulation == nullptr) {
        return;
    }
    if (train->stationHolding != nullptr) {
        return;  // a station is stopping the train or holds it: the chain does not take it yet
    }
    const float v = train->speed;
    const float a = driveCurrentSpeed();
    const bool reverse = shuttle != 0 && pullBackward != 0;
    const bool haltedChain = chain != nullptr && !chain->isActive();

    if (!reverse) {
        // With the drive at 2, a train at 2.5 is braked and one at 2.005 left alone. One at 1.5 is
        // pushed by wheels and braked by a halted chain; a running chain adds no force here and
        // acts through driveSpeed below.
        if (v > a + kSpeedMargin) {
            gear->deviceDeceleration += liftDeceleration;
        } else if (haltedChain) {
            gear->deviceDeceleration += liftDeceleration;
        } else if (wheels != nullptr && v < a - kSpeedMargin) {
            gear->gravityTerm += liftAcceleration;
        }
    } else {
        // Speeds are signed: with the drive at -2, a train at -3 is the one going too fast.
        if (v < a - kSpeedMargin) {
            gear->deviceDeceleration += liftDeceleration;
        } else if (haltedChain) {
            gear->deviceDeceleration += liftDeceleration;
        } else if (wheels != nullptr && v > a + kSpeedMargin) {
            gear->gravityTerm -= liftAcceleration;
        }
    }

    if (engaged == 0) {
        engaged = 1;
    }
    // Forward the train's front decides, backward its back. Returning here skips the drive request
    // and the switching on further down, which would restart the drive at once.
    if (shuttle != 0 && ((forwardReleaseActive != 0 && train->front > forwardReleasePoint) ||
                         (backwardReleaseActive != 0 && train->back < backwardReleasePoint))) {
        stopped = 1;
        switchDrives(false);
        engaged = 0;
        return;
    }
    if (chain != nullptr && chain->isActive()) {
        // Passed on as a magnitude; driveBackward carries the direction.
        train->driveSpeed = std::fabs(a);
    } else {
        train->driveSpeed = 0.0f;
        // A halted chain still moving faster than the train drops to the train's speed: a chain at
        // 2 under a train at 1.5 is set to 1.5.
        const bool slowerAlong = reverse ? (v <= 0.0f && v > a) : (v >= 0.0f && v < a);
        if (chain != nullptr && slowerAlong) {
            chain->setSpeed(v);
        }
    }
    train->driveRequested = true;
    train->driveBackward = reverse;

    bool stop = simulation->emergencyStop != 0;
    // Only a block another train takes holds this one, never one taken by a train still on this
    // lift: the halted chain would hold that train too, short of clearing the block, and both
    // would stand for good.
    if (!stop && block != nullptr && block->isWayOnOccupiedByOther(train->blockBit) &&
        block->isWayOnOccupiedByOther(trainsOnTheLift())) {
        const float p = train->position;
        const float hold = holdFromOn(*simulation);
        // On a circuit of 100, a lift holding from 94 to its end at 10 stops trains at 96 and at
        // 5.
        if (hold <= end) {
            stop = hold < p && p < end;
        } else {
            // The hold zone contains the circuit's start point.
            stop = p > hold || p < end;
        }
    }
    // Decided afresh on each call that gets this far, so a held train moves on as soon as the
    // reason to stop is gone.
    if (stop) {
        holding = 1;
        switchDrives(false);
    } else {
        holding = 0;
        switchDrives(true);
    }

    // Only a train near the chain's speed counts as on it: for a chain at 2, between 1 and 4.
    if (shuttle == 0 && chain != nullptr && a / 2.0f < v && v < 2.0f * a) {
        train->onChain = true;
    }
}

// One and a half train lengths plus 1 before the end, but no earlier than the lift's middle. A
// train of 10 is held from 44 on a lift of 60 and from 10 on a lift of 20, measured from its
// start.
float LiftSection::holdFromOn(const TrackSimulation& ride) const {
    return section_devices::wrapOnce(&ride, start + length - std::min(1.5f * ride.trainLength + 1.0f, 0.5f * length));
}

// One gear on the lift is enough, so a train still entering or already leaving counts too.
uint32_t LiftSection::trainsOnTheLift() const {
    uint32_t bits = 0;
    if (simulation == nullptr || simulation->document == nullptr) {
        return bits;
    }
    const TrainSet& trains = simulation->document->trains();
    for (int i = 0; i < trains.getTrainCount(); ++i) {
        const Train& train = *trains.getTrain(i);
        const bool on = std::any_of(train.gears.begin(), train.gears.end(), [&](const Gear* gear) {
            return section_devices::isWithin(*simulation, train.position + gear->offset, start, length);
        });
        if (on) {
            bits |= train.blockBit;
        }
    }
    return bits;
}

void LiftSection::update(uint32_t timeMs) {
    motor->update(timeMs);
    if (chain != nullptr) {
        chain->update(timeMs);
    }
    if (wheels != nullptr) {
        wheels->update(timeMs);
    }
}

void LiftSection::addTrain(bool backward) {
    TrackSection::addTrain(backward);
    // The latch must be clear, or a new train would restart a lift that has let go. Without a
    // simulation there is no emergency stop to respect.
    if (shuttle != 0 && stopped == 0 && (simulation == nullptr || simulation->emergencyStop == 0)) {
        switchDrives(true);
    }
}

// Starts an idle lift for the first train in its block. The motor stands for the whole drive,
// since switchDrives switches all devices together.
void LiftSection::onBlockOccupied() {
    if (shuttle == 0 && !motor->isActive() && simulation != nullptr && simulation->emergencyStop == 0 &&
        block != nullptr && block->trainCount == 1) {
        switchDrives(true);
    }
}

// Stops the drive once the block is empty; while another train remains in it, the lift keeps its
// state.
void LiftSection::onBlockReleased() {
    if (shuttle == 0 && block != nullptr && block->trainCount == 0 && motor->isActive()) {
        switchDrives(false);
    }
}

// Clears the latch without starting anything: the drive comes on again with the next addTrain or
// updateTrain.
void LiftSection::resetControl() { stopped = 0; }

// Tests for mode 1 alone, whereas isCircuitLift asks for mode 0.
bool LiftSection::hasAntiRollRacks() const { return document == nullptr || document->spline().getShuttleMode() != 1; }
