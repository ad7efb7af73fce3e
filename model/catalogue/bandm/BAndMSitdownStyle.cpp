/*
 * Describes the sit-down style and builds the trains of its whole family. createTrain picks the
 * car classes and counts, then buildTrainOf makes the gears and cars and lets standCarsAtGears
 * join them. The stand-up and hyper styles override only descriptive values and models, so they
 * inherit the cone train, the track and the platforms unchanged.
 */
#include "model/catalogue/bandm/BAndMSitdownStyle.h"

#include <memory>

#include "model/catalogue/TrainParts.h"
#include "model/catalogue/bandm/BAndMCar.h"
#include "model/catalogue/bandm/BAndMGear.h"
#include "model/train/SteelTrain.h"

int BAndMSitdownStyle::getStyleId() const { return 3; }

const TrackType* BAndMSitdownStyle::getTrackType() const { return &trackType; }

int BAndMSitdownStyle::getDefaultCarCount() const { return 8; }

const char* BAndMSitdownStyle::getDisplayName() const { return "Twisted Steel Coaster"; }

const char* BAndMSitdownStyle::getPreviewImage() const { return "update16/bandm/editor/16sitdown.jpg"; }

float BAndMSitdownStyle::getHeartlineHeight() const { return 1.1f; }

float BAndMSitdownStyle::getCameraShakeStrength() const { return 0.8f; }

const char* BAndMSitdownStyle::getCarTexturePattern() const { return "twistedsitdowncartexture_%02d.png"; }

uint32_t BAndMSitdownStyle::getMinFileVersion() const { return 0x01060000u; }

const char* BAndMSitdownStyle::getCarModel(int carIndex, int carCount) const {
    return frontMiddleRearModel(carIndex, carCount, "update16/bandm/sitdownfront.vxpm", "update16/bandm/sitdownmiddle.vxpm",
                                "update16/bandm/sitdownback.vxpm");
}

const char* BAndMSitdownStyle::getBogieModel(int, int) const { return "update16/bandm/sitdownbogey.vxpm"; }

// An index outside 0 to 3 gives null, so callers must check the result. The table must keep
// exactly four entries, because wheelTextureOf takes a reference to an array of four.
const char* BAndMSitdownStyle::getWheelTexture(int index) const {
    static const char* const kWheels[] = {"update16/bandm/bandmwheela.jpg", "update16/bandm/bandmwheelb.jpg",
                                          "update16/bandm/bandmwheelc.jpg", "update16/bandm/bandmwheeld.jpg"};
    return wheelTextureOf(kWheels, index);
}

void BAndMSitdownStyle::getCarGeometry(CarGeometry& geometry) const {
    setStationGeometry(geometry, 2.4f, 0.45f, -0.9f, 2.8f);
}

void BAndMSitdownStyle::getCarSpacing(TunnelParameters& tunnel) const { setModelTunnel(tunnel, 1.9f, 0.0f, 0.9f); }

void BAndMSitdownStyle::getBrakePlatform(PlatformParameters& platform) const { setWalkway(platform, 0.8f, -0.5f); }

void BAndMSitdownStyle::getLiftPlatform(PlatformParameters& platform) const { setWalkway(platform, 0.9f, -0.2f); }

// Builds a train around two car factories and hands it to the caller, who owns it. CarMaker is a
// plain function pointer, so the lambdas passed in cannot capture anything, and each must state
// DoubleSuspendedCar* as its return type, since a pointer to a function returning the derived
// class would not convert.
Train* BAndMSitdownStyle::buildTrainOf(CarMaker makeFirst, CarMaker makeFurther, int furtherCars, int gearCount,
                                       bool improvedFriction) {
    // Held by a unique_ptr during assembly, so an exception on the way still deletes the train.
    auto train = std::make_unique<SteelTrain>();
    // With furtherCars 2 the train receives gear 0, gear 1, car 0, car 1, gear 2, car 2. Car 1
    // adds no gear, as it shares the first two with car 0.
    standCarsAtGears(
        *train, furtherCars,
        [&](int k) {
            // Only gear 0 is the leading gear. Without improved friction the gear is
            // default-constructed and both k and gearCount go unused.
            BAndMGear* gear = makeWheelGear<BAndMGear>(improvedFriction, k == 0, gearCount);
            // The gear must join the train before it is returned, because standCarsAtGears fetches
            // the front gear of each later car back from the train by index.
            train->addGear(gear, kGearSpacing, kGearLength);
            return gear;
        },
        [&](int k) { return k == 0 ? makeFirst() : makeFurther(); });
    return train.release();
}

Train* BAndMSitdownStyle::createTrain(int, int carCount, bool improvedFriction) const {
    // The cone comes on top of carCount, so the train holds one car more than asked for: 8 gives a
    // cone and eight seat cars on gears 0 to 8, hence a gearCount of 9.
    return buildTrainOf([]() -> DoubleSuspendedCar* { return new BAndMConeCar(); },
                        []() -> DoubleSuspendedCar* { return new BAndMCar(); }, carCount, carCount + 1, improvedFriction);
}

int BAndMStandupStyle::getStyleId() const { return 7; }

const char* BAndMStandupStyle::getDisplayName() const { return "Stand-Up Twisted Steel Coaster"; }

const char* BAndMStandupStyle::getPreviewImage() const { return "update16/bandm/editor/16standup.jpg"; }

float BAndMStandupStyle::getHeartlineHeight() const { return 1.6f; }

const char* BAndMStandupStyle::getCarTexturePattern() const { return "twistedstandupcartexture_%02d.png"; }

const char* BAndMStandupStyle::getCarModel(int carIndex, int carCount) const {
    return frontMiddleRearModel(carIndex, carCount, "update16/bandm/bmstandupfront.vxpm",
                                "update16/bandm/bmstandupmiddle.vxpm", "update16/bandm/bmstanduprear.vxpm");
}

const char* BAndMStandupStyle::getBogieModel(int, int) const { return "update16/bandm/bandm_bogiestandup.vxpm"; }

int BAndMHyperStyle::getStyleId() const { return 8; }

// Passed to the inherited createTrain, nine makes ten cars with the cone, on ten gears.
int BAndMHyperStyle::getDefaultCarCount() const { return 9; }

const char* BAndMHyperStyle::getDisplayName() const { return "Hyper Coaster (4-Seat)"; }

const char* BAndMHyperStyle::getPreviewImage() const { return "update16/bandm/editor/16bmhyper.jpg"; }

const char* BAndMHyperStyle::getCarTexturePattern() const { return "hyper4seatcartexture_%02d.png"; }

const char* BAndMHyperStyle::getCarModel(int carIndex, int carCount) const {
    return frontMiddleRearModel(carIndex, carCount, "update16/bandm/bmhyperfrontcar.vxpm",
                                "update16/bandm/bmhypermiddlecar.vxpm", "update16/bandm/bmhyperrearcar.vxpm");
}

const char* BAndMHyperStyle::getBogieModel(int, int) const { return "update16/bandm/bandm_bogiehyper.vxpm"; }
