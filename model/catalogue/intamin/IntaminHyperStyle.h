/*
 * Declares two coaster styles that describe a ride's look and dimensions and build its trains.
 * Each style holds its own track type and hands out a pointer to it, so rails and cars are paired
 * by the choice of style. The public methods only answer or fill in values and are const, while
 * train building stays protected for the base class to reach through its virtual method.
 */
#pragma once
#include "model/catalogue/SteelCoasterStyle.h"
#include "model/catalogue/intamin/IntaminTrackType.h"

// The Intamin "Hyper Coaster" (style 5): n Schwarzkopf-built cars between n + 1 gears.
class IntaminHyperStyle : public SteelCoasterStyle {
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
    // Both arguments are ignored: the cars of this style share one bogie model.
    const char* getBogieModel(int carIndex, int carCount) const override;
    const char* getWheelTexture(int index) const override;
    void getCarGeometry(CarGeometry& geometry) const override;
    void getCarSpacing(TunnelParameters& tunnel) const override;
    void getBrakePlatform(PlatformParameters& platform) const override;
    void getLiftPlatform(PlatformParameters& platform) const override;

protected:
    // Answers a newly allocated train that the style does not keep, so the caller has to take it
    // over.
    Train* createTrain(int trainIndex, int carCount, bool improvedFriction) const override;

private:
    // Held by value, and getTrackType answers its address, so that pointer is valid only while the
    // style lives.
    IntaminTrackType trackType;
};

// The Intamin "Inverted Impulse Coaster" (style 15): hanging two-row cars between consecutive
// gears.
class IntaminInvertedStyle : public SteelCoasterStyle {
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
    // The last car's bogie carries the rear wheels.
    const char* getBogieModel(int carIndex, int carCount) const override;
    const char* getWheelTexture(int index) const override;
    void getCarGeometry(CarGeometry& geometry) const override;
    void getCarSpacing(TunnelParameters& tunnel) const override;
    void getBrakePlatform(PlatformParameters& platform) const override;
    void getLiftPlatform(PlatformParameters& platform) const override;

protected:
    Train* createTrain(int trainIndex, int carCount, bool improvedFriction) const override;

private:
    // The mirrored track type: its additional tubes lie above the two running tubes, which leaves
    // the space below them to the hanging cars.
    IntaminInvertedTrackType trackType;
};
