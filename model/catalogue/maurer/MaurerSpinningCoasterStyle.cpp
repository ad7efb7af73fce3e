/*
 * Answers the editor's and simulation's questions about the two Maurer styles: names, models,
 * textures, platform sizes and the trains themselves. Each style owns its track type as a member
 * and hands out a pointer to it. The spinning style leaves train assembly to a shared template,
 * while the X-Car style builds its gears, couplers and cars in a loop of its own. The model
 * lookups work on plain indices, so they must agree with the order in which the trains add their
 * parts.
 */
#include "model/catalogue/maurer/MaurerSpinningCoasterStyle.h"

#include <memory>

#include "model/services/GlobalServices.h"
#include "model/catalogue/SpinningTrain.h"
#include "model/catalogue/TrainParts.h"
#include "model/catalogue/maurer/MaurerCar.h"
#include "model/train/SteelTrain.h"

namespace {

// Both Maurer styles show the spinning coaster's comment.
constexpr const char* kCommentKey = "tarvelon.styles.maurerspinning.comment";

} // namespace

int MaurerSpinningCoasterStyle::getStyleId() const { return 20; }

// The track type is a member, so the pointer is valid only as long as this style object lives.
const TrackType* MaurerSpinningCoasterStyle::getTrackType() const { return &trackType; }

int MaurerSpinningCoasterStyle::getDefaultCarCount() const { return 1; }

// The Maurer names are stored in the Windows code page: "ö" is the single byte 0xF6.
const char* MaurerSpinningCoasterStyle::getDisplayName() const { return "Maurer S\xF6hne Spinning Coaster"; }

std::string MaurerSpinningCoasterStyle::getComment() const { return getLocalizedText(kCommentKey); }

const char* MaurerSpinningCoasterStyle::getPreviewImage() const { return "update16/maurer_spinner/maurerspinner.jpg"; }

float MaurerSpinningCoasterStyle::getHeartlineHeight() const { return 1.15f; }

const char* MaurerSpinningCoasterStyle::getLockText() const { return "edit.gui.lockspinning.text"; }

const char* MaurerSpinningCoasterStyle::getUnlockText() const { return "edit.gui.unlockspinning.text"; }

// The name is a printf pattern: texture number 3 gives maurerspinnercartexture_03.png.
const char* MaurerSpinningCoasterStyle::getCarTexturePattern() const { return "maurerspinnercartexture_%02d.png"; }

uint32_t MaurerSpinningCoasterStyle::getMinFileVersion() const { return 0x01050000u; }

const char* MaurerSpinningCoasterStyle::getCarModel(int carIndex, int) const {
    return carIndex % 2 != 0 ? "update16/maurer_spinner/maurer_spinner_car.vxpm"
                             : "update16/maurer_spinner/maurer_spinner_chasis.vxpm";
}

const char* MaurerSpinningCoasterStyle::getBogieModel(int gearIndex, int) const {
    // Indices run wheels, wheels, coupler and then repeat: gears 0, 1, 3 and 4 get the bogie
    // model, gears 2 and 5 the coupler.
    return gearIndex % 3 == 2 ? "update16/maurer_spinner/coupler.3ds" : "update16/maurer_spinner/maurer_spinner_bogie.vxpm";
}

const char* MaurerSpinningCoasterStyle::getWheelTexture(int index) const {
    static const char* const kWheels[] = {"update16/maurer_spinner/mswheela.jpg", "update16/maurer_spinner/mswheelb.jpg",
                                          "update16/maurer_spinner/mswheelc.jpg", "update16/maurer_spinner/mswheeld.jpg"};
    return wheelTextureOf(kWheels, index);
}

void MaurerSpinningCoasterStyle::getCarGeometry(CarGeometry& geometry) const {
    setStationGeometry(geometry, 1.3f, 0.68f, -0.23f, 2.8f);
}

Train* MaurerSpinningCoasterStyle::createTrain(int, int carCount, bool improvedFriction) const {
    // The template arguments are the wheel gear, the carrier and the seat unit, in that order;
    // swapping the last two would turn the wrong part.
    return buildSpinningTrain<MaurerSpinnerGear, MaurerSpinnerBaseCar, MaurerSpinnerCar>(carCount, improvedFriction,
                                                                                       0.65f, 1.0f, 0.8f);
}

int MaurerXCarCoasterStyle::getStyleId() const { return 50; }

const TrackType* MaurerXCarCoasterStyle::getTrackType() const { return &trackType; }

int MaurerXCarCoasterStyle::getDefaultCarCount() const { return 2; }

