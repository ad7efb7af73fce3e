#pragma once
#include "model/catalogue/WoodenCoasterStyle.h"
#include "model/catalogue/woody/WoodyTrackType.h"

// The wooden coaster "Wooden Coaster (Trailered 2-Seat)" (style 9), base of the other wooden
// styles, which ride its track type: a lead piece and n cars on n + 1 gears, the lead piece
// and the first car on the same two gears.
class WoodyGCIStyle : public WoodenCoasterStyle {
public:
    int getStyleId() const override;
    const TrackType* getTrackType() const override;
    int getDefaultCarCount() const override;
    const char* getDisplayName() const override;
    const char* getPreviewImage() const override;
    float getHeartlineHeight() const override;
    float getCameraShakeStrength() const override;
    const char* getWoodTexture() const override;
    const char* getCarModel(int carIndex, int carCount) const override;
    // The trailered trains draw no bogies.
    const char* getBogieModel(int gearIndex, int gearCount) const override;
    const char* getWheelTexture(int index) const override;
    void getCarGeometry(CarGeometry& geometry) const override;
    void getCarSpacing(TunnelParameters& tunnel) const override;
    // No walkways beside wooden track.
    void getBrakePlatform(PlatformParameters& platform) const override;
    void getLiftPlatform(PlatformParameters& platform) const override;

protected:
    Train* createTrain(int trainIndex, int carCount, bool improvedFriction) const override;

private:
    WoodyTrackType trackType;
};

// "Wooden Coaster (Classic 4-Seat)" (style 10): each passenger car with its wheel truck on two
// gears of its own, cars joined by couplers.
class WoodyPTC2Style : public WoodyGCIStyle {
public:
    int getStyleId() const override;
    int getDefaultCarCount() const override;
    const char* getDisplayName() const override;
    const char* getPreviewImage() const override;
    const char* getWoodTexture() const override;
    // Passenger cars (lead, middle, rear) at even indexes, wheel trucks at odd ones.
    const char* getCarModel(int carIndex, int carCount) const override;
    // Every third gear is a coupler.
    const char* getBogieModel(int gearIndex, int gearCount) const override;
    const char* getWheelTexture(int index) const override;
    void getCarGeometry(CarGeometry& geometry) const override;

protected:
    Train* createTrain(int trainIndex, int carCount, bool improvedFriction) const override;

    // Lead, middle and rear passenger car models.
    virtual const char* const* getPassengerModels() const;
};

// "Wooden Coaster (Classic 6-Seat)" (style 11): the 4-seat train with longer cars.
class WoodyPTC3Style : public WoodyPTC2Style {
public:
    int getStyleId() const override;
    int getDefaultCarCount() const override;
    const char* getDisplayName() const override;
    const char* getPreviewImage() const override;
    const char* getWoodTexture() const override;

protected:
    Train* createTrain(int trainIndex, int carCount, bool improvedFriction) const override;
    const char* const* getPassengerModels() const override;
};

// "Wooden Coaster (Trailered 4-Seat)" (style 12): a front wheel set and n cars on n + 1 gears.
class WoodyMorganStyle : public WoodyGCIStyle {
public:
    int getStyleId() const override;
    int getDefaultCarCount() const override;
    const char* getDisplayName() const override;
    const char* getPreviewImage() const override;
    const char* getWoodTexture() const override;
    const char* getCarModel(int carIndex, int carCount) const override;
    const char* getWheelTexture(int index) const override;
    void getCarGeometry(CarGeometry& geometry) const override;

protected:
    Train* createTrain(int trainIndex, int carCount, bool improvedFriction) const override;
};
