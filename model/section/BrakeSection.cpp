#include "model/section/BrakeSection.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "model/device/BrakeDevice.h"
#include "model/device/TransportDevice.h"
#include "model/section/LiftSection.h"
#include "model/section/SectionDevices.h"
#include "model/section/StationBrakeForecast.h"
#include "model/document/TrackDocument.h"
#include "model/section/StationSection.h"
#include "model/simulation/Block.h"
#include "model/simulation/TrackSimulation.h"
#include "model/simulation/TrainRollOut.h"
#include "model/track/TrackSegment.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"

namespace {

constexpr float kLaunchTopSpeed = 55.555557f;  // 200 km/h
constexpr float kAtRest = 0.001f;              // m/s
constexpr float kReleaseAtRest = 0.002f;       // m/s: above kAtRest, so a stopped train is let go
constexpr float kSlowestHeld = 1.0f;           // m/s: a zone that holds no faster arrival leaves the tyres be

} // namespace

BrakeSection::BrakeSection(TrackDocument* owner)
    : TrackSection(owner, "brake"), brakes(section_devices::makeBrakes(owner)) {}

BrakeSection::~BrakeSection() = default;

int BrakeSection::getKind() const { return kSectionBrake; }

std::unique_ptr<TrackSection> BrakeSection::clone() const {
    auto copy = std::make_unique<BrakeSection>(document);
    copy->setBrakeParameters(targetSpeed, brakeDeceleration, hysteresis, triggerPosition, triggerAtFirstCar != 0);
    copy->setBrakeFlags(completeStop != 0, stopWaitSeconds, brakesHidden, driveHidden);
    copy->setTransportDrive(drive != nullptr, driveKind, driveSpeed, driveAcceleration, driveDeceleration,
                            launchEnabled != 0, launchAcceleration);
    copy->blockSection = blockSection;
    return copy;
}

bool BrakeSection::worksAlike(const BrakeSection& other) const {
    return targetSpeed == other.targetSpeed && brakeDeceleration == other.brakeDeceleration &&
           hysteresis == other.hysteresis && triggerPosition == other.triggerPosition &&
           triggerAtFirstCar == other.triggerAtFirstCar && completeStop == other.completeStop &&
           stopWaitSeconds == other.stopWaitSeconds && brakesHidden == other.brakesHidden &&
           driveHidden == other.driveHidden && (drive != nullptr) == (other.drive != nullptr) &&
           driveKind == other.driveKind && driveSpeed == other.driveSpeed &&
           driveAcceleration == other.driveAcceleration && driveDeceleration == other.driveDeceleration &&
           launchEnabled == other.launchEnabled && launchAcceleration == other.launchAcceleration &&
           blockSection == other.blockSection;
}

SectionColor BrakeSection::getEditorColor() const { return {255, 0, 255, 255}; }

bool BrakeSection::isBlockSection() const { return blockSection; }

void BrakeSection::applySegmentFlags(TrackSegment& segment) const {
    segment.flags |= kSegmentLeftCatwalk | kSegmentRightCatwalk;
}

TransportDevice* BrakeSection::getTransportDevice() const { return drive.get(); }

BrakeDevice* BrakeSection::getBrakeDevice() const { return brakes.get(); }

bool BrakeSection::hasBrakeDevice() const { return !brakesHidden && brakes != nullptr; }

bool BrakeSection::hasTransportDevice() const { return !driveHidden && drive != nullptr; }

void BrakeSection::applyStyle(const CoasterStyle* style) { brakes = section_devices::makeBrakes(style); }

void BrakeSection::setBrakeParameters(float target, float deceleration, float window, float trigger,
                                      bool atFirstCar) {
    targetSpeed = target;
    brakeDeceleration = deceleration;
    hysteresis = window;
    triggerPosition = trigger;
    triggerAtFirstCar = atFirstCar ? 1 : 0;
}

void BrakeSection::getBrakeParameters(float& target, float& deceleration, float& window, float& trigger,
                                      bool& atFirstCar) const {
    target = targetSpeed;
    deceleration = brakeDeceleration;
    window = hysteresis;
    trigger = triggerPosition;
    atFirstCar = triggerAtFirstCar != 0;
}

