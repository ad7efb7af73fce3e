#pragma once
#include "model/catalogue/SteelCoasterStyle.h"
#include "model/catalogue/bandm/BAndMTrackType.h"

class DoubleSuspendedCar;

// The B&M sit-down "Twisted Steel Coaster" (style 3), base of the B&M floorless, stand-up,
// hyper and inverted styles and of the Gerstlauer Euro-Fighters. Its trains put a nose cone
// ahead of the seat cars; every car stands at its own gear, and the cone and the first seat
// car share gears 0 and 1.
class BAndMSitdownStyle : public SteelCoasterStyle {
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
    const char* getBogieModel(int carIndex, int carCount) const override;
    const char* getWheelTexture(int index) const override;
    void getCarGeometry(CarGeometry& geometry) const override;
    void getCarSpacing(TunnelParameters& tunnel) const override;
    void getBrakePlatform(PlatformParameters& platform) const override;
    void getLiftPlatform(PlatformParameters& platform) const override;

    static constexpr float kGearSpacing = 1.5424f;
    static constexpr float kGearLength = 0.8f;

protected:
    Train* createTrain(int trainIndex, int carCount, bool improvedFriction) const override;

    using CarMaker = DoubleSuspendedCar* (*)();
    // Car 0 (makeFirst) on gears 0 and 1, then furtherCars cars (makeFurther) k = 1.. on gears
    // k - 1 and k; gearCount is the improved friction's share.
    static Train* buildTrainOf(CarMaker makeFirst, CarMaker makeFurther, int furtherCars, int gearCount,
                               bool improvedFriction);

private:
    BAndMTrackType trackType;
};

// The stand-up B&M (style 7): the sit-down's train with its own models.
class BAndMStandupStyle : public BAndMSitdownStyle {
public:
    int getStyleId() const override;
    const char* getDisplayName() const override;
    const char* getPreviewImage() const override;
    float getHeartlineHeight() const override;
    const char* getCarTexturePattern() const override;
    const char* getCarModel(int carIndex, int carCount) const override;
    const char* getBogieModel(int carIndex, int carCount) const override;
};

// The four-seat B&M hyper coaster (style 8): the sit-down's train with its own models and
// nine cars by default.
class BAndMHyperStyle : public BAndMSitdownStyle {
public:
    int getStyleId() const override;
    int getDefaultCarCount() const override;
    const char* getDisplayName() const override;
    const char* getPreviewImage() const override;
    const char* getCarTexturePattern() const override;
    const char* getCarModel(int carIndex, int carCount) const override;
    const char* getBogieModel(int carIndex, int carCount) const override;
};
