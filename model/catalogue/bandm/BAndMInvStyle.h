#pragma once
#include "model/catalogue/bandm/BAndMSitdownStyle.h"

// The inverted B&M (style 4): the sit-down style with the inverted rails (embedded behind the
// base's), hanging cars and its own station, tunnels and walkways.
class BAndMInvStyle : public BAndMSitdownStyle {
public:
    int getStyleId() const override;
    const TrackType* getTrackType() const override;
    const char* getDisplayName() const override;
    const char* getPreviewImage() const override;
    float getHeartlineHeight() const override;
    float getCameraShakeStrength() const override;
    const char* getCarTexturePattern() const override;
    const char* getCarModel(int carIndex, int carCount) const override;
    const char* getBogieModel(int carIndex, int carCount) const override;
    void getCarGeometry(CarGeometry& geometry) const override;
    void getCarSpacing(TunnelParameters& tunnel) const override;
    void getBrakePlatform(PlatformParameters& platform) const override;
    void getLiftPlatform(PlatformParameters& platform) const override;

protected:
    Train* createTrain(int trainIndex, int carCount, bool improvedFriction) const override;

private:
    BAndMInvTrackType invertedTrackType;
};
