/*
 * Defines three steel coaster styles that answer queries for models, textures and station measures
 * with fixed values and build their own trains. createTrain lays out a row of gears and attaches
 * cars to them; the model lookups then go by index into those lists, so the order of the addGear
 * and addCar calls decides which part gets which model. The face-to-face style inherits the
 * two-seat style's rails, station geometry, tunnel and platforms, while the motorbike shares
 * nothing with them but the base class.
 */
#include "model/catalogue/vekoma/VekomaSLCStyle.h"

#include <memory>

#include "model/catalogue/TrainParts.h"
#include "model/catalogue/vekoma/VekomaCar.h"
#include "model/services/GlobalServices.h"
#include "model/train/SteelTrain.h"

int VekomaSLCStyle::getStyleId() const { return 2; }

// Points at a member, so the result is valid only while this style exists.
const TrackType* VekomaSLCStyle::getTrackType() const { return &trackType; }

int VekomaSLCStyle::getDefaultCarCount() const { return 10; }

const char* VekomaSLCStyle::getDisplayName() const { return "Inverted Coaster (2-Seat)"; }

const char* VekomaSLCStyle::getPreviewImage() const { return "update15/editor/inverted2seat.jpg"; }

// Negative because the cars hang beneath the track; the motorbike style has a positive height.
float VekomaSLCStyle::getHeartlineHeight() const { return -0.9f; }

float VekomaSLCStyle::getCameraShakeStrength() const { return 1.7f; }

const char* VekomaSLCStyle::getCarTexturePattern() const { return "inverted2seat2.png"; }

uint32_t VekomaSLCStyle::getMinFileVersion() const { return 0x01050000u; }

// carCount is the length of the car list here, not the number given to createTrain, which turns 10
// cars into 21 entries. Seat cars and couplers alternate, and the last index, 20, is even, so the
// end piece passes the coupler test and can get the rear model.
const char* VekomaSLCStyle::getCarModel(int carIndex, int carCount) const {
    if (carIndex % 2 != 0) {
        return "update15/inverted2seatcoupler.vxpm";
    }
    return frontMiddleRearModel(carIndex, carCount, "update15/inverted2seatlead.vxpm", "update15/inverted2seatmiddle.vxpm",
                                "update15/inverted2seatrear.vxpm");
}

const char* VekomaSLCStyle::getBogieModel(int, int) const { return "update15/inverted2seatwheels.vxpm"; }

const char* VekomaSLCStyle::getWheelTexture(int index) const {
    static const char* const kWheels[] = {"update15/inverted2seatwheela.png", "update15/inverted2seatwheelb.png",
                                          "update15/inverted2seatwheelc.png", "update15/inverted2seatwheeld.png"};
    return wheelTextureOf(kWheels, index);
}

void VekomaSLCStyle::getCarGeometry(CarGeometry& geometry) const {
    setStationGeometry(geometry, 1.7f, -1.8f, -2.0f, 2.9f);
}

void VekomaSLCStyle::getCarSpacing(TunnelParameters& tunnel) const { setModelTunnel(tunnel, 1.8f, 0.0f, -0.8f); }

void VekomaSLCStyle::getBrakePlatform(PlatformParameters& platform) const {
    setWalkway(platform, 0.8f, -0.2f, false, true);
}

void VekomaSLCStyle::getLiftPlatform(PlatformParameters& platform) const {
    setWalkway(platform, 1.0f, -1.8f, false, true);
}

// For n cars this adds n + 1 gears and 2n + 1 car entries. The unique_ptr holds the train until
// the release at the end, which passes ownership to the caller.
Train* VekomaSLCStyle::createTrain(int, int carCount, bool improvedFriction) const {
    auto train = std::make_unique<SteelTrain>();
    // Adds the gear to the train at once, so gears are listed from front to back in call order.
    // carCount + 1 is the total this function adds: one before the loop and one in each pass.
    auto addGear = [&](bool leading) {
        VekomaGear* gear = makeWheelGear<VekomaGear>(improvedFriction, leading, carCount + 1);
        train->addGear(gear, 1.6f, 0.3f);
        return gear;
    };
    Gear* front = addGear(true);
    for (int k = 0; k < carCount; ++k) {
        auto* seat = new VekomaSLCCar();
        auto* coupler = new VekomaSLCCouplerCar();
        seat->frontGear = front;
        coupler->frontGear = front;
        // The seat car goes in before its coupler. getCarModel expects couplers at odd indexes, so
        // swapping these two calls would swap their models.
        train->addCar(seat);
        train->addCar(coupler);
        // The new gear closes this pair and is the front gear of the next one, so neighbouring
        // cars stay joined by a shared gear.
        front = addGear(false);
        seat->rearGear = front;
        coupler->rearGear = front;
    }
    // Only a front gear is set for the end piece. With carCount 0 the loop is skipped, leaving one
    // gear with this piece on it.
    auto* endPiece = new VekomaSLCRearCar();
    endPiece->frontGear = front;
    train->addCar(endPiece);
    return train.release();
}

int VekomaFace2FaceStyle::getStyleId() const { return 14; }

int VekomaFace2FaceStyle::getDefaultCarCount() const { return 7; }

const char* VekomaFace2FaceStyle::getDisplayName() const { return "Inverted Face-to-Face Coaster"; }

