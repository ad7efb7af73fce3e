/*
 * Owns a train's gears and cars and carries them through a ride. start() restores the ride state,
 * update() advances the restraints and lets the cars follow gears that have already moved, and
 * stop() drops the section pointers. Gears and cars must be added before start() for it to reset
 * them.
 */
#include "model/train/Train.h"

Train::~Train() {
    for (Gear* gear : gears) {
        delete gear;
    }
    for (Car* car : cars) {
        delete car;
    }
}

void Train::start() {
    // startPosition must therefore be set before start().
    position = startPosition;
    speed = 0.0f;
    acceleration = 0.0f;
    driveSpeed = 0.0f;
    driveRequested = false;
    driveBackward = false;
    seatLocksApply = true;
    stationFlag = false;
    for (Gear* gear : gears) {
        gear->reset();
    }
    for (Car* car : cars) {
        car->reset();
    }
    homeSection = nullptr;
    frontSection = nullptr;
    rearSection = nullptr;
    stationHolding = nullptr;
    lastBlockSection = nullptr;
    blockEntrySpeed = 0.0f;
    harnessOpening = false;
    harnessClosing = false;
    harnessPosition = 0.0f;
}

void Train::update(uint32_t, float dt) {
    const float ms = dt * 1000.0f;
    if (harnessOpening) {
        // The step is a share of the full travel: 15 ms of 1500 ms adds 0.01, so opening takes
        // about 100 such steps.
        harnessPosition += ms / static_cast<float>(harnessOpenMs);
        if (harnessPosition > 1.0f) {
            harnessPosition = 1.0f;
            harnessOpening = false;
        }
    } else if (harnessClosing) {
        harnessPosition -= ms / static_cast<float>(harnessCloseMs);
        if (harnessPosition < 0.0f) {
            harnessPosition = 0.0f;
            harnessClosing = false;
        }
    }
    for (Gear* gear : gears) {
        // Clears only the contact flag; contactKind stays for spinning seats to read in the car
        // loop below.
        gear->contact = false;
    }
    for (Car* car : cars) {
        car->updateFromGears(dt);
    }
}

void Train::stop() {
    stationHolding = nullptr;
    lastBlockSection = nullptr;
    for (Car* car : cars) {
        car->stop();
    }
    for (Gear* gear : gears) {
        gear->stop();
    }
    homeSection = nullptr;
    frontSection = nullptr;
    rearSection = nullptr;
}

// Adding a gear shifts all of them forward by half the spacing. With spacing 2 the offsets go 0,
// then 1 and -1, then 2, 0 and -2; gearLength 1 makes the length 0.5 + 4 + 0.5 = 5.
void Train::addGear(Gear* gear, float spacing, float gearLength) {
    if (gears.empty()) {
        frontOverhang = gearLength * 0.5f;
        gear->offset = 0.0f;
    } else {
        gear->offset = gears.back()->offset - spacing;
    }
    gears.push_back(gear);
    if (gears.size() > 1) {
        for (Gear* each : gears) {
            each->offset += spacing * 0.5f;
        }
    }
    length = frontOverhang + (gears.front()->offset - gears.back()->offset) + gearLength * 0.5f;
}

void Train::addCar(Car* car) { cars.push_back(car); }

// Reverses a closing harness from its current position, without a jump.
void Train::startOpeningHarness() {
    harnessOpening = true;
    harnessClosing = false;
}

void Train::startClosingHarness() {
    harnessClosing = true;
    harnessOpening = false;
}

void Train::setGearContact(int kind) {
    for (Gear* gear : gears) {
        gear->setContact(kind);
    }
}

// Reports contacts flagged since update() last cleared them.
bool Train::hasGearContact() const {
    for (const Gear* gear : gears) {
        if (gear->contact) {
            return true;
        }
    }
    return false;
}

void Train::randomizeCarMassOffsets() {
    for (Car* car : cars) {
        car->randomizeMassOffset();
    }
}
