/*
 * Describes two coaster styles, a bobsled and a spinning coaster, and builds their trains on the
 * same type of narrow rails. In both, the gear list repeats in threes, two wheel gears and then a
 * coupler, and getBogieModel finds the model from the position in that list alone. The order in
 * which gears are added is therefore tied to the model choice. The bobsled assembles its train
 * here, while the spinner passes its own gear, carrier and seat classes to a shared template.
 */
#include "model/catalogue/gerstlauer/GerstlauerBobsledStyle.h"

#include <memory>

#include "model/services/GlobalServices.h"
#include "model/catalogue/SpinningTrain.h"
#include "model/catalogue/TrainParts.h"
#include "model/catalogue/gerstlauer/GerstlauerCar.h"
#include "model/catalogue/schwarzkopf/SchwarzkopfCar.h"
#include "model/train/SteelTrain.h"

namespace {

// The bobsled's and the spinner's one wheel texture.
const char* spinnerWheelTexture(int index) { return index == 0 ? "update16/spinnerwheela.jpg" : nullptr; }

} // namespace

int GerstlauerBobsledStyle::getStyleId() const { return 39; }

const TrackType* GerstlauerBobsledStyle::getTrackType() const { return &gerstlauerTrackType; }

int GerstlauerBobsledStyle::getDefaultCarCount() const { return 1; }

const char* GerstlauerBobsledStyle::getDisplayName() const { return "Gerstlauer Bobsled Coaster"; }

std::string GerstlauerBobsledStyle::getComment() const {
    return getLocalizedText("tarvelon.styles.bobsled.comment");
}

const char* GerstlauerBobsledStyle::getPreviewImage() const { return "update16/editor/gerstbobsled.jpg"; }

float GerstlauerBobsledStyle::getHeartlineHeight() const { return 1.0f; }

const char* GerstlauerBobsledStyle::getCarTexturePattern() const { return "bobsledcartexture.png"; }

uint32_t GerstlauerBobsledStyle::getMinFileVersion() const { return 0x01050000u; }

const char* GerstlauerBobsledStyle::getCarModel(int, int) const { return "update16/bobsledcar.vxpm"; }

const char* GerstlauerBobsledStyle::getBogieModel(int gearIndex, int) const {
    // Gears 0 and 1 are wheel gears, 2 is a coupler, 3 and 4 are wheel gears, 5 is a coupler. This
    // holds because createTrain puts a coupler in front of every car but the first.
    return (gearIndex + 1) % 3 == 0 ? "update16/gerstbobsledcoupler.3ds" : "update16/bobsledgear_back.vxpm";
}

const char* GerstlauerBobsledStyle::getWheelTexture(int index) const { return spinnerWheelTexture(index); }

void GerstlauerBobsledStyle::getCarGeometry(CarGeometry& geometry) const {
    setStationGeometry(geometry, 1.8f, 0.45f, -0.4f, 2.8f);
}

void GerstlauerBobsledStyle::getBrakePlatform(PlatformParameters& platform) const {
    setWalkway(platform, 0.5f, -0.45f);
}

Train* GerstlauerBobsledStyle::createTrain(int, int carCount, bool improvedFriction) const {
    auto train = std::make_unique<SteelTrain>();
    for (int i = 0; i < carCount; ++i) {
        // The count passed to the gears covers wheel gears only: three cars give 6, although the
        // train then holds 8 gears with its two couplers. Only the very first gear gets true for
        // the flag.
        GerstlauerGear* front = makeWheelGear<GerstlauerGear>(improvedFriction, i == 0, 2 * carCount);
        GerstlauerGear* rear = makeWheelGear<GerstlauerGear>(improvedFriction, false, 2 * carCount);
        float spacing = 1.1f;
        if (i > 0) {
            // The coupler has to go in before this car's front gear, so that it lands on index 2,
            // 5 and so on, where getBogieModel expects it. Two cars pass the spacings 1.1, 1.1,
            // 0.9, 0.9, 1.1.
            train->addGear(makeCoupler(0.18f), 0.9f, 0.3f);
            spacing = 0.9f;
        }
        train->addGear(front, spacing, 0.5f);
        train->addGear(rear, 1.1f, 0.5f);
        auto* car = new SchwarzkopfFrontCar();
        // The car is tied to its two wheel gears only; no car refers to a coupler.
        car->frontGear = front;
        car->rearGear = rear;
        train->addCar(car);
    }
    return train.release();
}

int GerstlauerSpinnerStyle::getStyleId() const { return 41; }

const TrackType* GerstlauerSpinnerStyle::getTrackType() const { return &gerstlauerTrackType; }

int GerstlauerSpinnerStyle::getDefaultCarCount() const { return 1; }

const char* GerstlauerSpinnerStyle::getDisplayName() const { return "Gerstlauer Spinning Coaster"; }

std::string GerstlauerSpinnerStyle::getComment() const {
    return getLocalizedText("tarvelon.styles.spinner.comment");
}

const char* GerstlauerSpinnerStyle::getPreviewImage() const { return "update16/editor/gerstspinner.jpg"; }

float GerstlauerSpinnerStyle::getHeartlineHeight() const { return 1.0f; }

// Returns a text key as it stands; unlike getComment, no lookup happens here.
const char* GerstlauerSpinnerStyle::getLockText() const { return "edit.gui.lockspinning.text"; }

const char* GerstlauerSpinnerStyle::getUnlockText() const { return "edit.gui.unlockspinning.text"; }

const char* GerstlauerSpinnerStyle::getCarTexturePattern() const { return "spincartexture.png"; }

uint32_t GerstlauerSpinnerStyle::getMinFileVersion() const { return 0x01050000u; }

const char* GerstlauerSpinnerStyle::getCarModel(int carIndex, int) const {
    // Each spinning car takes two indexes: with two cars, 0 and 2 are the carriers, 1 and 3 the
    // seat units.
    return carIndex % 2 != 0 ? "update16/spinnerbody.vxpm" : "update16/spinnergear.vxpm";
}

const char* GerstlauerSpinnerStyle::getBogieModel(int gearIndex, int) const {
    // Gear 2 falls to the default and is the coupler; gear 3 starts the next car with a front
    // bogie again.
    switch (gearIndex % 3) {
    case 0:
        return "update16/spinnerbogie_front.vxpm";
    case 1:
        return "update16/spinnerbogie_back.vxpm";
    default:
        return "update16/gerstbobsledcoupler.3ds";
    }
}

const char* GerstlauerSpinnerStyle::getWheelTexture(int index) const { return spinnerWheelTexture(index); }

void GerstlauerSpinnerStyle::getCarGeometry(CarGeometry& geometry) const {
    setStationGeometry(geometry, 1.65f, 0.8f, -0.23f, 2.8f);
}

void GerstlauerSpinnerStyle::getCarSpacing(TunnelParameters& tunnel) const { setModelTunnel(tunnel, 1.83f, 0.0f, 1.3f); }

void GerstlauerSpinnerStyle::getBrakePlatform(PlatformParameters& platform) const {
    setWalkway(platform, 0.65f, -0.4f);
}

Train* GerstlauerSpinnerStyle::createTrain(int, int carCount, bool improvedFriction) const {
    // The seat class takes its carrier as a constructor argument, so the carrier must exist before
    // the seat unit that turns on it.
    return buildSpinningTrain<GerstlauerSpinnerGear, GerstlauerSpinnerBaseCar, GerstlauerSpinnerCar>(
        carCount, improvedFriction, 1.0f, 1.1f, 0.4f);
}