const char* VekomaFace2FaceStyle::getPreviewImage() const { return "update15/editor/face2face.jpg"; }

float VekomaFace2FaceStyle::getCameraShakeStrength() const { return 1.6f; }

const char* VekomaFace2FaceStyle::getCarTexturePattern() const { return "invertigocartexture.png"; }

const char* VekomaFace2FaceStyle::getCarModel(int, int) const { return "update15/invertigoleadcar.vxpm"; }

// gearCount is one more than the number of cars: with the default 7 cars there are 8 gears, and
// index 7 gets the trailer.
const char* VekomaFace2FaceStyle::getBogieModel(int gearIndex, int gearCount) const {
    return gearIndex == gearCount - 1 ? "update15/invertigotrailer.vxpm" : "update15/invertigowheels.vxpm";
}

const char* VekomaFace2FaceStyle::getWheelTexture(int index) const {
    static const char* const kWheels[] = {"update15/invertigowheela.jpg", "update15/invertigowheelb.jpg",
                                          "update15/invertigowheelc.jpg", "update15/invertigowheeld.jpg"};
    return wheelTextureOf(kWheels, index);
}

Train* VekomaFace2FaceStyle::createTrain(int, int carCount, bool improvedFriction) const {
    auto train = std::make_unique<SteelTrain>();
    // The helper asks for gears and cars through the two callbacks. The gear callback must add the
    // gear to the train itself, and only gear 0 is made as the leading one.
    hangCarsBetweenGears(
        *train, carCount,
        [&](int k) {
            VekomaGear* gear = makeWheelGear<VekomaGear>(improvedFriction, k == 0, carCount + 1);
            train->addGear(gear, 2.0f, 0.6f);
            return gear;
        },
        [](int) -> DoubleSuspendedCar* { return new VekomaFace2FaceCar(); });
    return train.release();
}

int VekomaMotorbikeStyle::getStyleId() const { return 38; }

const TrackType* VekomaMotorbikeStyle::getTrackType() const { return &trackType; }

int VekomaMotorbikeStyle::getDefaultCarCount() const { return 4; }

const char* VekomaMotorbikeStyle::getDisplayName() const { return "Vekoma Motorbike Coaster"; }

// The flying style looks up the same key, so a change to that text shows in both.
std::string VekomaMotorbikeStyle::getComment() const { return getLocalizedText("tarvelon.styles.motorbike.comment"); }

const char* VekomaMotorbikeStyle::getPreviewImage() const { return "update15/editor/motorbike.jpg"; }

float VekomaMotorbikeStyle::getHeartlineHeight() const { return 1.1f; }

const char* VekomaMotorbikeStyle::getCarTexturePattern() const { return "vkmotorbiketexture.png"; }

uint32_t VekomaMotorbikeStyle::getMinFileVersion() const { return 0x01050000u; }

// The trailer is the last entry createTrain adds. With 4 motorbikes carCount is 5, so indexes 0 to
// 3 are motorbikes and 4 is the trailer.
const char* VekomaMotorbikeStyle::getCarModel(int carIndex, int carCount) const {
    return carIndex < carCount - 1 ? "update15/vkmotorbikecar.vxpm" : "update15/vkmotorbiketrailer.vxpm";
}

const char* VekomaMotorbikeStyle::getBogieModel(int, int) const { return "update15/vkmotorbikewheels.vxpm"; }

const char* VekomaMotorbikeStyle::getWheelTexture(int index) const {
    static const char* const kWheels[] = {"update15/vkmotorbikewheela.jpg", "update15/vkmotorbikewheelb.jpg",
                                          "update15/vkmotorbikewheelc.jpg", "update15/vkmotorbikewheeld.jpg"};
    return wheelTextureOf(kWheels, index);
}

void VekomaMotorbikeStyle::getCarGeometry(CarGeometry& geometry) const {
    setStationGeometry(geometry, 1.5f, 0.45f, -0.45f, 2.8f);
    // Set after the shared call so that nothing it writes can replace these two values.
    geometry.stopZoneStart = 0.44;
    geometry.preBrakeZoneEnd = 0.27;
}

Train* VekomaMotorbikeStyle::createTrain(int, int carCount, bool improvedFriction) const {
    auto train = std::make_unique<SteelTrain>();
    auto addGear = [&](bool leading, float spacing) {
        VekomaGear* gear = makeWheelGear<VekomaGear>(improvedFriction, leading, carCount + 1);
        train->addGear(gear, spacing, 0.6f);
        return gear;
    };
    Gear* front = addGear(true, 1.7f);
    // With 4 motorbikes the passes add gears spaced 1.7, 1.7, 1.7 and 1.5: at k = 3 the test 4 < 4
    // fails, which marks the last gear.
    for (int k = 0; k < carCount; ++k) {
        auto* bike = new VekomaMotorbikeCar();
        bike->frontGear = front;
        train->addCar(bike);
        // The trailer's gear is closer than the next bike's would be.
        front = addGear(false, k + 1 < carCount ? 1.7f : 1.5f);
        bike->rearGear = front;
    }
    auto* trailer = new VekomaMotorbikeTrailerCar();
    trailer->frontGear = front;
    train->addCar(trailer);
    return train.release();
}
