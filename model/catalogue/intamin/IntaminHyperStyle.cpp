/*
 * Supplies the dimensions, model and texture names and trains of the Hyper Coaster and the
 * Inverted Impulse Coaster. Most methods answer constants, or pass them to a shared helper that
 * fills in the caller's structure. Both createTrain methods go through buildIntaminTrain, which
 * differs between the styles only in its gear class, car classes, spacing and gear length. The
 * offsets of the inverted style are mostly negative, as its cars hang below the track.
 */
#include "model/catalogue/intamin/IntaminHyperStyle.h"

#include <memory>

#include "model/catalogue/TrainParts.h"
#include "model/catalogue/intamin/IntaminGear.h"
#include "model/catalogue/intamin/IntaminInvertedCar.h"
#include "model/catalogue/schwarzkopf/SchwarzkopfCar.h"
#include "model/train/SteelTrain.h"

namespace {

// n cars of FrontCar and Car on n + 1 gears of G, each gear spacing from the one before.
template <class G, class FrontCar, class Car>
Train* buildIntaminTrain(int carCount, bool improvedFriction, float spacing, float gearLength) {
    // The unique_ptr owns the train while gears and cars are made, so an exception part way
    // through does not leak it.
    auto train = std::make_unique<SteelTrain>();
    // The first callback makes gear k, the second car k. The cast in the second gives both
    // branches of the conditional one pointer type, which two different car classes would not have
    // by themselves.
    hangCarsBetweenGears(
        *train, carCount,
        [&](int k) {
            // Gear 0 alone is the leading one, and the gear count is one more than the car count:
            // 7 cars ask for 8 gears.
            G* gear = makeWheelGear<G>(improvedFriction, k == 0, carCount + 1);
            // The gear joins the train before it is returned for hanging, so a car is only hung on
            // gears the train already holds.
            train->addGear(gear, spacing, gearLength);
            return gear;
        },
        [](int k) -> DoubleSuspendedCar* { return k == 0 ? static_cast<DoubleSuspendedCar*>(new FrontCar()) : new Car(); });
    // Gives up ownership: from here on the caller holds the only pointer to the train.
    return train.release();
}

} // namespace

int IntaminHyperStyle::getStyleId() const { return 5; }

const TrackType* IntaminHyperStyle::getTrackType() const { return &trackType; }

int IntaminHyperStyle::getDefaultCarCount() const { return 7; }

const char* IntaminHyperStyle::getDisplayName() const { return "Hyper Coaster"; }

const char* IntaminHyperStyle::getPreviewImage() const { return "update15/editor/hyper.jpg"; }

float IntaminHyperStyle::getHeartlineHeight() const { return 0.9f; }

float IntaminHyperStyle::getCameraShakeStrength() const { return 0.7f; }

const char* IntaminHyperStyle::getCarTexturePattern() const { return "inthypcartexture.png"; }

uint32_t IntaminHyperStyle::getMinFileVersion() const { return 0x01050000u; }

// The choice by position is left to frontMiddleRearModel, which takes the names in the order lead,
// middle, rear; swapping them would put the wrong body at an end of the train.
const char* IntaminHyperStyle::getCarModel(int carIndex, int carCount) const {
    return frontMiddleRearModel(carIndex, carCount, "update15/inthyplead.vxpm", "update15/inthypmiddle.vxpm",
                                "update15/inthyprear.vxpm");
}

const char* IntaminHyperStyle::getBogieModel(int, int) const { return "update15/inthypwheel.vxpm"; }

// The index goes on unchecked, so wheelTextureOf alone settles what a value outside 0 to 3 gives.
const char* IntaminHyperStyle::getWheelTexture(int index) const {
    static const char* const kWheels[] = {"update15/inthypwheela.png", "update15/inthypwheelb.png",
                                          "update15/inthypwheelc.png", "update15/inthypwheeld.png"};
    return wheelTextureOf(kWheels, index);
}

void IntaminHyperStyle::getCarGeometry(CarGeometry& geometry) const {
    setStationGeometry(geometry, 1.95f, 0.45f, -0.6f, 2.8f);
}

