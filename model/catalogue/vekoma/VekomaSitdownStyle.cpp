/*
 * Defines the corkscrew style and, derived from it, the flying style, which replaces the rails,
 * models, measures and train building but keeps the default car count, heartline height, camera
 * shake and file version. Both build a train by adding gears from front to back and linking each
 * car to two of them. The model lookups depend on that order: the first car has its own model in
 * both styles, and the last gear has its own in the corkscrew.
 */
#include "model/catalogue/vekoma/VekomaSitdownStyle.h"

#include <memory>

#include "model/catalogue/TrainParts.h"
#include "model/catalogue/vekoma/VekomaCar.h"
#include "model/catalogue/vekoma/VekomaFlyingCar.h"
#include "model/services/GlobalServices.h"
#include "model/train/SteelTrain.h"

int VekomaSitdownStyle::getStyleId() const { return 1; }

const TrackType* VekomaSitdownStyle::getTrackType() const { return &trackType; }

int VekomaSitdownStyle::getDefaultCarCount() const { return 7; }

const char* VekomaSitdownStyle::getDisplayName() const { return "Corkscrew Coaster"; }

const char* VekomaSitdownStyle::getPreviewImage() const { return "update15/editor/corkscrew.jpg"; }

float VekomaSitdownStyle::getHeartlineHeight() const { return 0.8f; }

float VekomaSitdownStyle::getCameraShakeStrength() const { return 1.5f; }

const char* VekomaSitdownStyle::getCarTexturePattern() const { return "corkscrewcartexture.png"; }

uint32_t VekomaSitdownStyle::getMinFileVersion() const { return 0x01050000u; }

const char* VekomaSitdownStyle::getCarModel(int carIndex, int) const {
    return carIndex == 0 ? "update15/corkscrewlead.vxpm" : "update15/corkscrewcar.vxpm";
}

// For 7 cars there are 8 gears, so index 7 is the one with the rear wheels.
const char* VekomaSitdownStyle::getBogieModel(int gearIndex, int gearCount) const {
    return gearIndex == gearCount - 1 ? "update15/corkscrewwheels2.vxpm" : "update15/corkscrewwheels.vxpm";
}

const char* VekomaSitdownStyle::getWheelTexture(int index) const {
    static const char* const kWheels[] = {"update15/corkscrewwheela.jpg", "update15/corkscrewwheelb.jpg",
                                          "update15/corkscrewwheelc.jpg", "update15/corkscrewwheeld.jpg"};
    return wheelTextureOf(kWheels, index);
}

void VekomaSitdownStyle::getCarGeometry(CarGeometry& geometry) const {
    setStationGeometry(geometry, 1.6f, 0.2f, -0.9f, 2.8f);
}

void VekomaSitdownStyle::getCarSpacing(TunnelParameters& tunnel) const { setModelTunnel(tunnel, 1.7f, 0.0f, 0.55f); }

void VekomaSitdownStyle::getBrakePlatform(PlatformParameters& platform) const { setWalkway(platform, 0.63f, -0.6f); }

void VekomaSitdownStyle::getLiftPlatform(PlatformParameters& platform) const { setWalkway(platform, 0.8f, -0.3f); }

Train* VekomaSitdownStyle::createTrain(int, int carCount, bool improvedFriction) const {
    auto train = std::make_unique<SteelTrain>();
    // The helper gets gears and cars by index from the two callbacks. The gear callback adds each
    // gear to the train itself. The car callback names the base class as its return type, and its
    // special case for k = 0 matches the one in getCarModel.
    hangCarsBetweenGears(
        *train, carCount,
        [&](int k) {
            VekomaGear* gear = makeWheelGear<VekomaGear>(improvedFriction, k == 0, carCount + 1);
            train->addGear(gear, 2.38f, 0.6f);
            return gear;
        },
        [](int k) -> DoubleSuspendedCar* { return k == 0 ? new VekomaFrontCar() : new VekomaCar(); });
    return train.release();
}

int VekomaFlyingStyle::getStyleId() const { return 18; }

// Replaces the inherited rails, so the base class's own track type is not what this style reports.
const TrackType* VekomaFlyingStyle::getTrackType() const { return &flyerTrackType; }

const char* VekomaFlyingStyle::getDisplayName() const { return "Vekoma Flying Dutchman"; }

