#include "model/catalogue/schwarzkopf/SchwarzkopfStyle.h"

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
    if (carIndex == 0) {
        return "update16/schwarzkopf/frontcar.vxpm";
    }
    return carIndex == carCount - 1 ? "update16/schwarzkopf/rearcar.vxpm" : "update16/schwarzkopf/middlecar.vxpm";
}

const char* SchwarzkopfStyle::getBogieModel(int, int) const { return "update16/schwarzkopf/schwarzkopfbogey_thriller.vxpm"; }

const char* SchwarzkopfStyle::getWheelTexture(int index) const {
    static const char* const kWheels[] = {"update16/schwarzkopf/ol_wheela.jpg", "update16/schwarzkopf/ol_wheelb.jpg",
                                          "update16/schwarzkopf/ol_wheelc.jpg", "update16/schwarzkopf/ol_wheeld.jpg"};
    return (index >= 0 && index < 4) ? kWheels[index] : nullptr;
}

void SchwarzkopfStyle::getCarGeometry(CarGeometry& geometry) const {
    setStationGeometry(geometry, 1.6f, 0.55f, -0.3f, 2.8f);
}

void SchwarzkopfStyle::getBrakePlatform(PlatformParameters& platform) const {
    platform.present = 1;
    platform.lateral = 0.5f;
    platform.height = -0.3f;
    platform.floorPlate = 0;
    platform.innerRailing = 0;
}

void SchwarzkopfStyle::getLiftPlatform(PlatformParameters& platform) const {
    SchwarzkopfStyle::getBrakePlatform(platform);
}

Train* SchwarzkopfStyle::createTrain(int, int carCount, bool improvedFriction) const {
    const int gearCount = carCount + 1;
    auto makeGear = [&](bool leading) -> SchwarzkopfGear* {
        return improvedFriction ? new SchwarzkopfGear(leading, gearCount) : new SchwarzkopfGear();
    };
    auto* train = new SteelTrain();
    SchwarzkopfGear* frontGear = makeGear(true);
    train->addGear(frontGear, kFirstGearSpacing, kGearLength);
    DoubleSuspendedCar* car = new SchwarzkopfFrontCar();
    car->frontGear = frontGear;
    train->addCar(car);
    for (int k = 1; k <= carCount; ++k) {
        SchwarzkopfGear* gear = makeGear(false);
        train->addGear(gear, k == 1 ? kFirstGearSpacing : kGearSpacing, kGearLength);
        car->rearGear = gear;
        if (k < carCount) {
            car = new SchwarzkopfCar();
            car->frontGear = gear;
            train->addCar(car);
        }
    }
    return train;
}