void BrakeSection::setBrakeFlags(bool stop, uint8_t waitSeconds, bool hideBrakes, bool hideDrive) {
    completeStop = stop ? 1 : 0;
    stopWaitSeconds = waitSeconds;
    brakesHidden = hideBrakes;
    driveHidden = hideDrive;
}

void BrakeSection::getBrakeFlags(bool& stop, uint8_t& waitSeconds, bool& hideBrakes, bool& hideDrive) const {
    stop = completeStop != 0;
    waitSeconds = stopWaitSeconds;
    hideBrakes = brakesHidden;
    hideDrive = driveHidden;
}

void BrakeSection::setTransportDrive(bool hasDrive, int32_t kind, float speed, float acceleration, float deceleration,
                                     bool launch, float launchAccel) {
    if (!hasDrive) {
        drive.reset();
    } else if (drive == nullptr || drive->kind != kind) {
        drive = std::make_unique<TransportDevice>(kind);
    }
    driveKind = kind;
    driveSpeed = speed;
    driveAcceleration = acceleration;
    driveDeceleration = deceleration;
    launchEnabled = launch ? 1 : 0;
    launchAcceleration = launchAccel;
}

void BrakeSection::getTransportDrive(bool& hasDrive, int32_t& kind, float& speed, float& acceleration,
                                     float& deceleration, bool& launch, float& launchAccel) const {
    hasDrive = drive != nullptr;
    kind = driveKind;
    speed = driveSpeed;
    acceleration = driveAcceleration;
    deceleration = driveDeceleration;
    launch = launchEnabled != 0;
    launchAccel = launchAcceleration;
}

float BrakeSection::zoneStartOn(const TrackSimulation* ride) const {
    return section_devices::wrapOnce(ride, start + length * triggerPosition);
}

float BrakeSection::triggerReachOn(const TrackSimulation* ride) const {
    return triggerAtFirstCar != 0 && ride != nullptr ? 0.5f * ride->trainLength : 0.0f;
}

bool BrakeSection::stopsOrLaunches() const { return completeStop != 0 || (drive != nullptr && launchEnabled != 0); }

void BrakeSection::attachSimulation(TrackSimulation* newSimulation) {
    TrackSection::attachSimulation(newSimulation);
    rearWait = {};
    triggerOffset = triggerReachOn(simulation);
    zoneFrom = zoneStartOn(simulation);
    zoneTo = end;
    backZoneFrom = start;
    brakes->attach(0, middlePosition, blockSection, !hasBrakeDevice());
    upperSpeed = targetSpeed + hysteresis;
    lowerSpeed = targetSpeed - hysteresis;
    if (drive != nullptr) {
        drive->attach(middlePosition, driveSpeed, driveAcceleration, driveDeceleration,
                      section_devices::hasSilentTransport(simulation) || driveHidden);
    }
    stopState = kStopNone;
    releaseNeed = -1.0f;
    driveNeed = -1.0f;
    heldNeed = -1.0f;
}

namespace {

// The designer's setting, or where it would leave a train at rest short of what takes it on,
// the lowest speed that does with a fifth to spare; the setting where the train comes on at
// rest already, or at no speed at all.
float settingOrNeed(float setting, const std::function<bool(float)>& comesOn) {
    if (comesOn(0.0f)) {
        return setting;
    }
    return std::max(setting, 1.2f * lowestSpeedComingOn(comesOn));
}

} // namespace

float BrakeSection::releaseSpeed(const Train& train) {
    if (releaseNeed < 0.0f) {
        releaseNeed = simulation != nullptr ? releaseSpeedOn(*simulation, train) : lowerSpeed;
    }
    // Never below a train at rest: a target no higher than the window would hold a stopped
    // train for good, with the block behind it and every train in it.
    return std::max(releaseNeed, kReleaseAtRest);
}

float BrakeSection::releaseSpeedOn(const TrackSimulation& ride, const Train& train) const {
    const float lower = targetSpeed - hysteresis;
    if (drive != nullptr) {
        return lower;
    }
    // From where the zone begins, the farthest back the brake can let a train go.
    const auto nothing = [](const TrackSection&) { return false; };
    const float from = zoneStartOn(&ride) - triggerReachOn(&ride);
    float need = settingOrNeed(lower, [&](float speed) {
        return pushedOnToADrive(ride, train, from, speed, nothing, 0.0f, 0.0f);
    });
    // The brakes let go at the end of the step that takes the train below the release speed:
    // up to a step's braking below it. Where the setting would not bring the train on, the
    // brake lets go that much earlier.
    if (need > lower) {
        need += brakeDeceleration * section_devices::stepLength(ride);
    }
    return need;
}

