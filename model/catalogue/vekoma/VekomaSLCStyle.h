#pragma once
#include "model/catalogue/SteelCoasterStyle.h"
#include "model/catalogue/vekoma/VekomaTrackType.h"

// The Vekoma "Inverted Coaster (2-Seat)" (style 2): each hanging car is a seat car and a coupler
// part on the same two gears; an end piece hangs from the last gear.
class VekomaSLCStyle : public SteelCoasterStyle {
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
    // Over the car list: coupler parts at odd indexes, seat cars (lead, middle, rear) at even ones.
    const char* getCarModel(int carIndex, int carCount) const override;
    const char* getBogieModel(int gearIndex, int gearCount) const override;
    const char* getWheelTexture(int index) const override;
    void getCarGeometry(CarGeometry& geometry) const override;
    void getCarSpacing(TunnelParameters& tunnel) const override;
    void getBrakePlatform(PlatformParameters& platform) const override;
    void getLiftPlatform(PlatformParameters& platform) const override;

protected:
    Train* createTrain(int trainIndex, int carCount, bool improvedFriction) const override;

private:
    VekomaMK1200InvertedTrackType trackType;
};

// The "Inverted Face-to-Face Coaster" (style 14): the two-seat inverted style's rails and
// station with its own cars, each between its own gear and the next car's.
class VekomaFace2FaceStyle : public VekomaSLCStyle {
public:
    int getStyleId() const override;
    int getDefaultCarCount() const override;
    const char* getDisplayName() const override;
    const char* getPreviewImage() const override;
    float getCameraShakeStrength() const override;
    const char* getCarTexturePattern() const override;
    const char* getCarModel(int carIndex, int carCount) const override;
    // The last gear carries the trailer.
    const char* getBogieModel(int gearIndex, int gearCount) const override;
    const char* getWheelTexture(int index) const override;

protected:
    Train* createTrain(int trainIndex, int carCount, bool improvedFriction) const override;
};

// The "Vekoma Motorbike Coaster" (style 38): n motorbikes between n + 1 gears and a trailer on
// the last gear. Its trains stop a little earlier in the station than other styles'.
class VekomaMotorbikeStyle : public SteelCoasterStyle {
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
    // Over the car list: motorbikes, then the trailer.
    const char* getCarModel(int carIndex, int carCount) const override;
    const char* getBogieModel(int gearIndex, int gearCount) const override;
    const char* getWheelTexture(int index) const override;
    void getCarGeometry(CarGeometry& geometry) const override;

protected:
    Train* createTrain(int trainIndex, int carCount, bool improvedFriction) const override;

private:
    VekomaMK900TrackType trackType;
};
