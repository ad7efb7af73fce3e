/*
 * Supplies the models, textures and dimensions of the LIM launched coaster and assembles its
 * trains. The track type is a member, so the pointer handed out lives as long as the style.
 * createTrain adds gears in the order front, rear, coupler, and getBogieModel depends on exactly
 * that rhythm.
 */
#include "model/catalogue/premier/PremierStyle.h"

#include <memory>

#include "model/catalogue/TrainParts.h"
#include "model/catalogue/premier/PremierCar.h"
#include "model/train/SteelTrain.h"

int PremierStyle::getStyleId() const { return 13; }

const TrackType* PremierStyle::getTrackType() const { return &premierTrackType; }

const char* PremierStyle::getDisplayName() const { return "LIM Launched Coaster"; }

const char* PremierStyle::getPreviewImage() const { return "update15/editor/limlaunched.jpg"; }

const char* PremierStyle::getCarTexturePattern() const { return "limlaunchedtexture.png"; }

uint32_t PremierStyle::getMinFileVersion() const { return 0x01050000u; }

const char* PremierStyle::getCarModel(int carIndex, int carCount) const {
    return frontMiddleRearModel(carIndex, carCount, "update15/limlaunchedlead.vxpm", "update15/limlaunchedmiddle.vxpm",
                                "update15/limlaunchedrear.vxpm");
}

const char* PremierStyle::getBogieModel(int gearIndex, int) const {
    // Gears 2, 5, 8 and so on are couplers, matching the order of createTrain.
    return (gearIndex + 1) % 3 == 0 ? "update15/limlaunchedcoupler.vxpm" : "update15/limlaunchedwheel.vxpm";
}

const char* PremierStyle::getWheelTexture(int index) const {
    static const char* const kWheels[] = {"update15/limlaunchedwheela.png", "update15/limlaunchedwheelb.png",
                                          "update15/limlaunchedwheelc.png", "update15/limlaunchedwheeld.png"};
    return wheelTextureOf(kWheels, index);
}

void PremierStyle::getCarGeometry(CarGeometry& geometry) const {
    setStationGeometry(geometry, 1.8f, 0.7f, -0.6f, 2.8f);
}

void PremierStyle::getCarSpacing(TunnelParameters& tunnel) const { setModelTunnel(tunnel, 1.8f, 0.0f, 0.65f); }

Train* PremierStyle::createTrain(int, int carCount, bool improvedFriction) const {
    auto train = std::make_unique<SteelTrain>();
    auto makeGear = [&](bool leading) {
        PremierGear* gear = makeWheelGear<PremierGear>(improvedFriction, leading, 2 * carCount);
        // The factors scale what the gear already holds, so they must be applied once per gear: a
        // C1 of 1.0 becomes 0.8, and a second pass would make it 0.64. Gears with improved
        // friction keep their own values.
        if (!improvedFriction) {
            // Lighter running than the plain gear, in single precision.
            gear->setFriction(gear->frictionC0 * 0.7f, gear->frictionC1 * 0.8f, gear->frictionC2 * 0.5f);
        }
        return gear;
    };
    for (int i = 0; i < carCount; ++i) {
        PremierGear* front = makeGear(i == 0);
        train->addGear(front, 0.63f, 0.3f);
        PremierGear* rear = makeGear(false);
        train->addGear(rear, 1.3f, 0.3f);
        // The cast gives both branches a common pointer type; without it the conditional would not
        // compile, as neither car class derives from the other.
        DoubleSuspendedCar* car = i == 0 ? static_cast<DoubleSuspendedCar*>(new PremierFrontCar()) : new PremierRearCar();
        car->frontGear = front;
        car->rearGear = rear;
        train->addCar(car);
        // No coupler follows the last car: three cars make six wheel gears and two couplers, while
        // each wheel gear is told a count of 6.
        if (i + 1 < carCount) {
            train->addGear(makeCoupler<PremierCouplerGear>(0.0f), 0.52f, 0.3f);
        }
    }
    return train.release();
}
