#pragma once
#include "model/catalogue/premier/PremierTrackType.h"
#include "model/catalogue/schwarzkopf/SchwarzkopfStyle.h"

// The Premier "LIM Launched Coaster" (style 13). It keeps the Schwarzkopf walkways (and carries
// the Schwarzkopf rails along) but rides on its own rails; each car on two gears of its own,
// cars joined by couplers.
class PremierStyle : public SchwarzkopfStyle {
public:
    int getStyleId() const override;
    const TrackType* getTrackType() const override;
    const char* getDisplayName() const override;
    const char* getPreviewImage() const override;
    const char* getCarTexturePattern() const override;
    uint32_t getMinFileVersion() const override;
    const char* getCarModel(int carIndex, int carCount) const override;
    // Every third gear (couplers included) is a coupler.
    const char* getBogieModel(int gearIndex, int gearCount) const override;
    const char* getWheelTexture(int index) const override;
    void getCarGeometry(CarGeometry& geometry) const override;
    void getCarSpacing(TunnelParameters& tunnel) const override;

protected:
    Train* createTrain(int trainIndex, int carCount, bool improvedFriction) const override;

private:
    PremierTrackType premierTrackType;
};
