/*
 * Describes four wooden coaster styles and builds their trains. Each createTrain picks gear and
 * car classes and spacings and hands them to one of two templates, one for trailered trains and
 * one for cars with wheel trucks and couplers. The model getters work from car and gear indexes
 * alone, so they depend on the order in which those templates add cars and gears; a change to one
 * side needs the same change on the other.
 */
#include "model/catalogue/woody/WoodyGCIStyle.h"

#include <memory>

#include "model/catalogue/TrainParts.h"
#include "model/catalogue/woody/WoodyCar.h"
#include "model/train/WoodenTrain.h"

namespace {

// A lead piece and further cars standing one at each gear of class G.
template <class G, class MakeCar>
Train* buildTrailered(int carCount, bool improvedFriction, float firstSpacing, float spacing, MakeCar makeCar) {
    // Held by unique_ptr so that an exception while gears and cars are being added frees the
    // train; release at the end passes it to the caller as a raw pointer.
    auto train = std::make_unique<WoodenTrain>();
    standCarsAtGears(
        *train, carCount,
        [&](int k) {
            G* gear = makeWheelGear<G>(improvedFriction, k == 0, carCount + 1, 0.017f);
            // Gears 0 and 1 both take firstSpacing and later ones spacing: a GCI train gets 1.05,
            // 1.05, 1.3, 1.3 and so on. The gear is added here and also returned, so that the
            // helper can stand cars on it.
            train->addGear(gear, k <= 1 ? firstSpacing : spacing, 0.2f);
            return gear;
        },
        makeCar);
    return train.release();
}

// Each passenger car and its wheel truck on two gears of class G, cars joined by couplers.
template <class G, class PassengerCar>
Train* buildClassic(int carCount, bool improvedFriction, float carSpacing) {
    auto train = std::make_unique<WoodenTrain>();
    // For n passenger cars this adds 2n wheel gears, n - 1 couplers and 2n cars: 5 give 10 wheel
    // gears and 4 couplers, 14 gears in all. getBogieModel relies on the order front, rear,
    // coupler, and getCarModel on the passenger car coming before its truck.
    for (int k = 0; k < carCount; ++k) {
        G* front = makeWheelGear<G>(improvedFriction, k == 0, 2 * carCount, 0.017f);
        train->addGear(front, 0.4f, 0.3f);
        G* rear = makeWheelGear<G>(improvedFriction, false, 2 * carCount, 0.017f);
        train->addGear(rear, carSpacing, 0.3f);
        // The casts give both pointers one type, which the braced list needs to be looped over.
        // Passenger car and truck receive the same two gear pointers, so they follow the same pair
        // of gears.
        for (DoubleSuspendedCar* car : {static_cast<DoubleSuspendedCar*>(new PassengerCar()),
                                        static_cast<DoubleSuspendedCar*>(new WoodyPTCGearCar())}) {
            car->frontGear = front;
            car->rearGear = rear;
            train->addCar(car);
        }
        if (k + 1 < carCount) {
            train->addGear(makeCoupler(0.0f), 0.45f, 0.3f);
        }
    }
    return train.release();
}

} // namespace

int WoodyGCIStyle::getStyleId() const { return 9; }

// Points at a member, so it is valid only while the style lives. The derived styles inherit both,
// each object holding its own track type.
const TrackType* WoodyGCIStyle::getTrackType() const { return &trackType; }

int WoodyGCIStyle::getDefaultCarCount() const { return 10; }

const char* WoodyGCIStyle::getDisplayName() const { return "Wooden Coaster (Trailered 2-Seat)"; }

const char* WoodyGCIStyle::getPreviewImage() const { return "update15/editor/wood1bench.jpg"; }

float WoodyGCIStyle::getHeartlineHeight() const { return 1.0f; }

float WoodyGCIStyle::getCameraShakeStrength() const { return 2.0f; }

const char* WoodyGCIStyle::getWoodTexture() const { return "woodygci.tga"; }

const char* WoodyGCIStyle::getCarModel(int carIndex, int) const {
    switch (carIndex) {
    case 0:
        return "woody/gcilead.msx";
    case 1:
        return "woody/gcifrontcar.msx";
    default:
        return "woody/gcicar.msx";
    }
}

const char* WoodyGCIStyle::getBogieModel(int, int) const { return nullptr; }

const char* WoodyGCIStyle::getWheelTexture(int index) const {
    static const char* const kWheels[] = {"woody/gciwheel1.tgx", "woody/gciwheel2.tgx", "woody/gciwheel3.tgx",
                                          "woody/gciwheel4.tgx"};
    return wheelTextureOf(kWheels, index);
}

void WoodyGCIStyle::getCarGeometry(CarGeometry& geometry) const {
    setStationGeometry(geometry, 1.6f, 0.4f, -0.3f, 2.8f);
}

void WoodyGCIStyle::getCarSpacing(TunnelParameters& tunnel) const { setWoodenTunnel(tunnel, 3.3f, 0.0f, 0.85f); }

void WoodyGCIStyle::getBrakePlatform(PlatformParameters& platform) const { platform.present = 0; }

void WoodyGCIStyle::getLiftPlatform(PlatformParameters& platform) const { platform.present = 0; }

Train* WoodyGCIStyle::createTrain(int, int carCount, bool improvedFriction) const {
    return buildTrailered<WoodyGCIGear>(carCount, improvedFriction, 1.05f, 1.3f, [](int k) -> DoubleSuspendedCar* {
        // One branch is cast because the conditional operator finds no common type for pointers to
        // two sibling classes.
        return k == 0 ? static_cast<DoubleSuspendedCar*>(new WoodyGCIFirstCar()) : new WoodyGCICar();
    });
}