// The hex escape ends at the "h" because that is no hex digit. A letter from a to f straight after
// it would be read as part of the escape.
const char* MaurerXCarCoasterStyle::getDisplayName() const { return "Maurer S\xF6hne X-Car Coaster"; }

std::string MaurerXCarCoasterStyle::getComment() const { return getLocalizedText(kCommentKey); }

const char* MaurerXCarCoasterStyle::getPreviewImage() const { return "update17/xcar/xcar_editor.jpg"; }

float MaurerXCarCoasterStyle::getHeartlineHeight() const { return 1.3f; }

const char* MaurerXCarCoasterStyle::getCarTexturePattern() const { return "maurerxcartexture_%02d.png"; }

uint32_t MaurerXCarCoasterStyle::getMinFileVersion() const { return 0x01060000u; }

const char* MaurerXCarCoasterStyle::getCarModel(int carIndex, int carCount) const {
    // A lone car is first and last at once, so it is picked out before the choice between front,
    // middle and rear.
    if (carCount == 1) {
        return "update17/xcar/xcar_single.vxpm";
    }
    return frontMiddleRearModel(carIndex, carCount, "update17/xcar/xcar_front.vxpm", "update17/xcar/xcar_middle.vxpm",
                                "update17/xcar/xcar_rear.vxpm");
}

const char* MaurerXCarCoasterStyle::getBogieModel(int gearIndex, int) const {
    // Follows the order in which createTrain adds gears. Two cars give five gears: 0 and 1 carry
    // the first car, 2 is the coupler, 3 and 4 carry the second.
    return gearIndex % 3 == 2 ? "update17/xcar/xcar_coupler.vxpm" : "update17/xcar/xcar_wheels.vxpm";
}

const char* MaurerXCarCoasterStyle::getWheelTexture(int index) const {
    static const char* const kWheels[] = {"update17/xcar/xcarwheela.jpg", "update17/xcar/xcarwheelb.jpg",
                                          "update17/xcar/xcarwheelc.jpg", "update17/xcar/xcarwheeld.jpg"};
    return wheelTextureOf(kWheels, index);
}

void MaurerXCarCoasterStyle::getCarGeometry(CarGeometry& geometry) const {
    setStationGeometry(geometry, 1.8f, 0.45f, -0.9f, 2.8f);
}

void MaurerXCarCoasterStyle::getCarSpacing(TunnelParameters& tunnel) const { setModelTunnel(tunnel, 1.8f, 0.0f, 0.9f); }

void MaurerXCarCoasterStyle::getBrakePlatform(PlatformParameters& platform) const {
    setWalkway(platform, 0.5f, -0.3f);
    // Set after the walkway helper, so this width stands whatever the helper writes.
    platform.width = 1.1f;
}

void MaurerXCarCoasterStyle::getLiftPlatform(PlatformParameters& platform) const {
    // The qualified name bypasses virtual dispatch: a subclass that overrides only
    // getBrakePlatform keeps these lift walkways.
    MaurerXCarCoasterStyle::getBrakePlatform(platform);
}

Train* MaurerXCarCoasterStyle::createTrain(int, int carCount, bool improvedFriction) const {
    // The smart pointer owns the train until release() passes it to the caller. A car count of
    // zero yields a train without gears or cars.
    auto train = std::make_unique<SteelTrain>();
    for (int i = 0; i < carCount; ++i) {
        // The count passed on covers wheel gears only: three cars give 6, although the train also
        // gets two couplers. Only the front gear of the first car is marked as leading.
        MaurerSpinnerGear* front = makeWheelGear<MaurerSpinnerGear>(improvedFriction, i == 0, 2 * carCount);
        MaurerSpinnerGear* rear = makeWheelGear<MaurerSpinnerGear>(improvedFriction, false, 2 * carCount);
        // The first gear's spacing is not used.
        float spacing = 1.3f;
        // The coupler goes in ahead of the car's front gear, so there is none before the first car
        // or after the last. Coupler and front gear then both take spacing 1.245, against 1.3
        // between the car's own two gears.
        if (i >= 1) {
            train->addGear(makeCoupler(0.27f), 1.245f, 0.3f);
            spacing = 1.245f;
        }
        train->addGear(front, spacing, 2.0f);
        train->addGear(rear, 1.3f, 2.0f);
        auto* car = new MaurerXCar();
        // The car points to the same gear objects that were just added to the train; the coupler
        // belongs to no car.
        car->frontGear = front;
        car->rearGear = rear;
        train->addCar(car);
    }
    return train.release();
}
