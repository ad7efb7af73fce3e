#pragma once
#include <array>
#include <cstdint>
#include <string>

// The plain records the segment settings dialogs edit. A settings command fills them from a
// segment, its section and the coaster style, a dialog shows and edits them, the command applies
// them after OK. Colours are 32-bit words whose bytes, lowest first, are red, green, blue and
// alpha. Speeds are m/s, accelerations m/s², wait times seconds; each value that a dialog checks
// travels with its allowed range.

// Bits of a segment's flag word that the dialogs edit; every other bit is kept.
namespace segment_flag_bits {
constexpr uint32_t kTunnel = 0x01;
constexpr uint32_t kIndividualColors = 0x02;
constexpr uint32_t kSpineMask = 0x0C;
constexpr int kSpineShift = 2;
constexpr uint32_t kLeftRailing = 0x10;
constexpr uint32_t kRightRailing = 0x20;
constexpr uint32_t kLockSpinning = 0x40;
constexpr uint32_t kUnlockSpinning = 0x80;
constexpr uint32_t kDialogBits = 0xFF;
} // namespace segment_flag_bits

struct TrackSegmentSettings {
    uint32_t mainTrackColor = 0xFFFFFFFFu;
    uint32_t railColor = 0xFFFFFFFFu;
    uint32_t tieColor = 0xFFFFFFFFu;
    uint32_t flags = 0;
    // Names of the track type's variants 0-3; empty where the type has no such variant.
    std::array<std::string, 4> variantNames;
    std::string lockText;    // translated; empty when the style has none
    std::string unlockText;
};

struct TransportSectionSettings {
    float speed = 0.0f, maximumSpeed = 0.0f, minimumSpeed = 0.0f;
    float acceleration = 0.0f, maximumAcceleration = 0.0f, minimumAcceleration = 0.0f;
    float deceleration = 0.0f, maximumDeceleration = 0.0f, minimumDeceleration = 0.0f;
    int32_t device = 0;  // 0 friction wheels, 1 linear induction motor
    uint8_t shuttle = 0;  // read only: the coaster runs in shuttle mode
    uint8_t speedingUpPasses = 0;
    uint8_t speedingDown = 0;
    float speedLimit = 0.0f;  // its range is the speed's
    uint8_t hideDevice = 0;
};

struct LiftSectionSettings {
    float speed = 0.0f, maximumSpeed = 0.0f, minimumSpeed = 0.0f;
    float acceleration = 0.0f, maximumAcceleration = 0.0f, minimumAcceleration = 0.0f;
    float deceleration = 0.0f, maximumDeceleration = 0.0f, minimumDeceleration = 0.0f;
    uint8_t motorAtEnd = 0;
    int32_t liftType = 0;  // 0 chain, 1 friction wheels
    uint8_t shuttle = 0;
    uint8_t releaseAtEnd = 0;
    uint8_t reverseCableLift = 0;
};

struct BrakeSectionSettings {
    uint8_t blockSegment = 0;
    float speedLimit = 0.0f, minimumSpeedLimit = 0.0f, maximumSpeedLimit = 0.0f;
    float deceleration = 0.0f, minimumDeceleration = 0.0f, maximumDeceleration = 0.0f;
    float hysteresis = 0.0f, minimumHysteresis = 0.0f, maximumHysteresis = 0.0f;
    float triggerPosition = 0.0f;  // 0 segment begin .. 1 segment end
    uint8_t transportEnabled = 0;
    int32_t transportDevice = 0;
    uint8_t launch = 0;
    float launchAcceleration = 0.0f;
    uint8_t completeStop = 0;
    uint8_t stopWaitTime = 0;  // seconds
    float transportSpeed = 0.0f, minimumTransportSpeed = 0.0f, maximumTransportSpeed = 0.0f;
    float transportAcceleration = 0.0f, minimumTransportAcceleration = 0.0f, maximumTransportAcceleration = 0.0f;
    float transportDeceleration = 0.0f, minimumTransportDeceleration = 0.0f, maximumTransportDeceleration = 0.0f;
    uint8_t triggerCar = 0;  // 0 centre car, 1 front car
    uint8_t hideBrakeDevice = 0;
    uint8_t hideTransportDevice = 0;
};

struct StationSectionSettings {
    // Bits 0-5: right entrance, simple building, hide building, synchronize, hide brake device,
    // hide transport device.
    uint32_t flags = 0;
    int32_t optionalDevice = 0;  // 0 none, 1 transport device, 2 pre-brake
    float waitTimeAverage = 0.0f, waitTimeMinimum = 0.0f, waitTimeMaximum = 0.0f, waitTimeDeviation = 0.0f;
    float waitTimeLowerBound = 0.0f, waitTimeUpperBound = 0.0f;  // the range of all four
    float mainBrakeDeceleration = 0.0f, minimumMainBrakeDeceleration = 0.0f, maximumMainBrakeDeceleration = 0.0f;
    float preBrakeDeceleration = 0.0f, minimumPreBrakeDeceleration = 0.0f, maximumPreBrakeDeceleration = 0.0f;
    float transportAcceleration = 0.0f, minimumTransportAcceleration = 0.0f, maximumTransportAcceleration = 0.0f;
    float transportDeceleration = 0.0f, minimumTransportDeceleration = 0.0f, maximumTransportDeceleration = 0.0f;
    float transportSpeed = 0.0f, minimumTransportSpeed = 0.0f, maximumTransportSpeed = 0.0f;
    float preBrakeSpeedLimit = 0.0f, minimumPreBrakeSpeedLimit = 0.0f, maximumPreBrakeSpeedLimit = 0.0f;
    float preBrakeHysteresis = 0.0f, minimumPreBrakeHysteresis = 0.0f, maximumPreBrakeHysteresis = 0.0f;
    uint8_t shuttle = 0;
    uint8_t passes = 0;
    uint8_t reverseCableLiftStart = 0;
    int32_t transportDevice = 0;
    uint8_t launch = 0;
    float launchAcceleration = 0.0f;
};