int WoodyPTC2Style::getStyleId() const { return 10; }

int WoodyPTC2Style::getDefaultCarCount() const { return 5; }

const char* WoodyPTC2Style::getDisplayName() const { return "Wooden Coaster (Classic 4-Seat)"; }

const char* WoodyPTC2Style::getPreviewImage() const { return "update15/editor/wood4seat.jpg"; }

const char* WoodyPTC2Style::getWoodTexture() const { return "woodyptc2.tga"; }

const char* const* WoodyPTC2Style::getPassengerModels() const {
    static const char* const kModels[] = {"woody/ptc2lead.msx", "woody/ptc2middle.msx", "woody/ptc2rear.msx"};
    return kModels;
}

const char* WoodyPTC2Style::getCarModel(int carIndex, int carCount) const {
    // Index and count include the trucks: 5 passenger cars make a count of 10, so index 0 is the
    // lead, 2, 4 and 6 are middles, and 8, not being below 10 - 2, is the rear.
    if (carIndex % 2 != 0) {
        return "woody/ptcgear.msx";
    }
    const char* const* models = getPassengerModels();
    // Tested before the rear, so a lone passenger car, with a count of 2, shows the lead model.
    if (carIndex == 0) {
        return models[0];
    }
    // The last passenger car stands two places from the end, before its wheel truck.
    return carIndex < carCount - 2 ? models[1] : models[2];
}

const char* WoodyPTC2Style::getBogieModel(int gearIndex, int) const {
    // Gears repeat as front, rear, coupler, so indexes 2, 5, 8 and so on are couplers; for the
    // wheel gears the result is null.
    return (gearIndex + 1) % 3 == 0 ? "woody/ptccoupler.msx" : nullptr;
}

const char* WoodyPTC2Style::getWheelTexture(int index) const {
    static const char* const kWheels[] = {"woody/ptcwheel1.tgx", "woody/ptcwheel2.tgx", "woody/ptcwheel3.tgx",
                                          "woody/ptcwheel4.tgx"};
    return wheelTextureOf(kWheels, index);
}

void WoodyPTC2Style::getCarGeometry(CarGeometry& geometry) const {
    setStationGeometry(geometry, 1.4f, 0.3f, -0.3f, 2.8f);
}

Train* WoodyPTC2Style::createTrain(int, int carCount, bool improvedFriction) const {
    return buildClassic<WoodyPTC2Gear, WoodyPTC2Car>(carCount, improvedFriction, 1.242f);
}

int WoodyPTC3Style::getStyleId() const { return 11; }

int WoodyPTC3Style::getDefaultCarCount() const { return 4; }

const char* WoodyPTC3Style::getDisplayName() const { return "Wooden Coaster (Classic 6-Seat)"; }

const char* WoodyPTC3Style::getPreviewImage() const { return "update15/editor/wood6seat.jpg"; }

const char* WoodyPTC3Style::getWoodTexture() const { return "woodyptc3.tga"; }

// Replacing the table is enough: the inherited getCarModel reads it through this virtual call and
// expects three entries in the order lead, middle, rear.
const char* const* WoodyPTC3Style::getPassengerModels() const {
    static const char* const kModels[] = {"woody/ptc3lead.msx", "woody/ptc3middle.msx", "woody/ptc3rear.msx"};
    return kModels;
}

Train* WoodyPTC3Style::createTrain(int, int carCount, bool improvedFriction) const {
    return buildClassic<WoodyPTC3Gear, WoodyPTC3Car>(carCount, improvedFriction, 2.082f);
}

int WoodyMorganStyle::getStyleId() const { return 12; }

int WoodyMorganStyle::getDefaultCarCount() const { return 5; }

const char* WoodyMorganStyle::getDisplayName() const { return "Wooden Coaster (Trailered 4-Seat)"; }

const char* WoodyMorganStyle::getPreviewImage() const { return "update15/editor/wood2bench.jpg"; }

const char* WoodyMorganStyle::getWoodTexture() const { return "woodymgn.tga"; }

const char* WoodyMorganStyle::getCarModel(int carIndex, int carCount) const {
    switch (carIndex) {
    case 0:
        return "woody/mggearf.msx";
    case 1:
        return "woody/mgleadc.msx";
    default:
        // With a count of 6, indexes 2 to 4 are middles and 5 is the rear. Index 1 is taken above,
        // so with a count of 2 the last car keeps the lead model.
        return carIndex + 1 == carCount ? "woody/mgrearc.msx" : "woody/mgmiddlec.msx";
    }
}

const char* WoodyMorganStyle::getWheelTexture(int index) const {
    static const char* const kWheels[] = {"woody/mgwheel1.tgx", "woody/mgwheel2.tgx", "woody/mgwheel3.tgx",
                                          "woody/mgwheel4.tgx"};
    return wheelTextureOf(kWheels, index);
}

// Repeats the values of WoodyPTC2Style because this class derives from WoodyGCIStyle, whose first
// two differ (1.6 and 0.4).
void WoodyMorganStyle::getCarGeometry(CarGeometry& geometry) const {
    setStationGeometry(geometry, 1.4f, 0.3f, -0.3f, 2.8f);
}

Train* WoodyMorganStyle::createTrain(int, int carCount, bool improvedFriction) const {
    return buildTrailered<WoodyMorganGear>(carCount, improvedFriction, 1.79f, 1.9f, [](int k) -> DoubleSuspendedCar* {
        if (k == 0) {
            return new WoodyMorganFrontWheelSet();
        }
        return k == 1 ? static_cast<DoubleSuspendedCar*>(new WoodyMorganFirstCar()) : new WoodyMorganCar();
    });
}
