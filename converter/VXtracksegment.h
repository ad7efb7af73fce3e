#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "converter/VXcolour.h"
#include "converter/VXoutputStream.h"
#include "model/file/ChunkLayouts.h"

namespace rct2vx {

// Units of the records: speeds in m/s, accelerations in m/s², times in seconds. Accelerations
// are given as multiples of this g, the track model's gravity.
inline constexpr double kGravity = 9.816654555382028;
inline constexpr double kKilometresPerHourToMetresPerSecond = 0.2777777777777778;

inline constexpr double kmh(double kilometresPerHour) {
    return kilometresPerHour * kKilometresPerHourToMetresPerSecond;
}

// The base of the five segment kinds; its part is 33 bytes, followed by the length of the
// kind's own fields and the fields themselves.
class VXtracksegment {
public:
    enum Kind : int32_t { kPlain = 0, kStation = 1, kLift = 2, kTransport = 3, kBrake = 4 };
    static constexpr size_t kBaseLength = trackchunks::kSegmentRecordSize; // base part and the extension length word

    explicit VXtracksegment(Kind kind) : kind(kind) {}
    virtual ~VXtracksegment() = default;

    virtual size_t extensionLength() const = 0;
    virtual std::unique_ptr<VXtracksegment> clone() const = 0;

    size_t length() const { return kBaseLength + extensionLength(); }
    void write(VXoutputStream& out) const;

    Kind kind;
    bool customColours = false;
    VXcolour colours[3] = {{255, 255, 255}, {255, 255, 255}, {255, 255, 255}};
    bool tunnel = false;

protected:
    virtual void writeExtension(VXoutputStream& out) const = 0;
};

template <class Derived>
class VXsegmentKind : public VXtracksegment {
public:
    using VXtracksegment::VXtracksegment;
    std::unique_ptr<VXtracksegment> clone() const override {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

class VXplaintrack : public VXsegmentKind<VXplaintrack> {
public:
    VXplaintrack() : VXsegmentKind(kPlain) {}
    size_t extensionLength() const override { return 0; }

    // 0, or the piece type (vertical loops 40 and 41, watersplash 117) that calls for an extra
    // vertex; kept in memory only.
    int specialType = 0;

protected:
    void writeExtension(VXoutputStream&) const override {}
};

class VXstationtrack : public VXsegmentKind<VXstationtrack> {
public:
    VXstationtrack() : VXsegmentKind(kStation) {}
    size_t extensionLength() const override { return trackchunks::kStationBlockLength; }

    double waitAverage = 3;
    double waitMinimum = 1;
    double waitMaximum = 5;
    double waitDeviation = 1;
    int32_t word1 = 0;
    double mainBrakeDeceleration = 1 * kGravity;
    int32_t word2 = 0;
    bool stationFlag1 = false;
    double secondSpeed = kmh(8);
    int32_t word3 = 0;
    double secondDeceleration = 2 * kGravity;
    double thirdSpeed = kmh(1);
    int32_t word4 = 0;
    bool stationFlag2 = true;
    double deviceSpeed = kmh(12);
    double deviceAcceleration = 0.6 * kGravity;
    double deviceDeceleration = 0.2 * kGravity;
    // The launch, written at the start of the reserved block; all zero (no launch) unless set.
    int32_t deviceKind = 0;
    double launchAcceleration = 0;
    bool launch = false;

protected:
    void writeExtension(VXoutputStream& out) const override;
};

class VXlifttrack : public VXsegmentKind<VXlifttrack> {
public:
    VXlifttrack() : VXsegmentKind(kLift) {}
    size_t extensionLength() const override { return trackchunks::kLiftBlockLength; }

    int32_t word1 = 0;
    double speed = kmh(12);
    double acceleration = 0.6 * kGravity;
    double deceleration = 0.1 * kGravity;
    int32_t word2 = 0;
    bool liftFlag1 = true;
    bool liftFlag2 = true;
    bool liftFlag3 = false;
    bool liftFlag4 = false;
    int32_t word3 = 0;
    int32_t word4 = 0;
    int32_t word5 = 0;

protected:
    void writeExtension(VXoutputStream& out) const override;
};

class VXtransporttrack : public VXsegmentKind<VXtransporttrack> {
public:
    VXtransporttrack() : VXsegmentKind(kTransport) {}
    size_t extensionLength() const override { return trackchunks::kTransportBlockLength; }

    double speed = kmh(12);
    double acceleration = 0.6 * kGravity;
    double deceleration = 0.3 * kGravity;
    int32_t device = 0;
    int32_t word2 = 0;
    int32_t word3 = 0;
    int32_t word4 = 0;

protected:
    void writeExtension(VXoutputStream& out) const override;
};

class VXbraketrack : public VXsegmentKind<VXbraketrack> {
public:
    VXbraketrack() : VXsegmentKind(kBrake) {}
    size_t extensionLength() const override { return trackchunks::kBrakeBlockLength; }

    double speedLimit = kmh(12);
    double deceleration = 1.5 * kGravity;
    double hysteresis = kmh(4);
    int32_t word1 = 0;
    double triggerPosition = 0.2;
    bool brakeFlag1 = true;
    bool brakeFlag2 = false;
    double secondSpeed = kmh(5);
    double secondAcceleration = 0.6 * kGravity;
    double secondDeceleration = 0.1 * kGravity;
    bool brakeFlag3 = true;
    bool brakeFlag4 = true;
    bool brakeFlag5 = false;
    bool brakeFlag6 = false;
    int32_t word2 = 0;
    int32_t word3 = 0;
    int32_t word4 = 0;

protected:
    void writeExtension(VXoutputStream& out) const override;
};

} // namespace rct2vx
