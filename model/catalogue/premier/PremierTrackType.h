#pragma once
#include "model/catalogue/TrackType.h"

// The Premier rails (track type 8): two running tubes over a spine. Lifts and drives are
// linear motors: the lift motor is told so and drive elements make no tyre sound.
class PremierTrackType : public TrackType {
public:
    PremierTrackType();

    int getTypeId() const override;
    int getRailCount(const TrackTypeSegment& segment) const override;
    const vx3d::Vector3* getRailPoint(int index, const TrackTypeSegment& segment) const override;
    void drawRailPoints(const TrackTypeSegment& segment, DebugLines& lines) const override;
    float getTieSpacing() const override;
    vx3d::Vector3 getHeartlineOffset(const TrackTypeSegment& segment) const override;
    const char* getFinModel(vx3d::Matrix4& placement) const override;
    const char* getBrakeModel(vx3d::Matrix4& placement) const override;
    const char* getTyreModel(vx3d::Matrix4& placement) const override;
    // The linear motor without fin gap, raised 0.05.
    VX3DScene* createLIMScene() const override;
    // The MK900's pair of trim wheels.
    VX3DScene* createWheelScene() const override;
    bool hasLinearMotorLift() const override;
    bool hasSilentTransport() const override;
    float getBrakeSpacing() const override;
    float getLIMSpacing() const override;
    bool hasBrakeGap() const override;
    float getBrakeLength() const override;

private:
    vx3d::Vector3 railPoints[3];
};
