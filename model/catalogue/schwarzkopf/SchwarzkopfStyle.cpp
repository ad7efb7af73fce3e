/*
 * Answers the catalogue's questions about the modern looping coaster with fixed values and asset
 * paths, and builds its trains. createTrain does the real work: it gives hangCarsBetweenGears one
 * callback that creates and adds gears and one that creates cars.
 */
#include "model/catalogue/schwarzkopf/SchwarzkopfStyle.h"

#include <memory>

#include "model/catalogue/TrainParts.h"
#include "model/catalogue/schwarzkopf/SchwarzkopfCar.h"
#include "model/catalogue/schwarzkopf/SchwarzkopfGear.h"
#include "model/train/SteelTrain.h"

int SchwarzkopfStyle::getStyleId() const { return 49; }

const TrackType* SchwarzkopfStyle::getTrackType() const { return &trackType; }

int SchwarzkopfStyle::getDefaultCarCount() const { return 6; }

const char* SchwarzkopfStyle::getDisplayName() const { return "Steel Looping Coaster (Modern)"; }

const char* SchwarzkopfStyle::getPreviewImage() const { return "update16/schwarzkopf/editor/ol_loop.jpg"; }

float SchwarzkopfStyle::getHeartlineHeight() const { return 1.1f; }

const char* SchwarzkopfStyle::getCarTexturePattern() const { return "loopingcartexture_%02d.png"; }

uint32_t SchwarzkopfStyle::getMinFileVersion() const { return 0x01060000u; }

const char* SchwarzkopfStyle::getCarModel(int carIndex, int carCount) const {
    return frontMiddleRearModel(carIndex, carCount, "update16/schwarzkopf/frontcar.vxpm",
                                "update16/schwarzkopf/middlecar.vxpm", "update16/schwarzkopf/rearcar.vxpm");
}

const char* SchwarzkopfStyle::getBogieModel(int, int) const { return "update16/schwarzkopf/schwarzkopfbogey_thriller.vxpm"; }

const char* SchwarzkopfStyle::getWheelTexture(int index) const {
    static const char* const kWheels[] = {"update16/schwarzkopf/ol_wheela.jpg", "update16/schwarzkopf/ol_wheelb.jpg",
                                          "update16/schwarzkopf/ol_wheelc.jpg", "update16/schwarzkopf/ol_wheeld.jpg"};
    return wheelTextureOf(kWheels, index);
}

void SchwarzkopfStyle::getCarGeometry(CarGeometry& geometry) const {
    setStationGeometry(geometry, 1.6f, 0.55f, -0.3f, 2.8f);
}

void SchwarzkopfStyle::getBrakePlatform(PlatformParameters& platform) const { setWalkway(platform, 0.5f, -0.3f); }

void SchwarzkopfStyle::getLiftPlatform(PlatformParameters& platform) const {
    // The qualified call bypasses virtual dispatch, so a subclass that overrides getBrakePlatform
    // keeps these lift values unless it overrides this method too.
    SchwarzkopfStyle::getBrakePlatform(platform);
}

Train* SchwarzkopfStyle::createTrain(int, int carCount, bool improvedFriction) const {
    // The unique_ptr owns the train while it is being filled, so an exception on the way frees it;
    // release() then hands ownership to the caller.
    auto train = std::make_unique<SteelTrain>();
    hangCarsBetweenGears(
        *train, carCount,
        [&](int k) {
            // Gear 0 is the leading one. The count is one more than the cars: 6 cars ride on 7
            // gears.
            auto* gear = improvedFriction ? new SchwarzkopfGear(k == 0, carCount + 1) : new SchwarzkopfGear();
            // Gears 0 and 1 carry the first car and get 1.89; from gear 2 on the spacing is 2.02.
            train->addGear(gear, k <= 1 ? kFirstGearSpacing : kGearSpacing, kGearLength);
            return gear;
        },
        [](int k) -> DoubleSuspendedCar* { return k == 0 ? new SchwarzkopfFrontCar() : new SchwarzkopfCar(); });
    return train.release();
}
