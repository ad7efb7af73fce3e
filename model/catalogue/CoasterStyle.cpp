/*
 * Supplies the answers a style gives when it does not override an operation, and the one public
 * route to a train. buildTrain settles the car count first and then hands over to the style's own
 * createTrain, so overriding canChangeCarCount also changes what gets built.
 */
#include "model/catalogue/CoasterStyle.h"

#include "model/train/TrainLimits.h"

Train* CoasterStyle::buildTrain(int trainIndex, int carCount, bool improvedFriction) const {
    return createTrain(trainIndex, clampCarCount(carCount), improvedFriction);
}

int CoasterStyle::clampCarCount(int requested) const {
    if (!canChangeCarCount()) {
        return 1;
    }
    return clampCarsPerTrain(requested);
}

std::string CoasterStyle::getComment() const { return std::string(); }

float CoasterStyle::getHeartlineHeight() const { return 0.0f; }

bool CoasterStyle::isWooden() const { return false; }

const char* CoasterStyle::getLockText() const { return nullptr; }

const char* CoasterStyle::getUnlockText() const { return nullptr; }

float CoasterStyle::getCameraShakeStrength() const { return 1.0f; }

void CoasterStyle::applyDefaultSettings(Properties&) const {}

// Empty rather than null by default, unlike the lock texts and the wheel texture, which callers
// must test for null.
const char* CoasterStyle::getWoodTexture() const { return ""; }

const char* CoasterStyle::getCarTexturePattern() const { return ""; }

uint32_t CoasterStyle::getMinFileVersion() const { return 0x01000000u; }

const char* CoasterStyle::getWheelTexture(int) const { return nullptr; }

void CoasterStyle::getCarGeometry(CarGeometry& geometry) const {
    // The platform extras, trough shift and zone fractions are not written here and keep the
    // caller's values.
    setStationGeometry(geometry, 1.7f, 0.45f, -0.6f, 2.8f);
}

void CoasterStyle::getCarSpacing(TunnelParameters& tunnel) const {
    tunnel.kind = 0;
    tunnel.modelSize = 1.43f;
    tunnel.lateralOffset = 0.0f;
    tunnel.verticalOffset = 0.9f;
}

void CoasterStyle::getBrakePlatform(PlatformParameters& platform) const {
    platform.present = 1;
    platform.lateral = 0.5f;
    platform.height = -0.3f;
    platform.width = 0.7f;
    platform.floorPlate = 0;
    platform.innerRailing = 0;
}

// The qualified call bypasses virtual dispatch: a style that overrides only getBrakePlatform still
// gets these base values for its lift platform and must override both to change both.
void CoasterStyle::getLiftPlatform(PlatformParameters& platform) const { CoasterStyle::getBrakePlatform(platform); }

bool CoasterStyle::canChangeCarCount() const { return true; }
