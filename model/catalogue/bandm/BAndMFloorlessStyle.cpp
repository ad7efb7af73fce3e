/*
 * Varies the sit-down style with its own models, names and heartline, and a train without a nose
 * cone. The track, station, tunnels and walkways stay those of the base, and the base's
 * buildTrainOf assembles the cars.
 */
#include "model/catalogue/bandm/BAndMFloorlessStyle.h"

#include "model/catalogue/TrainParts.h"
#include "model/catalogue/bandm/BAndMCar.h"

int BAndMFloorlessStyle::getStyleId() const { return 6; }

const char* BAndMFloorlessStyle::getDisplayName() const { return "Floorless Twisted Steel Coaster"; }

const char* BAndMFloorlessStyle::getPreviewImage() const { return "update16/bandm/editor/16floorless.jpg"; }

float BAndMFloorlessStyle::getHeartlineHeight() const { return 1.3f; }

const char* BAndMFloorlessStyle::getCarTexturePattern() const { return "floorlesscartexture_%02d.png"; }

const char* BAndMFloorlessStyle::getCarModel(int carIndex, int carCount) const {
    return frontMiddleRearModel(carIndex, carCount, "update16/bandm/floorlessfront.vxpm",
                                "update16/bandm/floorlessmiddle.vxpm", "update16/bandm/floorlessrear.vxpm");
}

const char* BAndMFloorlessStyle::getBogieModel(int, int) const { return "update16/bandm/bandm_bogiefloorless.vxpm"; }

Train* BAndMFloorlessStyle::createTrain(int, int carCount, bool improvedFriction) const {
    // The first car is itself a seat car, so only carCount - 1 follow it. Eight cars give one
    // front car and seven further ones on gears 0 to 7, which matches the gearCount of 8.
    return buildTrainOf([]() -> DoubleSuspendedCar* { return new BAndMFrontCar(); },
                        []() -> DoubleSuspendedCar* { return new BAndMCar(); }, carCount - 1, carCount, improvedFriction);
}
