#pragma once
#include "model/catalogue/SteelCoasterStyle.h"
#include "model/catalogue/vekoma/VekomaTrackType.h"

// The Vekoma "Corkscrew Coaster" (style 1): n cars between n + 1 gears.
class VekomaSitdownStyle : public SteelCoasterStyle {
public:
    int getStyleId() const override;
    const TrackType* getTrackType() const override;
    int getDefaultCarCount() const override;
    const char* getDisplayName() const override;
    const char* getPreviewImage() const override;
    float getHeartlineHeight() const override;
    float getCameraShakeStrength() const override;
    const char* getCarTexturePattern() const override;
    uint32_t getMinFileVersion() const override;
    const char* getCarModel(int carIndex, int carCount) const override;
    // The last gear carries the rear wheels.
    const char* getBogieModel(int gearIndex, int gearCount) const override;
    const char* getWheelTexture(int index) const override;
    void getCarGeometry(CarGeometry& geometry) const override;
    void getCarSpacing(TunnelParameters& tunnel) const override;
    void getBrakePlatform(PlatformParameters& platform) const override;
    void getLiftPlatform(PlatformParameters& platform) const override;

protected:
    Train* createTrain(int trainIndex, int carCount, bool improvedFriction) const override;

private:
    VekomaMK1200TrackType trackType;
};

// The Vekoma flyer, "Vekoma Flying Dutchman" (style 18): a nose car ahead of seat cars whose
// seats tilt between seated and flying on the segments' seat-lock commands. It rides the
// flyer's MK1200 rails (the corkscrew's are carried along).
class VekomaFlyingStyle : public VekomaSitdownStyle {
public:
    int getStyleId() const override;
    const TrackType* getTrackType() const override;
    const char* getDisplayName() const override;
    std::string getComment() const override;
    const char* getPreviewImage() const override;
    const char* getLockText() const override;
    const char* getUnlockText() const override;
    const char* getCarTexturePattern() const override;
    const char* getCarModel(int carIndex, int carCount) const override;
    const char* getBogieModel(int gearIndex, int gearCount) const override;
    const char* getWheelTexture(int index) const override;
    void getCarGeometry(CarGeometry& geometry) const override;
    void getCarSpacing(TunnelParameters& tunnel) const override;
    void getBrakePlatform(PlatformParameters& platform) const override;
    void getLiftPlatform(PlatformParameters& platform) const override;

    // The restraint animation of the car models plays after the seat tilt (animation times
    // 0..4000): offset and longest stretch, milliseconds.
    static constexpr int32_t kHarnessAnimationOffset = 4666;
    static constexpr int32_t kHarnessAnimationLimit = 2666;

protected:
    Train* createTrain(int trainIndex, int carCount, bool improvedFriction) const override;

private:
    VekomaFlyerMK1200TrackType flyerTrackType;
};
