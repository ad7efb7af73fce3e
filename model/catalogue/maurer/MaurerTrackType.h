#pragma once
#include "model/catalogue/TrackType.h"

// The Maurer spinning coaster's rails (track type 15): two tubes only, so the object holds no
// third rail point; a tie part at every rail connector keeps the cross-ties away from it.
class MaurerSpinningCoasterTrack : public TrackType {
public:
    MaurerSpinningCoasterTrack();

    int getTypeId() const override;
    // The tie with its support from a model file on first-variant segments, else nothing.
    VX3DRenderObject* buildSegmentExtras(const TrackTypeSegment& segment,
                                         const SegmentExtrasContext& context) const override;
    int getRailCount(const TrackTypeSegment& segment) const override;
    // 0 the left tube; any other index the right tube.
    const vx3d::Vector3* getRailPoint(int index, const TrackTypeSegment& segment) const override;
    void drawRailPoints(const TrackTypeSegment& segment, DebugLines& lines) const override;
    float getTieSpacing() const override;
    vx3d::Vector3 getHeartlineOffset(const TrackTypeSegment& segment) const override;
    // Sets the placement to identity.
    const char* getFinModel(vx3d::Matrix4& placement) const override;
    const char* getBrakeModel(vx3d::Matrix4& placement) const override;
    const char* getTyreModel(vx3d::Matrix4& placement) const override;
    float getBrakeSpacing() const override;
    float getLIMSpacing() const override;
    float getWheelSpacing(const TrackTypeSegment& segment) const override;
    float getWheelSpacingWithBrakes() const override;
    float getLIMSpacingWithBrakes() const override;
    bool hasBrakeGap() const override;
    bool hasWheelGap() const override;
    float getWheelLength() const override;
    bool hasLIMGap() const override;
    float getLIMLength() const override;
    bool hasConnectorGap(const TrackTypeSegment& segment) const override;
    float getConnectorLength(const TrackTypeSegment& segment) const override;
    void getRailConnectorOffsets(LiftChainParameters& parameters) const override;

private:
    vx3d::Vector3 railPoints[2];
};

// The X-Car's rails (track type 16): two tubes over a spine. Where the section brakes or drives
// with tyres the connectors sit lower, below the device frames.
class MaurerXCarCoasterTrack : public TrackType {
public:
    MaurerXCarCoasterTrack();

    int getTypeId() const override;
    int getRailCount(const TrackTypeSegment& segment) const override;
    // 0 the left tube, 2 the spine; any other index the right tube.
    const vx3d::Vector3* getRailPoint(int index, const TrackTypeSegment& segment) const override;
    void drawRailPoints(const TrackTypeSegment& segment, DebugLines& lines) const override;
    float getTieSpacing() const override;
    vx3d::Vector3 getHeartlineOffset(const TrackTypeSegment& segment) const override;
    const char* getFinModel(vx3d::Matrix4& placement) const override;
    const char* getBrakeModel(vx3d::Matrix4& placement) const override;
    const char* getTyreModel(vx3d::Matrix4& placement) const override;
    float getBrakeSpacing() const override;
    float getLIMSpacing() const override;
    float getWheelSpacing(const TrackTypeSegment& segment) const override;
    float getWheelSpacingWithBrakes() const override;
    float getLIMSpacingWithBrakes() const override;
    bool hasBrakeGap() const override;
    float getBrakeLength() const override;
    bool hasWheelGap() const override;
    float getWheelLength() const override;
    void getRailConnectorOffsets(LiftChainParameters& parameters) const override;

private:
    vx3d::Vector3 railPoints[3];
};
