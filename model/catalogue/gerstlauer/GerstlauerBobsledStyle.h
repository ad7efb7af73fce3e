#pragma once
#include "model/catalogue/gerstlauer/GerstlauerTrackType.h"
#include "model/catalogue/schwarzkopf/SchwarzkopfStyle.h"

// The Gerstlauer bobsled (style 39): single cars on two gears each, joined by couplers, on the
// narrow Gerstlauer rails (the Schwarzkopf rails of its base are carried along).
class GerstlauerBobsledStyle : public SchwarzkopfStyle {
public:
    int getStyleId() const override;
    const TrackType* getTrackType() const override;
    int getDefaultCarCount() const override;
    const char* getDisplayName() const override;
    std::string getComment() const override;
    const char* getPreviewImage() const override;
    float getHeartlineHeight() const override;
    const char* getCarTexturePattern() const override;
    uint32_t getMinFileVersion() const override;
    const char* getCarModel(int carIndex, int carCount) const override;
    // Every third gear (couplers included) is a coupler.
    const char* getBogieModel(int gearIndex, int gearCount) const override;
    // One wheel frame only.
    const char* getWheelTexture(int index) const override;
    void getCarGeometry(CarGeometry& geometry) const override;
    void getBrakePlatform(PlatformParameters& platform) const override;

protected:
    Train* createTrain(int trainIndex, int carCount, bool improvedFriction) const override;

private:
    Gerstlauer800TrackType gerstlauerTrackType;
};

// The Gerstlauer spinning coaster (style 41): each car a carrier with a turning seat unit on
// two gears, cars joined by couplers.
class GerstlauerSpinnerStyle : public SchwarzkopfStyle {
public:
    int getStyleId() const override;
    const TrackType* getTrackType() const override;
    int getDefaultCarCount() const override;
    const char* getDisplayName() const override;
    std::string getComment() const override;
    const char* getPreviewImage() const override;
    float getHeartlineHeight() const override;
    const char* getLockText() const override;
    const char* getUnlockText() const override;
    const char* getCarTexturePattern() const override;
    uint32_t getMinFileVersion() const override;
    // Carrier (even index) and seat unit (odd index) alternate.
    const char* getCarModel(int carIndex, int carCount) const override;
    // Front bogie, back bogie, coupler, in turn.
    const char* getBogieModel(int gearIndex, int gearCount) const override;
    // One wheel frame only.
    const char* getWheelTexture(int index) const override;
    void getCarGeometry(CarGeometry& geometry) const override;
    void getCarSpacing(TunnelParameters& tunnel) const override;
    void getBrakePlatform(PlatformParameters& platform) const override;

protected:
    Train* createTrain(int trainIndex, int carCount, bool improvedFriction) const override;

private:
    Gerstlauer800TrackType gerstlauerTrackType;
};
