#pragma once
#include "model/catalogue/TrackType.h"

// The Vekoma MK1200 rails (track type 1): two running tubes over a single spine (variant 0
// "Single Spine") or two spines side by side (variant 1 "Double Spine"). Any other variant
// counts as the single spine.
class VekomaMK1200TrackType : public TrackType {
public:
    VekomaMK1200TrackType();

    int getTypeId() const override;
    int getRailCount(const TrackTypeSegment& segment) const override;
    const vx3d::Vector3* getRailPoint(int index, const TrackTypeSegment& segment) const override;
    // A U through the height of the single spine, on double-spine segments too.
    void drawRailPoints(const TrackTypeSegment& segment, DebugLines& lines) const override;
    float getTieSpacing() const override;
    const char* getVariantName(int index) const override;
    vx3d::Vector3 getHeartlineOffset(const TrackTypeSegment& segment) const override;
    // Sets the placement to identity moved 0.43 down.
    const char* getFinModel(vx3d::Matrix4& placement) const override;
    const char* getBrakeModel(vx3d::Matrix4& placement) const override;
    const char* getTyreModel(vx3d::Matrix4& placement) const override;
    float getBrakeSpacing() const override;
    float getLIMSpacing() const override;
    float getWheelSpacing(const TrackTypeSegment& segment) const override;
    float getWheelSpacingWithBrakes() const override;
    float getLIMSpacingWithBrakes() const override;
    void getRailConnectorOffsets(LiftChainParameters& parameters) const override;
    // The joint plate where the spine changes between single (variant 0) and double (variant 1),
    // 0.78 below the joint (above it on the hanging type), its fork towards the double spine;
    // null when disabled, for equal variants or any other variant on either side.
    VX3DRenderObject* buildVariantTransition(bool enabled, uint32_t colour, uint32_t flags, uint32_t nextFlags,
                                             const vx3d::Matrix4& endFrame) const override;

    static bool isDoubleSpine(const TrackTypeSegment& segment);

protected:
    // 0 +x tube, 1 the single spine, 2 -x tube, 3 and 4 the right and left spines of the double
    // spine.
    vx3d::Vector3 railPoints[5];
};

// The hanging MK1200 (track type 2): the spines above the tubes, device models and meshes
// turned upside down.
class VekomaMK1200InvertedTrackType : public VekomaMK1200TrackType {
public:
    VekomaMK1200InvertedTrackType();

    int getTypeId() const override;
    float getTieSpacing() const override;
    vx3d::Vector3 getHeartlineOffset(const TrackTypeSegment& segment) const override;
    bool isInverted() const override;
    // The devices hang under the spine: turned half a turn about z and raised (linear motor
    // 0.5, brake 0.45, wheels 0.33).
    VX3DScene* createLIMScene() const override;
    VX3DScene* createBrakeScene() const override;
    VX3DScene* createWheelScene() const override;
    // Identity moved 0.43 up, then turned half a turn about z.
    const char* getFinModel(vx3d::Matrix4& placement) const override;
    // The caller's placement turned half a turn about z.
    const char* getBrakeModel(vx3d::Matrix4& placement) const override;
    const char* getTyreModel(vx3d::Matrix4& placement) const override;
    void getRailConnectorOffsets(LiftChainParameters& parameters) const override;
};

// The flyer's MK1200 (also track type 1): the MK1200 with its own device models, tyre spacing
// on braking sections and lift chain.
class VekomaFlyerMK1200TrackType : public VekomaMK1200TrackType {
public:
    const char* getFinModel(vx3d::Matrix4& placement) const override;
    const char* getBrakeModel(vx3d::Matrix4& placement) const override;
    const char* getTyreModel(vx3d::Matrix4& placement) const override;
    float getWheelSpacingWithBrakes() const override;
    void getRailConnectorOffsets(LiftChainParameters& parameters) const override;
};

// The motorbike's MK900 rails (track type 11): two tubes over one spine, no variants.
class VekomaMK900TrackType : public TrackType {
public:
    VekomaMK900TrackType();

    int getTypeId() const override;
    int getRailCount(const TrackTypeSegment& segment) const override;
    const vx3d::Vector3* getRailPoint(int index, const TrackTypeSegment& segment) const override;
    void drawRailPoints(const TrackTypeSegment& segment, DebugLines& lines) const override;
    float getTieSpacing() const override;
    vx3d::Vector3 getHeartlineOffset(const TrackTypeSegment& segment) const override;
    // Identity moved 0.04 down.
    const char* getFinModel(vx3d::Matrix4& placement) const override;
    // The caller's placement moved 0.39 up.
    const char* getBrakeModel(vx3d::Matrix4& placement) const override;
    const char* getTyreModel(vx3d::Matrix4& placement) const override;
    // The brake element as built; a pair of trim wheels beside the spine.
    VX3DScene* createBrakeScene() const override;
    VX3DScene* createWheelScene() const override;
    float getBrakeSpacing() const override;
    float getLIMSpacing() const override;
    float getWheelSpacing(const TrackTypeSegment& segment) const override;
    float getWheelSpacingWithBrakes() const override;
    float getLIMSpacingWithBrakes() const override;
    void getRailConnectorOffsets(LiftChainParameters& parameters) const override;

private:
    vx3d::Vector3 railPoints[3];
};
