#pragma once
#include "model/catalogue/bandm/BAndMSitdownStyle.h"
#include "model/catalogue/gerstlauer/GerstlauerTrackType.h"

// The Gerstlauer Euro-Fighter (style 36): one car of two halves on two gears, on its own rails
// (the B&M rails of its base are carried along). The car count cannot be changed.
class Gerstlauer95DropStyle : public BAndMSitdownStyle {
public:
    int getStyleId() const override;
    const TrackType* getTrackType() const override;
    int getDefaultCarCount() const override;
    const char* getDisplayName() const override;
    std::string getComment() const override;
    const char* getPreviewImage() const override;
    const char* getCarTexturePattern() const override;
    uint32_t getMinFileVersion() const override;
    // The halves alternate: even index front, odd index back.
    const char* getCarModel(int carIndex, int carCount) const override;
    const char* getBogieModel(int gearIndex, int gearCount) const override;
    const char* getWheelTexture(int index) const override;
    void getCarGeometry(CarGeometry& geometry) const override;
    void getBrakePlatform(PlatformParameters& platform) const override;
    bool canChangeCarCount() const override;

protected:
    Train* createTrain(int trainIndex, int carCount, bool improvedFriction) const override;

private:
    Gerstlauer1200TrackType gerstlauerTrackType;
};

// The Euro-Fighter 2 (style 47): the Euro-Fighter with its own models.
class Gerstlauer95Drop2Style : public Gerstlauer95DropStyle {
public:
    int getStyleId() const override;
    const char* getDisplayName() const override;
    const char* getPreviewImage() const override;
    const char* getCarTexturePattern() const override;
    const char* getCarModel(int carIndex, int carCount) const override;
};
