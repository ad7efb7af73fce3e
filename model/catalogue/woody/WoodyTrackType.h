#pragma once
#include "model/catalogue/TrackType.h"

// The wooden track (track type 7): four rail reference points, the running rails and the guide
// rails below them, and four more points that only outline the cross-section. Brakes are the
// wooden track's own.
class WoodyTrackType : public TrackType {
public:
    WoodyTrackType();

    int getTypeId() const override;
    int getRailCount(const TrackTypeSegment& segment) const override;
    // Points 1, 2 and 3 by their index; any other index point 0.
    const vx3d::Vector3* getRailPoint(int index, const TrackTypeSegment& segment) const override;
    // The U of the cross-section.
    void drawRailPoints(const TrackTypeSegment& segment, DebugLines& lines) const override;
    float getTieSpacing() const override;
    vx3d::Vector3 getHeartlineOffset(const TrackTypeSegment& segment) const override;
    const char* getFinModel(vx3d::Matrix4& placement) const override;
    // Sets the placement to identity moved 0.01 to the right.
    const char* getBrakeModel(vx3d::Matrix4& placement) const override;
    const char* getTyreModel(vx3d::Matrix4& placement) const override;
    float getBrakeSpacing() const override;
    float getLIMSpacing() const override;
    float getWheelSpacing(const TrackTypeSegment& segment) const override;
    bool hasBrakeGap() const override;
    float getBrakeLength() const override;
    bool hasWheelGap() const override;
    float getWheelLength() const override;
    bool hasLIMGap() const override;
    float getLIMLength() const override;
    void getRailConnectorOffsets(LiftChainParameters& parameters) const override;
    BrakeDevice* createBrakeDevice() const override;

private:
    vx3d::Vector3 railPoints[8];
};
