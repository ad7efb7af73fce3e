#pragma once
#include "model/catalogue/schwarzkopf/SchwarzkopfTrackType.h"

// The rails of the classic Schwarzkopf looping coaster: the modern rails (same id, points and
// variants) with its own device models and spacings; any transport device forces two tubes.
class SchwarzkopfClassicTrackType : public SchwarzkopfTrackType {
public:
    const char* getFinModel(vx3d::Matrix4& placement) const override;
    const char* getBrakeModel(vx3d::Matrix4& placement) const override;
    const char* getTyreModel(vx3d::Matrix4& placement) const override;
    bool hasLiftMotorSound() const override;
    float getLIMSpacing() const override;
    float getLIMSpacingWithBrakes() const override;
    uint32_t adjustVariantFlags(const TrackTypeSegment& segment, uint32_t flags) const override;
    float getWheelLength() const override;
    bool hasLIMGap() const override;
    float getLIMLength() const override;
};
