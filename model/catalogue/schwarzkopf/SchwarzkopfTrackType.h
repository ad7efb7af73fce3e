#pragma once
#include "model/catalogue/TrackType.h"

// The rails of the modern Schwarzkopf looping coaster (track type 0). Three variants: 0 "3 Tube
// Track", 1 "2 Tube Track", 2 "Looping Box Spine". Every question that depends on the variant
// first corrects it for the segment's section: brake sections and tyre-driven transport
// sections are always two-tube track, whatever variant the user chose.
class SchwarzkopfTrackType : public TrackType {
public:
    static constexpr int kThreeTubes = 0;
    static constexpr int kTwoTubes = 1;
    static constexpr int kBoxSpine = 2;

    SchwarzkopfTrackType();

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
    // The linear motor without fin gap, raised 0.05.
    VX3DScene* createLIMScene() const override;
    // The I-beam tie at each connector of two-tube track (after the section's correction), in
    // the cross-tie colour; null on three tubes and the box spine.
    VX3DRenderObject* buildSegmentExtras(const TrackTypeSegment& segment,
                                         const SegmentExtrasContext& context) const override;
    bool hasLiftMotorSound() const override;
    float getBrakeSpacing() const override;
    float getLIMSpacing() const override;
    float getWheelSpacing(const TrackTypeSegment& segment) const override;
    float getWheelSpacingWithBrakes() const override;
    float getLIMSpacingWithBrakes() const override;
    // Two-tube where the section brakes or drives with tyres (a silent LIM drive keeps the
    // chosen variant).
    uint32_t adjustVariantFlags(const TrackTypeSegment& segment, uint32_t flags) const override;
    bool hasBrakeGap() const override;
    bool hasWheelGap() const override;
    float getWheelLength() const override;
    bool hasConnectorGap(const TrackTypeSegment& segment) const override;
    float getConnectorLength(const TrackTypeSegment& segment) const override;

protected:
    // 0 right running tube, 1 lower middle tube, 2 left running tube, 3 and 4 the right and
    // left lower edges of the box spine.
    vx3d::Vector3 railPoints[5];
};
