/*
 * Holds the gear's state changes between steps and rides.
 */
#include "model/train/Gear.h"

// Friction coefficients, attach point and offset are the gear's setup and survive a reset.
void Gear::reset() {
    segmentIndex = -1;
    slope = 0.0f;
    gravityTerm = 0.0f;
    deviceDeceleration = 0.0f;
    rollingResistance = 0.0f;
    contactKind = 0;
}

void Gear::setContact(int kind) {
    if (kind != kContactLockSeats && kind != kContactUnlockSeats) {
        return;
    }
    contactKind = kind;
    contact = true;
}

void Gear::setFriction(float c0, float c1, float c2) {
    frictionC0 = c0;
    frictionC1 = c1;
    frictionC2 = c2;
}