void IntaminHyperStyle::getCarSpacing(TunnelParameters& tunnel) const { setModelTunnel(tunnel, 1.85f, 0.0f, 0.7f); }

void IntaminHyperStyle::getBrakePlatform(PlatformParameters& platform) const { setWalkway(platform, 0.5f, -0.45f); }

void IntaminHyperStyle::getLiftPlatform(PlatformParameters& platform) const { setWalkway(platform, 0.5f, -0.45f); }

// Ignores the train index, so all trains with the same car count and friction setting are built
// alike. With 7 cars the first and last gears stand 7 x 1.883 = 13.181 apart.
Train* IntaminHyperStyle::createTrain(int, int carCount, bool improvedFriction) const {
    return buildIntaminTrain<IntaminHyperGear, SchwarzkopfFrontCar, SchwarzkopfCar>(carCount, improvedFriction, 1.883f,
                                                                                   0.3f);
}

int IntaminInvertedStyle::getStyleId() const { return 15; }

const TrackType* IntaminInvertedStyle::getTrackType() const { return &trackType; }

int IntaminInvertedStyle::getDefaultCarCount() const { return 7; }

const char* IntaminInvertedStyle::getDisplayName() const { return "Inverted Impulse Coaster"; }

const char* IntaminInvertedStyle::getPreviewImage() const { return "update15/editor/impulse.jpg"; }

// Negative because the riders are below the track, where the Hyper Coaster's 0.9 is above it.
float IntaminInvertedStyle::getHeartlineHeight() const { return -1.16f; }

float IntaminInvertedStyle::getCameraShakeStrength() const { return 0.7f; }

const char* IntaminInvertedStyle::getCarTexturePattern() const { return "invimpulsetexture.png"; }

uint32_t IntaminInvertedStyle::getMinFileVersion() const { return 0x01050000u; }

const char* IntaminInvertedStyle::getCarModel(int carIndex, int carCount) const {
    return frontMiddleRearModel(carIndex, carCount, "update15/impulselead.vxpm", "update15/impulsemiddle.vxpm",
                                "update15/impulserear.vxpm");
}

// Of 7 cars only index 6 gets the second model, since 6 + 1 == 7. In a train of one car, index 0
// is also the last and takes it too.
const char* IntaminInvertedStyle::getBogieModel(int carIndex, int carCount) const {
    return carIndex + 1 == carCount ? "update15/impulsewheels2.vxpm" : "update15/impulsewheels.vxpm";
}

const char* IntaminInvertedStyle::getWheelTexture(int index) const {
    static const char* const kWheels[] = {"update15/impulsewheela.png", "update15/impulsewheelb.png",
                                          "update15/impulsewheelc.png", "update15/impulsewheeld.png"};
    return wheelTextureOf(kWheels, index);
}

void IntaminInvertedStyle::getCarGeometry(CarGeometry& geometry) const {
    setStationGeometry(geometry, 1.7f, -2.3f, -2.5f, 3.7f);
}

void IntaminInvertedStyle::getCarSpacing(TunnelParameters& tunnel) const { setModelTunnel(tunnel, 1.8f, 0.0f, -0.8f); }

// The brake and lift walkways use different figures here, unlike those of the Hyper Coaster, so
// the two methods cannot share one set.
void IntaminInvertedStyle::getBrakePlatform(PlatformParameters& platform) const {
    setWalkway(platform, 0.9f, -0.3f, false, true);
}

void IntaminInvertedStyle::getLiftPlatform(PlatformParameters& platform) const {
    setWalkway(platform, 1.0f, -1.8f, false, true);
}

// The same class serves as front car and as following car; the front differs only in the model
// that getCarModel names. With 7 cars the first and last gears stand 7 x 2.9464 = 20.6248 apart.
Train* IntaminInvertedStyle::createTrain(int, int carCount, bool improvedFriction) const {
    return buildIntaminTrain<IntaminInvertedGear, IntaminInvertedCar, IntaminInvertedCar>(carCount, improvedFriction,
                                                                                        2.9464f, 0.4f);
}
