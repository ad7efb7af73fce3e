#pragma once
#include <vector>

#include "model/catalogue/TrackType.h"
#include "model/catalogue/geometry/TieRenderObject.h"

// What the two Gerstlauer rails share: two tubes, and a third one below them in the three-tube
// variant, whose connectors keep the ties away. The simulator's catalogue has no three-tube
// variant: there every segment is two-tube track and the lower tube's point is not used.
class GerstlauerTrackType : public TrackType {
public:
    int getRailCount(const TrackTypeSegment& segment) const override;
    // 0 the right tube, 1 the left tube, 2 the third tube; any other index 0.
    const vx3d::Vector3* getRailPoint(int index, const TrackTypeSegment& segment) const override;
    void drawRailPoints(const TrackTypeSegment& segment, DebugLines& lines) const override;
    vx3d::Vector3 getHeartlineOffset(const TrackTypeSegment& segment) const override;
    bool hasBrakeGap() const override;
    bool hasWheelGap() const override;
    bool hasConnectorGap(const TrackTypeSegment& segment) const override;
    float getConnectorLength(const TrackTypeSegment& segment) const override;

    bool isThreeTube(const TrackTypeSegment& segment) const;

protected:
    // The post under a two-tube connector and the tie it carries.
    struct ConnectorShape {
        float postTop;     // y of the post's ends in the connector frame, metres
        float postBottom;
        bool capTop;
        const std::vector<TieFace>* tieFaces;
    };

    // In the three-tube variant the connector part from its model file (null when it does not
    // load); otherwise the post, coloured as a support, with the tie as its one child.
    VX3DRenderObject* buildConnector(const TrackTypeSegment& segment, const SegmentExtrasContext& context,
                                     const char* threeTubePart, const ConnectorShape& shape) const;

    GerstlauerTrackType(const vx3d::Vector3& right, const vx3d::Vector3& left, const vx3d::Vector3& lower,
                        int threeTubeVariant, float twoTubeHeartline, float threeTubeHeartline);

    vx3d::Vector3 railPoints[3];
    int threeTubeVariant;
    float twoTubeHeartline;    // y of the connectors, metres
    float threeTubeHeartline;
};

// The Euro-Fighter's rails (track type 9): variants "2 tube", "2 tube with cross-ties" and
// "3 tube" (the simulator names only the first two).
class Gerstlauer1200TrackType : public GerstlauerTrackType {
public:
    Gerstlauer1200TrackType();

    int getTypeId() const override;
    VX3DRenderObject* buildSegmentExtras(const TrackTypeSegment& segment,
                                         const SegmentExtrasContext& context) const override;
    float getTieSpacing() const override;
    const char* getVariantName(int index) const override;
    // Each sets the placement to identity.
    const char* getFinModel(vx3d::Matrix4& placement) const override;
    const char* getBrakeModel(vx3d::Matrix4& placement) const override;
    const char* getTyreModel(vx3d::Matrix4& placement) const override;
    float getBrakeSpacing() const override;
    float getLIMSpacing() const override;
    float getWheelSpacing(const TrackTypeSegment& segment) const override;
    float getWheelSpacingWithBrakes() const override;
    float getLIMSpacingWithBrakes() const override;
    float getBrakeLength() const override;
    float getWheelLength() const override;
    void getRailConnectorOffsets(LiftChainParameters& parameters) const override;
};

// The bobsled's and the spinning coaster's rails (track type 10): variants "2 tube" and
// "3 tube" (the simulator has one unnamed variant).
class Gerstlauer800TrackType : public GerstlauerTrackType {
public:
    Gerstlauer800TrackType();

    int getTypeId() const override;
    VX3DRenderObject* buildSegmentExtras(const TrackTypeSegment& segment,
                                         const SegmentExtrasContext& context) const override;
    float getTieSpacing() const override;
    const char* getVariantName(int index) const override;
    // Each sets the placement to identity.
    const char* getFinModel(vx3d::Matrix4& placement) const override;
    const char* getBrakeModel(vx3d::Matrix4& placement) const override;
    const char* getTyreModel(vx3d::Matrix4& placement) const override;
    float getBrakeSpacing() const override;
    float getLIMSpacing() const override;
    float getWheelSpacing(const TrackTypeSegment& segment) const override;
    float getWheelSpacingWithBrakes() const override;
    float getLIMSpacingWithBrakes() const override;
    float getBrakeLength() const override;
    float getWheelLength() const override;
    bool hasLIMGap() const override;
    float getLIMLength() const override;
    void getRailConnectorOffsets(LiftChainParameters& parameters) const override;
};
