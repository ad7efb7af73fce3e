#pragma once
#include "model/catalogue/TrackType.h"

// The Intamin rails (track type 5): variants 0 "3 Tube Track", 1 "4 Tube Track" and 2 "2 Tube
// Track". Every question that depends on the variant first corrects it for the segment's
// section: brake sections are always two-tube track here. Brakes are magnetic.
class IntaminTrackType : public TrackType {
public:
    static constexpr int kThreeTubes = 0;
    static constexpr int kFourTubes = 1;
    static constexpr int kTwoTubes = 2;

    IntaminTrackType();

    int getTypeId() const override;
    int getRailCount(const TrackTypeSegment& segment) const override;
    const vx3d::Vector3* getRailPoint(int index, const TrackTypeSegment& segment) const override;
    void drawRailPoints(const TrackTypeSegment& segment, DebugLines& lines) const override;
    float getTieSpacing() const override;
    const char* getVariantName(int index) const override;
    vx3d::Vector3 getHeartlineOffset(const TrackTypeSegment& segment) const override;
    const char* getFinModel(vx3d::Matrix4& placement) const override;
    const char* getBrakeModel(vx3d::Matrix4& placement) const override;
    const char* getTyreModel(vx3d::Matrix4& placement) const override;
    // The post under each rail connector with its tie as its one child: by variant a wide post
    // and tie (four tubes), a thin support-coloured post under a trapezoid tie (two tubes) or
    // a narrow tie (three tubes). The inverted type turns them over.
    VX3DRenderObject* buildSegmentExtras(const TrackTypeSegment& segment,
                                         const SegmentExtrasContext& context) const override;
    // The linear motor without fin gap, raised 0.05.
    VX3DScene* createLIMScene() const override;
    // Closing fins on both sides of the spine, held by two U-shaped holders under it.
    VX3DScene* createBrakeScene() const override;
    // A pair of trim wheels beside the spine.
    VX3DScene* createWheelScene() const override;
    float getLIMSpacing() const override;
    uint32_t adjustVariantFlags(const TrackTypeSegment& segment, uint32_t flags) const override;
    bool hasBrakeGap() const override;
    bool hasWheelGap() const override;
    float getWheelLength() const override;
    bool hasLIMGap() const override;
    float getLIMLength() const override;
    bool hasConnectorGap(const TrackTypeSegment& segment) const override;
    float getConnectorLength(const TrackTypeSegment& segment) const override;
    BrakeDevice* createBrakeDevice() const override;

    // The connector pieces widened by 1.3123; no Intamin type widens them.
    virtual bool useWideConnectors() const;

protected:
    // The variant forced on brake sections.
    virtual int getBrakeVariant() const;

    // P0 +x tube, P1 the lower middle tube, P2 -x tube, P3 and P4 the lower tubes of the
    // four-tube track.
    vx3d::Vector3 railPoints[5];
};

// The inverted Intamin rails (track type 6): the lower tubes above, brake sections four-tube,
// lifts and drives linear motors.
class IntaminInvertedTrackType : public IntaminTrackType {
public:
    IntaminInvertedTrackType();

    int getTypeId() const override;
    vx3d::Vector3 getHeartlineOffset(const TrackTypeSegment& segment) const override;
    bool isInverted() const override;
    const char* getFinModel(vx3d::Matrix4& placement) const override;
    const char* getBrakeModel(vx3d::Matrix4& placement) const override;
    // The LIM model file: the drive elements are linear motors.
    const char* getTyreModel(vx3d::Matrix4& placement) const override;
    bool hasLinearMotorLift() const override;
    bool hasSilentTransport() const override;
    float getBrakeSpacing() const override;
    float getWheelSpacing(const TrackTypeSegment& segment) const override;
    float getWheelSpacingWithBrakes() const override;
    float getLIMSpacingWithBrakes() const override;
    float getBrakeLength() const override;
    bool hasWheelGap() const override;
    bool hasLIMGap() const override;
    void getRailConnectorOffsets(LiftChainParameters& parameters) const override;

protected:
    int getBrakeVariant() const override;
};
