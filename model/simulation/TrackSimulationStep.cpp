// The motion step and the frame loop of TrackSimulation.
#include <cmath>
#include <cstdlib>
#include <vector>

#include "model/document/TrackDocument.h"
#include "model/section/TrackSection.h"
#include "model/simulation/SimulationLogger.h"
#include "model/simulation/SpeedLosses.h"
#include "model/simulation/TrackSimulation.h"
#include "model/track/TrackSegment.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"

// On 100 m of track 205 gives 5, and -5 gives 95, since fmod keeps the sign of the distance.
float TrackSimulation::wrapDistance(float distance) const {
    // fmod instead of repeated subtraction: a huge or non-finite distance, or a track of
    // length 0, must not loop.
    if (!std::isfinite(distance) || !(trackLength > 0.0f)) {
        return 0.0f;
    }
    float wrapped = std::fmod(distance, trackLength);
    if (wrapped < 0.0f) {
        wrapped += trackLength;
    }
    // A tiny negative remainder plus trackLength can round to trackLength itself, which lies
    // outside the range, so it becomes 0.
    return wrapped < trackLength ? wrapped : 0.0f;
}

bool TrackSimulation::simulate(float& frameTime, SimulationLogger* logger) {
    if (running == 0) {
        return false;
    }
    if (paused != 0) {
        return true;
    }
    // Runs before the step, so the sampler sees the trains as the previous frame left them,
    // together with that frame's time.
    if (rideSampler && previousFrameTime > 0.0f) {
        rideSampler(previousFrameTime);
    }
    if (!(frameTime <= kMaxFrameTime)) {  // also cuts a non-finite frame time
        // Written back to the caller, so its clock follows the time really simulated: a frame of
        // 0.2 s becomes 0.08, run as two steps of 0.04. The second step is not run if the first
        // fails.
        frameTime = kMaxFrameTime;
        previousFrameTime = frameTime;
        return step(kCutStepTime, logger) && step(kCutStepTime, logger);
    }
    previousFrameTime = frameTime;
    return step(frameTime, logger);
}

bool TrackSimulation::step(float dt, SimulationLogger* logger) {
    TrackDocument* owner = document;
    if (owner == nullptr) {
        return false;
    }
    const int trains = owner->trains().getTrainCount();
    if (trains > 0 && logger != nullptr) {
        // Logged before the clock advances, so that the time matches the state the train is still
        // in.
        logger->logStep(time, owner->trains().getTrain(0));
    }
    time += dt;
    // Milliseconds wrap modulo 2^32 on very long runs instead of overflowing; users take
    // differences.
    const double ms = time * 1000.0;
    // Going through unsigned types makes the wrap defined: 3,000,000,000 ms is stored as
    // -1,294,967,296, and casting that to uint32_t gives 3,000,000,000 again. Negative times are
    // cut to 0 first, as converting them to an unsigned type would be undefined.
    timeMs = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(ms > 0.0 ? ms : 0.0)));
    lastTimeStep = dt;
    lastFailure = StepFailure::kNone;
    failedTrain = -1;

    bool ok = true;
    moveTrains(dt, ok);
    if (!ok) {
        return false;
    }
    // Occupancy is counted once all trains have moved and before the sections update, so they act
    // on the blocks as they are at the end of this step.
    updateBlockOccupancy();
    const uint32_t now = static_cast<uint32_t>(timeMs);
    for (TrackSection* section : sections) {
        section->update(now);
    }
    if (trainsOverlap()) {
        lastFailure = StepFailure::kTrainsMet;
        return false;
    }
    return true;
}

void TrackSimulation::setTrainEnds(Train& train) const {
    if (closedCircuit != 0) {
        train.position = wrapDistance(train.position);
        train.front = wrapDistance(train.position + 0.5f * trainLength);
        // A back greater than the front is how the rest of the step recognizes a train over the
        // seam: on 100 m a train of 20 m at 5 has its front at 15 and its back at 95.
        train.back = wrapDistance(train.front - trainLength);
    } else {
        train.front = train.position + 0.5f * trainLength;
        train.back = train.front - trainLength;
    }
}

float TrackSimulation::gearDistance(const Train& train, const Gear& gear) const {
    const float s = train.position + gear.offset;
    return closedCircuit != 0 ? wrapDistance(s) : s;
}

