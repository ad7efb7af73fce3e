#pragma once
#include "model/catalogue/TrackType.h"

// The mine train's rails (track type 19, editor only): two running rails over a spine; its
// brake and tyre models are the corkscrew's, placed higher.
class VekomaMineTrainTrackType : public TrackType {
public:
    VekomaMineTrainTrackType();

    int getTypeId() const override;
    int getRailCount(const TrackTypeSegment& segment) const override;
    const vx3d::Vector3* getRailPoint(int index, const TrackTypeSegment& segment) const override;
    // The MK1200's U through the spine's height.
    void drawRailPoints(const TrackTypeSegment& segment, DebugLines& lines) const override;
    float getTieSpacing() const override;
    vx3d::Vector3 getHeartlineOffset(const TrackTypeSegment& segment) const override;
    // Each sets the placement to identity moved up or down.
    const char* getFinModel(vx3d::Matrix4& placement) const override;
    const char* getBrakeModel(vx3d::Matrix4& placement) const override;
    const char* getTyreModel(vx3d::Matrix4& placement) const override;
    float getBrakeSpacing() const override;
    float getLIMSpacing() const override;
    float getWheelSpacing(const TrackTypeSegment& segment) const override;
    float getWheelSpacingWithBrakes() const override;
    float getLIMSpacingWithBrakes() const override;
    void getRailConnectorOffsets(LiftChainParameters& parameters) const override;

private:
    vx3d::Vector3 railPoints[3];
};
