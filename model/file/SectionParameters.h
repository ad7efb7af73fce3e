#pragma once
#include <cstdint>

// The kind-specific settings of a section as the segment chunk stores them: plain data that
// the segment chunk reads and writes and the simulation's sections apply. Units: speeds m/s,
// accelerations m/s^2, times s, positions 0..1 of the segment. Drive kinds: 0 friction
// wheels, 1 linear induction motor.

struct StationParameters {
    float meanWait = 0.0f;
    float minWait = 0.0f;
    float maxWait = 0.0f;
    float waitDeviation = 0.0f;
    // 0x01 entrance on the right, 0x02 simple building, 0x04 building not drawn,
    // 0x08 synchronized, 0x10 brakes hidden, 0x20 drive hidden.
    uint8_t stationFlags = 0;
    float mainBrakeDeceleration = 0.0f;
    uint8_t shuttlePasses = 0;
    uint8_t backwardLiftStart = 0;  // 0 or 1
    bool preBrakeEnabled = false;
    float preBrakeSpeed = 0.0f;
    float preBrakeDeceleration = 0.0f;
    float preBrakeHysteresis = 0.0f;
    bool hasDrive = false;  // the station has drive tyres
    float driveSpeed = 0.0f;
    float driveAcceleration = 0.0f;
    float driveDeceleration = 0.0f;
    int32_t driveKind = 0;
    float launchAcceleration = 0.0f;
    bool launchEnabled = false;
};

struct LiftParameters {
    int32_t liftKind = 0;  // 0 chain, 1 friction wheels
    float liftSpeed = 0.0f;
    float liftAcceleration = 0.0f;
    float liftDeceleration = 0.0f;
    bool motorAtEnd = false;
    bool releaseAtEnd = false;
    bool pullBackward = false;
};

// The drive-hidden setting lives on TransportSection itself.
struct TransportParameters {
    float driveSpeed = 0.0f;
    float driveAcceleration = 0.0f;
    float driveDeceleration = 0.0f;
    int32_t driveKind = 0;
    uint8_t acceleratingPasses = 0;
    uint8_t brakingPass = 0;  // 0 or 1
    float minimumSpeed = 0.0f;
};

// The block, brakes-hidden and drive-hidden settings live on BrakeSection itself.
struct BrakeParameters {
    float targetSpeed = 0.0f;
    float brakeDeceleration = 0.0f;
    float hysteresis = 0.0f;
    float triggerPosition = 0.0f;
    bool hasDrive = false;  // the brake has drive tyres
    float driveSpeed = 0.0f;
    float driveAcceleration = 0.0f;
    float driveDeceleration = 0.0f;
    bool completeStop = false;
    uint8_t stopWaitSeconds = 0;
    int32_t driveKind = 0;
    bool launchEnabled = false;
    float launchAcceleration = 0.0f;
    bool triggerAtFirstCar = false;  // false: the middle of the train triggers
};

// Every kind's record; a section uses the one of its kind.
struct SectionParameters {
    StationParameters station;
    LiftParameters lift;
    TransportParameters transport;
    BrakeParameters brake;
};