float BrakeSection::driveTarget(const Train& train) {
    if (drive == nullptr || simulation == nullptr) {
        return driveSpeed;
    }
    if (driveNeed < 0.0f) {
        driveNeed = driveTargetOn(*simulation, train);
    }
    return driveNeed;
}

float BrakeSection::driveTargetOn(const TrackSimulation& ride, const Train& train) const {
    if (drive == nullptr) {
        return driveSpeed;
    }
    // From where the tyres let the train go: its last gear at the brake's end.
    return settingOrNeed(driveSpeed, [&](float speed) { return rollsOnFromTheEnd(ride, train, *this, end, speed); });
}

float BrakeSection::fastestHeld(const Train& train) {
    if (heldNeed >= 0.0f || simulation == nullptr) {
        return std::max(heldNeed, 0.0f);
    }
    // The brakes close in the step the train's middle, read triggerOffset ahead, comes into the
    // zone and act from the step after; they let go once it reads past the zone's end.
    const float dt = section_devices::stepLength(*simulation);
    const float entering = section_devices::wrapOnce(simulation, zoneFrom - triggerOffset);
    float heldUpTo = section_devices::wrapOnce(simulation, zoneTo - triggerOffset);
    // A lift right after the brake takes on a train whose front comes to rest on its chain and
    // carries it up into the taken block: a held train stops with its front short of the lift.
    for (int i = 0; i < simulation->getSectionCount(); ++i) {
        const auto* lift = dynamic_cast<const LiftSection*>(simulation->getSection(i));
        if (lift != nullptr && lift->start == end) {
            const float frontShort =
                section_devices::wrapOnce(simulation, lift->start - 0.5f * simulation->trainLength);
            if (section_devices::distancePast(*simulation, frontShort, heldUpTo) < 0.0f) {
                heldUpTo = frontShort;
            }
        }
    }
    const auto holds = [&](float speed) {
        constexpr float kStopMargin = 0.25f;  // metres, as a station asks of its stop
        const BrakeForecast forecast =
            forecastStationBraking(*simulation, train, section_devices::wrapOnce(simulation, entering + speed * dt),
                                   speed, brakeDeceleration, start, end, dt);
        return forecast.stops && section_devices::distancePast(*simulation, forecast.restPosition, heldUpTo) <=
                                     -(kStopMargin + 2.0f * speed * dt);
    };
    float low = 0.0f;
    float high = kLaunchTopSpeed;
    for (int i = 0; i < 16; ++i) {
        const float middle = 0.5f * (low + high);
        (holds(middle) ? low : high) = middle;
    }
    heldNeed = low;
    return heldNeed;
}

void BrakeSection::detachSimulation() {
    rearWait = {};
    brakes->releaseSounds();
    if (drive != nullptr) {
        drive->releaseSounds();
    }
    TrackSection::detachSimulation();
}