void TrackSimulation::standOnTrack(Train& train) const {
    if (document == nullptr || document->spline().getSegmentCount() == 0) {
        return;
    }
    // Comes first because it also wraps the position from which the gear distances are taken.
    setTrainEnds(train);
    for (Gear* gear : train.gears) {
        float fraction = 0.0f;
        document->spline().getFrameNearSegment(gearDistance(train, *gear), gear->frame, gear->slope, gear->segmentIndex,
                                               fraction);
    }
    // A step of no time: the cars follow their gears and nothing moves or spins.
    for (Car* car : train.cars) {
        car->updateFromGears(0.0f);
    }
}

// Each train moves on the forces its gears stored at the end of their last step; the new speed
// then gives the new position, and the gears are read again there for the next step. On failure it
// returns at once, so trains further down the list have not moved.
void TrackSimulation::moveTrains(float dt, bool& ok) {
    TrackDocument& owner = *document;
    const float L = trackLength;
    const float len = trainLength;
    const bool closed = closedCircuit != 0;
    const int trains = owner.trains().getTrainCount();
    const uint32_t now = static_cast<uint32_t>(timeMs);
    // One train's gear distances; the storage stays from step to step, so stepping allocates
    // nothing.
    thread_local std::vector<float> gearDistances;
    for (int t = 0; t < trains; ++t) {
        Train& train = *owner.trains().getTrain(t);
        const int gearCount = train.getGearCount();
        float gravitySum = 0.0f;
        float deviceSum = 0.0f;
        float frictionSum = 0.0f;
        for (int j = 0; j < gearCount; ++j) {
            const Gear& gear = *train.gears[static_cast<size_t>(j)];
            gravitySum += gear.gravityTerm;
            deviceSum += gear.deviceDeceleration;
            frictionSum += gear.rollingResistance;
        }
        const float gain = gravitySum * gearWeight;
        // Device deceleration is averaged over the gears, while rolling resistance is summed as it
        // stands; trainRollsOffAt has to weigh them the same way.
        const float loss = deviceSum * gearWeight + frictionSum;
        train.acceleration = gain - loss;
        // Gain and loss go in separately, since gain has a direction and loss only opposes motion.
        // The acceleration above is just the figure kept on the train.
        float speed = applySpeedLosses(train.speed + gain * dt, loss * dt);
        if (train.driveRequested) {
            if (train.driveBackward) {
                // A drive lifts the train to its speed but does not slow it: with a driveSpeed of
                // 5, a train at 3 goes to 5 and one at 8 stays at 8. Backwards the signs turn, so
                // 3 becomes -5 and -8 stays.
                speed = std::fmin(speed, -train.driveSpeed);
            } else {
                speed = std::fmax(speed, train.driveSpeed);
            }
            // Holds for one step only; a drive has to ask again for the next.
            train.driveRequested = false;
        }
        // A speed or position that is no longer a number (a section value out of all reason)
        // would otherwise ride on for ever: a wrapped position reads as 0 and every step
        // succeeds; a NaN force would stop the train dead, as the losses read it as 0. The
        // train stays where it stood.
        if (!std::isfinite(gain) || !std::isfinite(loss) || !std::isfinite(train.speed) || !std::isfinite(speed) ||
            !std::isfinite(train.position + speed * dt)) {
            lastFailure = StepFailure::kSpeedOutOfBounds;
            failedTrain = t;
            ok = false;
            return;
        }
        if (recordMaxSpeed != 0 && speed > maxSpeed) {
            maxSpeed = speed;
        }
        train.position += speed * dt;
        train.speed = speed;
        setTrainEnds(train);
        // A standing train counts as moving forward.
        const bool forward = speed >= 0.0f;

        // The gears' node lookups below each miss the cache; asking for every gear's nodes
        // first lets the misses overlap instead of following one another. Each gear's
        // distance is worked out once, here.
        gearDistances.resize(static_cast<size_t>(gearCount));
        for (int j = 0; j < gearCount; ++j) {
            const Gear& gear = *train.gears[static_cast<size_t>(j)];
            const float s = gearDistance(train, gear);
            gearDistances[static_cast<size_t>(j)] = s;
            owner.spline().prefetchFrameNear(s, gear.segmentIndex);
        }
        for (int j = 0; j < gearCount; ++j) {
            Gear& gear = *train.gears[static_cast<size_t>(j)];
            const float s = gearDistances[static_cast<size_t>(j)];
            // The open-track test is written as a negation so that a distance that is not a number
            // counts as off the track. On a circuit wrapped distances are always on it, and only a
            // train longer than the whole lap fails.
            const bool offTrack = closed ? L < len : !(s >= 0.0f && s < L);
            float fraction = 0.0f;
            owner.spline().getFrameNearSegment(s, gear.frame, gear.slope, gear.segmentIndex, fraction);
            if (offTrack) {
                lastFailure = StepFailure::kRanOffEnd;
                ok = false;
                return;
            }
            gear.gravityTerm = gear.slope * -kGravity;
            // Cleared before updateTrain, so any braking the section sets there acts in the next
            // step and none is carried over from an earlier one.
            gear.deviceDeceleration = 0.0f;
            gear.rollingResistance = gear.rollingResistanceAt(speed);
            TrackSegment* segment = owner.spline().getSegment(gear.segmentIndex);
            TrackSection* section = segment->getSimulationSection();
            section->updateTrain(&gear, &train, fraction, segment);
            // Sections are told of a train by its two end gears. Forward, the first gear entering
            // adds it and the last gear leaving removes it; backward, the last gear adds and the
            // first removes. A section thus keeps the train until its trailing end is out.
            if (j == 0) {
                if (section != train.frontSection) {
                    if (forward) {
                        // At the start of a ride no front section is known yet; finding the train
                        // in its home section is not an entry.
                        if (!(train.frontSection == nullptr && section == train.homeSection)) {
                            section->addTrain(false);
                            if (section->isBlockSection()) {
                                train.lastBlockSection = section;
                                train.blockEntrySpeed = speed;
                            }
                        }
                    } else if (train.frontSection != nullptr) {
                        train.frontSection->removeTrain(true);
                    }
                    train.frontSection = section;
                }
            } else if (j == gearCount - 1 && section != train.rearSection) {
                if (forward) {
                    if (train.rearSection != nullptr) {
                        train.rearSection->removeTrain(false);
                    }
                } else if (!(train.rearSection == nullptr && section == train.homeSection)) {
                    section->addTrain(true);
                }
                train.rearSection = section;
            }
        }
        train.update(now, dt);
    }
}

