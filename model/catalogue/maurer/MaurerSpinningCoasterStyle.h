#pragma once
#include "model/catalogue/SteelCoasterStyle.h"
#include "model/catalogue/maurer/MaurerTrackType.h"

// The Maurer spinning coaster (style 20): each car a carrier with a turning seat unit on two
// gears, cars joined by couplers.
class MaurerSpinningCoasterStyle : public SteelCoasterStyle {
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
    // Every third gear (couplers included) is a coupler.
    const char* getBogieModel(int gearIndex, int gearCount) const override;
    const char* getWheelTexture(int index) const override;
    void getCarGeometry(CarGeometry& geometry) const override;

protected:
    Train* createTrain(int trainIndex, int carCount, bool improvedFriction) const override;

private:
    MaurerSpinningCoasterTrack trackType;
};

// The Maurer X-Car (style 50, editor only): single cars on two gears each, joined by couplers.
class MaurerXCarCoasterStyle : public SteelCoasterStyle {
public:
    int getStyleId() const override;
    const TrackType* getTrackType() const override;
    int getDefaultCarCount() const override;
    const char* getDisplayName() const override;
    // The spinning coaster's comment.
    std::string getComment() const override;
    const char* getPreviewImage() const override;
    float getHeartlineHeight() const override;
    const char* getCarTexturePattern() const override;
    uint32_t getMinFileVersion() const override;
    // A lone car has a model of its own.
    const char* getCarModel(int carIndex, int carCount) const override;
    const char* getBogieModel(int gearIndex, int gearCount) const override;
    const char* getWheelTexture(int index) const override;
    void getCarGeometry(CarGeometry& geometry) const override;
    void getCarSpacing(TunnelParameters& tunnel) const override;
    // Wider walkways than the base's.
    void getBrakePlatform(PlatformParameters& platform) const override;
    void getLiftPlatform(PlatformParameters& platform) const override;

protected:
    Train* createTrain(int trainIndex, int carCount, bool improvedFriction) const override;

private:
    MaurerXCarCoasterTrack trackType;
};