void BrakeSection::updateTrain(Gear* gear, Train* train, float fraction, TrackSegment* segment) {
    TrackSection::updateTrain(gear, train, fraction, segment);
    if (gear == nullptr || train == nullptr || simulation == nullptr) {
        return;
    }
    const float v = train->speed;
    const float speed = std::fabs(v);
    float q = train->position + triggerOffset;
    if (simulation->closedCircuit != 0 && q > simulation->trackLength) {
        q -= simulation->trackLength;
    }
    const bool takenAhead = blockSection && block != nullptr && block->isWayOnOccupiedByOther(train->blockBit);
    // A train a station stops or holds is left to the station: drive tyres pushing its front
    // would carry it past the stop the station's braking forecast promised.
    if (drive != nullptr && drive->isActive() && !StationSection::isPastHoldingPlatform(*train, *gear)) {
        float target = driveTarget(*train);
        if (takenAhead && v > 0.0f && launchEnabled == 0) {
            // A train coming in while the way on is taken must stop in the zone: pushed no faster
            // than the brakes stop it there, less the step of push the tyres overshoot by.
            const float held = fastestHeld(*train) - driveAcceleration * section_devices::stepLength(*simulation);
            if (held > kSlowestHeld) {
                target = std::min(target, held);
            }
        }
        if (launchEnabled != 0 && stopState == kStopGo) {
            if (v < kLaunchTopSpeed) {
                gear->gravityTerm += launchAcceleration;
            }
        } else if (v < target) {
            gear->gravityTerm += driveAcceleration;
        } else if (v > target) {
            gear->deviceDeceleration += driveDeceleration;
        }
    }
    const bool backwardShuttle = simulation->shuttleMode != 0 && v < 0.01f;
    const bool inZone = backwardShuttle ? (backZoneFrom <= q && q <= zoneFrom) : (zoneFrom <= q && q <= zoneTo);
    const bool blocked = (blockSection && simulation->emergencyStop != 0) || takenAhead;
    const bool stopRequested = stopsOrLaunches() && stopState == kStopNone;

    if (brakes->isActive()) {
        if (!inZone) {
            brakes->switchOff();
        } else if (!blocked) {
            if (!stopsOrLaunches()) {
                if (speed < releaseSpeed(*train)) {
                    brakes->switchOff();
                }
            } else if (speed < kAtRest) {
                if (stopState == kStopNone) {
                    stopState = kStopStopped;
                } else if (stopState == kStopGo) {
                    brakes->switchOff();
                }
            }
        }
    } else if (inZone && ((speed > upperSpeed && stopState != kStopGo &&
                           (stopsOrLaunches() || speed > releaseSpeed(*train) + upperSpeed - lowerSpeed)) ||
                          (blocked && (simulation->emergencyStop != 0 || !waitsForRearInside(*train))) ||
                          stopRequested)) {
        if (drive != nullptr) {
            drive->switchOff();
        }
        brakes->switchOn();
    } else if (drive != nullptr) {
        drive->switchOn();
    }
    if (brakes->isActive()) {
        brakes->setFrictionSpeed(speed);
        gear->deviceDeceleration += brakeDeceleration;
    }
}

bool BrakeSection::waitsForRearInside(const Train& train) {
    if (train.gears.empty() || train.speed <= 0.0f || block == nullptr || block->start == block->end) {
        return false;
    }
    if (rearWait.time == simulation->time && rearWait.train == &train) {
        return rearWait.answer;
    }
    // The train's back as the blocks count it (its end, behind its last gear), with a margin.
    constexpr float kClear = 0.05f;  // metres
    const float tailOut =
        section_devices::distancePast(*simulation, block->start + kClear, train.position - 0.5f * train.length);
    const bool waits = tailOut > 0.0f && stopsIfBrakedFrom(*simulation, train, train.position + tailOut,
                                                           brakeDeceleration, start, end,
                                                           section_devices::stepLength(*simulation));
    rearWait = {simulation->time, &train, waits};
    return waits;
}

bool BrakeSection::holdsForTakenBlock(const Train& train) const {
    if (!blockSection || simulation == nullptr || brakes == nullptr || !brakes->isActive() || block == nullptr ||
        !block->isWayOnOccupiedByOther(train.blockBit)) {
        return false;
    }
    return std::any_of(train.gears.begin(), train.gears.end(), [&](const Gear* gear) {
        return section_devices::isWithin(*simulation, train.position + gear->offset, start, length);
    });
}

void BrakeSection::update(uint32_t timeMs) {
    brakes->update(timeMs);
    if (drive != nullptr) {
        drive->update(timeMs);
    }
    if (!stopsOrLaunches()) {
        return;
    }
    if (stopState == kStopStopped) {
        stopState = kStopWaiting;
        stopTimer = timeMs;
    } else if (stopState == kStopWaiting &&
               (completeStop == 0 || timeMs - stopTimer >= static_cast<uint32_t>(stopWaitSeconds) * 1000u)) {
        stopState = kStopGo;
    }
}

void BrakeSection::removeTrain(bool backward) {
    TrackSection::removeTrain(backward);
    stopState = kStopNone;
}

void BrakeSection::onBlockReleased() {
    if (drive != nullptr && drive->isActive()) {
        drive->switchOff();
    }
    brakes->switchOn();
}
