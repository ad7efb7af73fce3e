/*
 * Gives the neutral behaviour that stations, lifts, transports and brakes build on: a train count,
 * the entered and attached marks, and the seat lock contacts of the segment under a gear.
 * Everything to do with blocks, drives or brakes is an empty or null answer, so a derived class
 * overrides just what it has. An override that extends attaching, counting or updating has to call
 * the base method too, or the shared state goes stale.
 */
#include "model/section/TrackSection.h"

#include "model/simulation/TrackSimulation.h"
#include "model/track/TrackSegment.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"

TrackSection::TrackSection(TrackDocument* document) : document(document) {}

TrackSection::TrackSection(TrackDocument* document, const char* kindName) : document(document), name(kindName) {}

int TrackSection::getKind() const { return kSectionTrack; }

std::unique_ptr<TrackSection> TrackSection::clone() const { return std::make_unique<TrackSection>(document); }

SectionColor TrackSection::getEditorColor() const { return {0, 200, 255, 255}; }

bool TrackSection::isBlockSection() const { return false; }

void TrackSection::applySegmentFlags(TrackSegment&) const {}

// Works from start and length, not end, so a section across the circuit start needs no special
// case: start 90, length 20 on a 95 m circuit gives 100, then 5.
float TrackSection::getMiddleDistance(bool closedCircuit, float trackLength) const {
    float middle = start + 0.5f * length;
    if (closedCircuit && middle > trackLength) {
        middle -= trackLength;
    }
    return middle;
}

void TrackSection::attachSimulation(TrackSimulation* newSimulation) {
    simulation = newSimulation;
    trainCount = 0;
    // Start and length must be set by now. Without a simulation middlePosition keeps its former
    // value.
    if (simulation != nullptr) {
        const float middle = getMiddleDistance(simulation->closedCircuit != 0, simulation->trackLength);
        simulation->getFrameAtDistance(middle, &middlePosition);
    }
    entered = 0;
    attached = 1;
}

void TrackSection::onTrainEnter(Train*) {
    entered = 1;
    ++trainCount;
}

void TrackSection::updateTrain(Gear* gear, Train* train, float, TrackSegment* segment) {
    if (gear == nullptr || train == nullptr || segment == nullptr || !train->seatLocksApply) {
        return;
    }
    if ((segment->flags & kSegmentLockSeats) != 0) {
        gear->setContact(Gear::kContactLockSeats);
    }
    if ((segment->flags & kSegmentUnlockSeats) != 0) {
        gear->setContact(Gear::kContactUnlockSeats);
    }
}

void TrackSection::update(uint32_t) {}

void TrackSection::addTrain(bool) { ++trainCount; }

void TrackSection::removeTrain(bool) {
    if (trainCount > 0) {
        --trainCount;
    }
}

void TrackSection::onBlockOccupied() {}

void TrackSection::onBlockReleased() {}

void TrackSection::resetControl() {}

void TrackSection::holdDrive(bool) {}

// The train count and the entered mark outlast the ride; the next attach clears them.
void TrackSection::detachSimulation() {
    attached = 0;
    simulation = nullptr;
}

void TrackSection::applyStyle(const CoasterStyle*) {}

TransportDevice* TrackSection::getTransportDevice() const { return nullptr; }

ChainDevice* TrackSection::getChainDevice() const { return nullptr; }

BrakeDevice* TrackSection::getBrakeDevice() const { return nullptr; }

SynchroDevice* TrackSection::getSynchroDevice() const { return nullptr; }

bool TrackSection::isCircuitLift() const { return false; }

// Asks the virtual getter, so a derived class that returns a device need not override this unless
// it can hide it.
bool TrackSection::hasBrakeDevice() const { return getBrakeDevice() != nullptr; }

bool TrackSection::hasTransportDevice() const { return getTransportDevice() != nullptr; }
