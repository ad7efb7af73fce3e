#pragma once
#include "model/catalogue/schwarzkopf/SchwarzkopfClassicTrackType.h"
#include "model/catalogue/schwarzkopf/SchwarzkopfStyle.h"

// The classic Schwarzkopf steel looping coaster, style 0: the catalogue's default style, which
// every new track and every unknown style id gets. It keeps the modern style's track type and
// trains and adds its own classic track type, models and station.
class SchwarzkopfClassicStyle : public SchwarzkopfStyle {
public:
    int getStyleId() const override;
    const TrackType* getTrackType() const override;
    const char* getDisplayName() const override;
    const char* getPreviewImage() const override;
    const char* getCarTexturePattern() const override;
    const char* getCarModel(int carIndex, int carCount) const override;
    const char* getBogieModel(int carIndex, int carCount) const override;
    const char* getWheelTexture(int index) const override;
    void getCarGeometry(CarGeometry& geometry) const override;

private:
    SchwarzkopfClassicTrackType classicTrackType;
};