// The motorbike's comment.
std::string VekomaFlyingStyle::getComment() const { return getLocalizedText("tarvelon.styles.motorbike.comment"); }

const char* VekomaFlyingStyle::getPreviewImage() const { return "update16/vek_flyer/vekflyedit.jpg"; }

const char* VekomaFlyingStyle::getLockText() const { return "edit.gui.lockseats.text"; }

const char* VekomaFlyingStyle::getUnlockText() const { return "edit.gui.unlockseats.text"; }

const char* VekomaFlyingStyle::getCarTexturePattern() const { return "vekflyertexture.png"; }

// Index 0 is the nose car, which createTrain adds first; seat cars start at index 1.
const char* VekomaFlyingStyle::getCarModel(int carIndex, int) const {
    return carIndex == 0 ? "update16/vek_flyer/vekflyerfrontcar.vxpm" : "update16/vek_flyer/vekflyercar.vxpm";
}

const char* VekomaFlyingStyle::getBogieModel(int, int) const { return "update16/vek_flyer/vekflyerbogie.vxpm"; }

const char* VekomaFlyingStyle::getWheelTexture(int index) const {
    static const char* const kWheels[] = {"update16/vek_flyer/vekflyerwheela.jpg", "update16/vek_flyer/vekflyerwheelb.jpg",
                                          "update16/vek_flyer/vekflyerwheelc.jpg", "update16/vek_flyer/vekflyerwheeld.jpg"};
    return wheelTextureOf(kWheels, index);
}

void VekomaFlyingStyle::getCarGeometry(CarGeometry& geometry) const {
    setStationGeometry(geometry, 3.0f, 0.4f, -0.9f, 2.8f);
}

void VekomaFlyingStyle::getCarSpacing(TunnelParameters& tunnel) const { setModelTunnel(tunnel, 2.1f, 0.0f, 0.7f); }

void VekomaFlyingStyle::getBrakePlatform(PlatformParameters& platform) const {
    setWalkway(platform, 0.78f, -0.6f);
    // Set after setWalkway so that the shared helper cannot replace the wider value; the lift
    // platform does the same.
    platform.width = 1.2f;
}

void VekomaFlyingStyle::getLiftPlatform(PlatformParameters& platform) const {
    setWalkway(platform, 0.9f, -0.3f);
    platform.width = 1.2f;
}

// With the default of 7, this makes 8 cars, the nose and 7 seat cars, on 8 gears: two for the nose
// and one more for each seat car after the first.
Train* VekomaFlyingStyle::createTrain(int, int carCount, bool improvedFriction) const {
    auto train = std::make_unique<SteelTrain>();
    // The offset of 4666 lies beyond 4000, the last animation time of the seat tilt, which keeps
    // the two animations apart.
    train->harnessAnimationOffset = kHarnessAnimationOffset;
    train->harnessAnimationLimit = kHarnessAnimationLimit;
    auto addGear = [&](bool leading, float spacing) {
        VekomaFlyingGear* gear = makeWheelGear<VekomaFlyingGear>(improvedFriction, leading, carCount + 1, 0.03f, 1.6f, 1.6f);
        // The factors multiply the coefficients the gear was created with, so this must run just
        // once for a gear or they would build up. All three are read before setFriction is
        // entered. Gears with improved friction keep their own values.
        if (!improvedFriction) {
            // Heavier running than the plain gear, in single precision.
            gear->setFriction(gear->frictionC0 * 1.9f, gear->frictionC1 * 1.6f, gear->frictionC2 * 1.5f);
        }
        train->addGear(gear, spacing, 0.6f);
        return gear;
    };
    auto* nose = new VekomaFlyingFrontCar();
    // Two separate statements fix the order: the leading gear has to enter the train's list before
    // the one behind it.
    nose->frontGear = addGear(true, 2.18f);
    nose->rearGear = addGear(false, 2.18f);
    train->addCar(nose);
    Gear* front = nose->frontGear;
    Gear* rear = nose->rearGear;
    for (int i = 0; i < carCount; ++i) {
        // The first seat car skips this and shares both gears with the nose. Each later car takes
        // the previous rear gear as its front and adds one new gear, 2.5 apart instead of 2.18.
        if (i >= 1) {
            front = rear;
            rear = addGear(false, 2.5f);
        }
        auto* car = new VekomaFlyingCar();
        car->frontGear = front;
        car->rearGear = rear;
        train->addCar(car);
    }
    return train.release();
}
