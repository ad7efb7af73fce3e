#pragma once
#include "model/catalogue/bandm/BAndMSitdownStyle.h"

// The floorless B&M (style 6): no nose cone; its first seat car rides on its front gear.
class BAndMFloorlessStyle : public BAndMSitdownStyle {
public:
    int getStyleId() const override;
    const char* getDisplayName() const override;
    const char* getPreviewImage() const override;
    float getHeartlineHeight() const override;
    const char* getCarTexturePattern() const override;
    const char* getCarModel(int carIndex, int carCount) const override;
    const char* getBogieModel(int carIndex, int carCount) const override;

protected:
    Train* createTrain(int trainIndex, int carCount, bool improvedFriction) const override;
};
