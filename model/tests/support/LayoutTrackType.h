/*
 * Getters that a test varies read public fields, so a changed field shows at the next call, while
 * the rest return constants whatever segment they are given.
 */
#pragma once
#include "engine/math/Vector3.h"
#include "model/catalogue/TrackType.h"

// A track type without rails whose device spacings and no-ties flags a test sets; the
// spacings start at the base values.
class LayoutTrackType : public TrackType {
public:
    int getTypeId() const override { return 99; }
    int getRailCount(const TrackTypeSegment&) const override { return 0; }
    // Null agrees with the rail count of 0: a loop bounded by that count never gets here.
    const vx3d::Vector3* getRailPoint(int, const TrackTypeSegment&) const override { return nullptr; }
    float getTieSpacing() const override { return 0.5f; }
    vx3d::Vector3 getHeartlineOffset(const TrackTypeSegment&) const override { return {}; }
    bool hasBrakesOnChainLift() const override { return liftBrakes; }
    float getBrakeSpacing() const override { return brakeSpacing; }
    float getLIMSpacing() const override { return limSpacing; }
    float getWheelSpacing(const TrackTypeSegment&) const override { return wheelSpacing; }
    bool hasBrakeGap() const override { return brakeGap; }
    bool hasWheelGap() const override { return wheelGap; }
    bool hasLIMGap() const override { return limGap; }
    bool hasConnectorGap(const TrackTypeSegment&) const override { return connectorGap; }
    float getConnectorLength(const TrackTypeSegment&) const override { return 1.0f; }

    bool liftBrakes = false;
    // Against the fixed tie spacing of 0.5, 3.3 spans 6.6 ties, not a whole number, while the LIM
    // spacing of 2.0 spans exactly 4.
    float brakeSpacing = 3.3f;
    float limSpacing = 2.0f;
    float wheelSpacing = 3.3f;
    bool brakeGap = false;
    bool wheelGap = false;
    bool limGap = false;
    bool connectorGap = false;
};
