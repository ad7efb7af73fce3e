#pragma once
#include "model/catalogue/TrackType.h"

// The B&M rails (track type 3): two running rails and a box spine below them. Segments whose
// section drives or brakes the train carry their connectors lower, below the device frames.
class BAndMTrackType : public TrackType {
public:
    BAndMTrackType();

    int getTypeId() const override;
    int getRailCount(const TrackTypeSegment& segment) const override;
    // 0 the rail on the +x side, 1 the spine, 2 the rail on the -x side; any other index 0.
    const vx3d::Vector3* getRailPoint(int index, const TrackTypeSegment& segment) const override;
    void drawRailPoints(const TrackTypeSegment& segment, DebugLines& lines) const override;
    float getTieSpacing() const override;
    vx3d::Vector3 getHeartlineOffset(const TrackTypeSegment& segment) const override;
    const char* getFinModel(vx3d::Matrix4& placement) const override;
    const char* getBrakeModel(vx3d::Matrix4& placement) const override;
    const char* getTyreModel(vx3d::Matrix4& placement) const override;
    // The linear motor with a 0.13 half gap, 0.05 below the rail frame.
    VX3DScene* createLIMScene() const override;
    float getBrakeSpacing() const override;
    float getLIMSpacing() const override;
    // Closer on a lift than elsewhere.
    float getWheelSpacing(const TrackTypeSegment& segment) const override;
    float getWheelSpacingWithBrakes() const override;
    float getLIMSpacingWithBrakes() const override;
    bool hasBrakeGap() const override;
    float getBrakeLength() const override;
    bool hasWheelGap() const override;
    float getWheelLength() const override;
    bool hasLIMGap() const override;
    float getLIMLength() const override;
    void getRailConnectorOffsets(LiftChainParameters& parameters) const override;

protected:
    vx3d::Vector3 railPoints[3];
};

// The inverted B&M rails (track type 4): the spine above the rails, the train below; device
// models turned upside down.
class BAndMInvTrackType : public BAndMTrackType {
public:
    BAndMInvTrackType();

    int getTypeId() const override;
    vx3d::Vector3 getHeartlineOffset(const TrackTypeSegment& segment) const override;
    bool isInverted() const override;
    // The linear motor with a 0.115 half gap, turned upside down and 0.05 above the rail frame.
    VX3DScene* createLIMScene() const override;
    const char* getFinModel(vx3d::Matrix4& placement) const override;
    const char* getBrakeModel(vx3d::Matrix4& placement) const override;
    const char* getTyreModel(vx3d::Matrix4& placement) const override;
    void getRailConnectorOffsets(LiftChainParameters& parameters) const override;
};
