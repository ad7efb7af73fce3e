#pragma once
#include <cstdint>
#include <memory>

#include "model/section/TrackSection.h"

class BrakeSection;
class TransportDevice;

// Drive tyres (or a linear induction motor) that move trains toward a set speed. Not a block
// section. In shuttle operation only the first acceleratingPasses passages are driven;
// afterwards, with brakingPass, fast trains are only braked. m/s and m/s^2.
class TransportSection : public TrackSection {
public:
    explicit TransportSection(TrackDocument* document);
    ~TransportSection() override;

    int getKind() const override;
    std::unique_ptr<TrackSection> clone() const override;
    SectionColor getEditorColor() const override;
    void attachSimulation(TrackSimulation* newSimulation) override;
    void updateTrain(Gear* gear, Train* train, float fraction, TrackSegment* segment) override;
    void update(uint32_t timeMs) override;
    void addTrain(bool backward) override;
    void removeTrain(bool backward) override;
    void resetControl() override;
    void holdDrive(bool hold) override;
    void detachSimulation() override;
    TransportDevice* getTransportDevice() const override;
    bool hasTransportDevice() const override;

    void setDriveParameters(float speed, float acceleration, float deceleration, int32_t kind, bool hidden);
    void getDriveParameters(float& speed, float& acceleration, float& deceleration, int32_t& kind,
                            bool& hidden) const;
    void setTransportFlags(uint8_t passes, bool braking, float minimum);
    void getTransportFlags(uint8_t& passes, bool& braking, float& minimum) const;
    // Every setting the same (tyres split up, say): consecutive tyres that work alike ride as
    // one drive over their whole length.
    bool worksAlike(const TransportSection& other) const;

    std::unique_ptr<TransportDevice> drive;
    float driveSpeed = 2.7778f;
    float driveAcceleration = 5.88999f;
    float driveDeceleration = 1.96333f;
    float minimumSpeed = 5.5556f;
    uint8_t acceleratingPasses = 1;
    uint8_t brakingPass = 1;
    int32_t passesLeft = 0;
    uint8_t shuttle = 0;
    uint8_t backward = 0;
    bool driveHidden = false;
    uint8_t held = 0;

private:
    const BrakeSection* brakeBefore = nullptr;  // the section just before, when a brake
};