void TrackSimulation::updateBlockOccupancy() {
    TrackDocument& owner = *document;
    const int trains = owner.trains().getTrainCount();
    for (const auto& blockPointer : blocks) {
        Block& block = *blockPointer;
        for (int i = 0; i < trains; ++i) {
            const Train& train = *owner.trains().getTrain(i);
            // One bit per train, which limits a block to 32 trains; with more, two trains would
            // share a bit.
            const uint32_t bit = 1u << (static_cast<unsigned>(i) % 32u);
            const bool straddles = train.back > train.front;
            bool overlaps;
            if (block.wraps == 0 && !straddles) {
                // Both are plain stretches. Touching does not count: a train from 50 to 62 is
                // outside a block that ends at 50.
                overlaps = train.front > block.start && train.back < block.end;
            } else if ((block.wraps != 0) != straddles) {
                // Exactly one of them runs over the seam, so reaching either side is enough. For a
                // block from 80 to 20 on 100 m, a train from 15 to 27 overlaps because 15 < 20,
                // while one from 30 to 42 meets neither test.
                overlaps = train.front > block.start || train.back < block.end;
            } else {
                // Both contain the seam, so they share at least that point.
                overlaps = true;
            }
            const bool counted = (block.trainMask & bit) != 0;
            // Only a change is reported, and mask and count are updated first, so the section
            // finds the new figures when it is called.
            if (overlaps && !counted) {
                block.trainMask |= bit;
                ++block.trainCount;
                block.section->onBlockOccupied();
            } else if (!overlaps && counted) {
                --block.trainCount;
                block.trainMask &= ~bit;
                block.section->onBlockReleased();
            }
        }
    }
}

bool TrackSimulation::trainsOverlap() const {
    const TrackDocument& owner = *document;
    const int trains = owner.trains().getTrainCount();
    for (int i = 0; i < trains; ++i) {
        for (int k = i + 1; k < trains; ++k) {
            const float d = std::fabs(owner.trains().getTrain(i)->position - owner.trains().getTrain(k)->position);
            // Compares the middles, which works because all trains share trainLength. The second
            // test catches trains meeting over the seam: on 100 m with trains of 12 m, positions 3
            // and 95 are 92 apart, more than 88, so really only 8. Two trains wholly on an open
            // track cannot be further apart than 88, so the test does not trouble them.
            if (d < trainLength || d > trackLength - trainLength) {
                return true;
            }
        }
    }
    return false;
}
