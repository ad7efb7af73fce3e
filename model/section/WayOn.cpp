#include "model/section/WayOn.h"

#include <cmath>

#include "model/section/BrakeSection.h"
#include "model/section/LiftSection.h"
#include "model/section/SectionDevices.h"
#include "model/section/StationSection.h"
#include "model/section/TransportSection.h"
#include "model/simulation/Block.h"
#include "model/simulation/SectionStoppingSpeed.h"
#include "model/simulation/TrackSimulation.h"
#include "model/simulation/TrainRollOut.h"

namespace {

// What the devices between the block ends do to a train rolling on: drive tyres bring it to
// their Speed, trim brakes down to their target.
float acceleratingBetween(const TrackSection& section, float speed) {
    if (const auto* tyres = dynamic_cast<const TransportSection*>(&section)) {
        const float target = tyres->driveSpeed;
        return speed > target ? -tyres->driveDeceleration : speed < target ? tyres->driveAcceleration : 0.0f;
    }
    if (const auto* brake = dynamic_cast<const BrakeSection*>(&section)) {
        return speed > brake->targetSpeed + brake->hysteresis ? -brake->brakeDeceleration : 0.0f;
    }
    return 0.0f;
}

} // namespace

WayOn wayOnFrom(const TrackSimulation& simulation, const Train& train, const Block& own, const StationSection& station,
                float position, float platformPush, float top) {
    WayOn way;
    float from = position;
    float speed = 0.0f;
    // The walk ends before the platform's own block: past its first block end the train is off
    // the platform for good, and only the devices on the way act.
    for (const Block* block = own.next; block != nullptr && block != &own; block = block->next) {
        way.blocks.push_back(block);
        if (block->section == nullptr) {
            break;
        }
        const TrackSection& holder = *block->section;
        const auto* lift = dynamic_cast<const LiftSection*>(&holder);
        const auto devices = [&](const TrackSection& section, float v) {
            if (&section == &station) {
                return v < top ? platformPush : 0.0f;
            }
            if (&section == &holder) {
                // A lift holding a train halts its chain and brakes every gear on it.
                return lift != nullptr ? -lift->liftDeceleration : 0.0f;
            }
            return acceleratingBetween(section, v);
        };
        if (lift != nullptr) {
            // It holds a train that comes to rest on it; one that crests it runs on.
            const float crests = speedComingTo(simulation, train, from, speed, holder.end, devices);
            if (crests <= 0.0f) {
                break;
            }
            way.runThrough = way.runThrough != nullptr ? way.runThrough : &holder;
            from = holder.end;
            speed = crests;
            continue;
        }
        const StoppingSpeed stopping = stoppingSpeedOf(simulation, holder);
        const float brakingFrom = section_devices::wrapOnce(&simulation, holder.end - stopping.brakingLength);
        const float comes = speedComingTo(simulation, train, from, speed, brakingFrom, devices);
        if (!stopping.known || comes <= stopping.speed) {
            break;
        }
        way.runThrough = way.runThrough != nullptr ? way.runThrough : &holder;
        // A brake takes off what it stops over its zone; a platform it runs through brakes only
        // a train it can stop.
        const bool brakes = holder.getKind() == kSectionBrake;
        from = brakes ? holder.end : brakingFrom;
        speed = brakes ? std::sqrt(comes * comes - stopping.speed * stopping.speed) : comes;
    }
    return way;
}
