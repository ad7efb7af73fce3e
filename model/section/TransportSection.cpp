/*
 * Drives trains with tyres towards a set speed while they are on the section. Attaching hands the
 * parameters to the drive and resets the pass counter, an arriving train sets direction and
 * switches the drive on, and the last one to leave switches it off. In between, updateTrain adds
 * acceleration or braking terms to each gear it is given and leaves the train's speed itself
 * alone. In shuttle mode a limited number of passes is driven; later ones roll through or are
 * braked.
 */
#include "model/section/TransportSection.h"

#include "model/device/TransportDevice.h"
#include "model/section/BrakeSection.h"
#include "model/section/SectionDevices.h"
#include "model/section/StationSection.h"
#include "model/simulation/TrackSimulation.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"

TransportSection::TransportSection(TrackDocument* owner)
    : TrackSection(owner, "transport"), drive(std::make_unique<TransportDevice>(TransportDevice::kFrictionWheels)) {}

TransportSection::~TransportSection() = default;

int TransportSection::getKind() const { return kSectionTransport; }

// Copies through the setters, so a new parameter has to be added there as well as in worksAlike.
// Ride state such as passesLeft or held is left out.
std::unique_ptr<TrackSection> TransportSection::clone() const {
    auto copy = std::make_unique<TransportSection>(document);
    copy->setDriveParameters(driveSpeed, driveAcceleration, driveDeceleration, drive->kind, driveHidden);
    copy->setTransportFlags(acceleratingPasses, brakingPass != 0, minimumSpeed);
    return copy;
}

bool TransportSection::worksAlike(const TransportSection& other) const {
    return driveSpeed == other.driveSpeed && driveAcceleration == other.driveAcceleration &&
           driveDeceleration == other.driveDeceleration && drive->kind == other.drive->kind &&
           driveHidden == other.driveHidden && acceleratingPasses == other.acceleratingPasses &&
           brakingPass == other.brakingPass && minimumSpeed == other.minimumSpeed;
}

SectionColor TransportSection::getEditorColor() const { return {255, 255, 0, 255}; }

TransportDevice* TransportSection::getTransportDevice() const { return drive.get(); }

bool TransportSection::hasTransportDevice() const { return !driveHidden && drive != nullptr; }

// The kind reaches the device at once, the speed and rates only at the next attach, though
// updateTrain reads the section's own values directly.
void TransportSection::setDriveParameters(float speed, float acceleration, float deceleration, int32_t kind,
                                          bool hidden) {
    driveSpeed = speed;
    driveAcceleration = acceleration;
    driveDeceleration = deceleration;
    drive->kind = kind;
    driveHidden = hidden;
}

void TransportSection::getDriveParameters(float& speed, float& acceleration, float& deceleration, int32_t& kind,
                                          bool& hidden) const {
    speed = driveSpeed;
    acceleration = driveAcceleration;
    deceleration = driveDeceleration;
    kind = drive->kind;
    hidden = driveHidden;
}

void TransportSection::setTransportFlags(uint8_t passes, bool braking, float minimum) {
    acceleratingPasses = passes;
    brakingPass = braking ? 1 : 0;
    minimumSpeed = minimum;
}

void TransportSection::getTransportFlags(uint8_t& passes, bool& braking, float& minimum) const {
    passes = acceleratingPasses;
    braking = brakingPass != 0;
    minimum = minimumSpeed;
}

void TransportSection::attachSimulation(TrackSimulation* newSimulation) {
    // Must come first: it sets the middlePosition and simulation used below.
    TrackSection::attachSimulation(newSimulation);
    drive->attach(middlePosition, driveSpeed, driveAcceleration, driveDeceleration,
                  section_devices::hasSilentTransport(simulation) || driveHidden);
    held = 0;
    shuttle = simulation != nullptr ? simulation->shuttleMode : 0;
    passesLeft = acceleratingPasses;
    // The sections stand still through a ride: the brake before, if any, is looked up once.
    brakeBefore = simulation != nullptr ? dynamic_cast<const BrakeSection*>(simulation->getPreviousSection(this))
                                        : nullptr;
}

void TransportSection::detachSimulation() {
    drive->releaseSounds();
    TrackSection::detachSimulation();
}

void TransportSection::updateTrain(Gear* gear, Train* train, float fraction, TrackSegment* segment) {
    TrackSection::updateTrain(gear, train, fraction, segment);
    if (gear == nullptr || train == nullptr || !drive->isActive()) {
        return;
    }
    if (StationSection::isPastHoldingPlatform(*train, *gear)) {
        return;  // a station stops or holds the train: the tyres do not push it past the stop
    }
    if (brakeBefore != nullptr && brakeBefore->holdsForTakenBlock(*train)) {
        return;  // the block brake behind holds the train out of the taken block ahead
    }
    const float v = train->speed;
    // Passes used up: the tyres no longer push. With brakingPass they slow the train down to
    // minimumSpeed: at a minimum of 2, a backward train at -3 is braked, one at -2 is left alone.
    if (shuttle != 0 && passesLeft <= 0) {
        if (brakingPass != 0 && (backward != 0 ? v < -minimumSpeed : v > minimumSpeed)) {
            gear->deviceDeceleration += driveDeceleration;
        }
        return;
    }
    // Backward speeds are negative, so the comparisons flip. With driveSpeed 4, a train at -1 is
    // pushed on towards -4 and one at -6 is braked. The push is signed through gravityTerm, while
    // deviceDeceleration takes a positive amount in both directions.
    if (shuttle != 0 && backward != 0) {
        if (v > -driveSpeed) {
            gear->gravityTerm -= driveAcceleration;
        } else if (v < -driveSpeed) {
            gear->deviceDeceleration += driveDeceleration;
        }
        return;
    }
    if (v < driveSpeed) {
        gear->gravityTerm += driveAcceleration;
    } else if (v > driveSpeed) {
        gear->deviceDeceleration += driveDeceleration;
    }
}

void TransportSection::update(uint32_t timeMs) { drive->update(timeMs); }

// The direction belongs to the section, not to the train: the latest arrival sets it for all
// trains here. During an emergency stop the target speed is still set, but the drive is not
// started.
void TransportSection::addTrain(bool isBackward) {
    TrackSection::addTrain(isBackward);
    drive->targetSpeed = shuttle != 0 && isBackward ? -driveSpeed : driveSpeed;
    if ((simulation == nullptr || simulation->emergencyStop == 0) && !drive->isActive()) {
        drive->switchOn();
    }
    backward = isBackward ? 1 : 0;
}

void TransportSection::removeTrain(bool isBackward) {
    TrackSection::removeTrain(isBackward);
    if (trainCount == 0) {
        drive->switchOff();
    }
    // Counts down outside shuttle mode too, where it is not read, and may go below 0, hence the <=
    // 0 test. With acceleratingPasses 2, two departures bring it to 0 and the third pass is no
    // longer driven.
    --passesLeft;
}

void TransportSection::resetControl() { passesLeft = acceleratingPasses; }

// Held records that the hold itself stopped a running drive, so releasing restarts only that one
// and never a drive that was already idle. Repeated calls with the same value change nothing.
void TransportSection::holdDrive(bool hold) {
    if (hold) {
        if (drive->isActive() && held == 0) {
            held = 1;
            drive->switchOff();
        }
    } else if (held != 0) {
        held = 0;
        drive->switchOn();
    }
}
