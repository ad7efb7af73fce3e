#pragma once
#include "model/catalogue/SteelCoasterStyle.h"
#include "model/catalogue/schwarzkopf/SchwarzkopfTrackType.h"

// The modern Schwarzkopf steel looping coaster (style 49), base of the classic one, the
// Premier style and the Gerstlauer bobsled and spinner. Its trains hang n cars between n + 1
// gears, each car between its own front gear and the next car's.
class SchwarzkopfStyle : public SteelCoasterStyle {
public:
    int getStyleId() const override;
    const TrackType* getTrackType() const override;
    int getDefaultCarCount() const override;
    const char* getDisplayName() const override;
    const char* getPreviewImage() const override;
    float getHeartlineHeight() const override;
    const char* getCarTexturePattern() const override;
    uint32_t getMinFileVersion() const override;
    const char* getCarModel(int carIndex, int carCount) const override;
    const char* getBogieModel(int carIndex, int carCount) const override;
    const char* getWheelTexture(int index) const override;
    void getCarGeometry(CarGeometry& geometry) const override;
    // Present, 0.5 from the centre, 0.3 below the rail, no plate or inner railing; the width is
    // the caller's.
    void getBrakePlatform(PlatformParameters& platform) const override;
    void getLiftPlatform(PlatformParameters& platform) const override;

    // Gear spacings along the train, metres: the first car's gears are closer together.
    static constexpr float kFirstGearSpacing = 1.89f;
    static constexpr float kGearSpacing = 2.02f;
    static constexpr float kGearLength = 0.3f;

protected:
    Train* createTrain(int trainIndex, int carCount, bool improvedFriction) const override;

private:
    SchwarzkopfTrackType trackType;
};
