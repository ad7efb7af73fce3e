/*
 * Describes the mine train in two styles, with and without a locomotive, and builds its trains.
 * The flag given to the constructor selects the style id, texts, models and gear layout.
 * createTrain fixes the order of the gears, and getBogieModel has to assume the same order,
 * because it gets just a gear index.
 */
#include "model/catalogue/vekoma/VekomaMineTrainCoasterStyle.h"

#include <memory>

#include "model/catalogue/TrainParts.h"
#include "model/services/GlobalServices.h"
#include "model/train/SteelTrain.h"

namespace {

constexpr const char* kCarModel = "update17/vekminetrain/vekminetrain_car.vxpm";
constexpr const char* kBogeyModel = "update17/vekminetrain/vekminetrain_bogey.vxpm";
constexpr const char* kCouplerModel = "update17/vekminetrain/vekminetrain_coupler.vxpm";

} // namespace

VekomaMineTrainCoasterStyle::VekomaMineTrainCoasterStyle(bool hasLocomotive) : locomotive(hasLocomotive) {}

int VekomaMineTrainCoasterStyle::getStyleId() const { return locomotive ? 35 : 34; }

const TrackType* VekomaMineTrainCoasterStyle::getTrackType() const { return &trackType; }

int VekomaMineTrainCoasterStyle::getDefaultCarCount() const { return 5; }

const char* VekomaMineTrainCoasterStyle::getDisplayName() const {
    return locomotive ? "Vekoma Minetrain Coaster with locomotive" : "Vekoma Minetrain Coaster";
}

std::string VekomaMineTrainCoasterStyle::getComment() const {
    return getLocalizedText("tarvelon.styles.motorbike.comment");
}

const char* VekomaMineTrainCoasterStyle::getPreviewImage() const {
    return locomotive ? "update17/vekminetrain/minetrainedit.jpg" : "update17/vekminetrain/minetrainedit_wo_loco.jpg";
}

float VekomaMineTrainCoasterStyle::getHeartlineHeight() const { return 1.2f; }

bool VekomaMineTrainCoasterStyle::isWooden() const { return false; }

const char* VekomaMineTrainCoasterStyle::getCarTexturePattern() const { return "vekminetraintexture_%02d.png"; }

uint32_t VekomaMineTrainCoasterStyle::getMinFileVersion() const { return 0x01060000u; }

const char* VekomaMineTrainCoasterStyle::getCarModel(int carIndex, int) const {
    return locomotive && carIndex == 0 ? "update17/vekminetrain/vekminetrain_engine.vxpm" : kCarModel;
}

// Picks the model by position in the order in which createTrain adds the gears; a change to one
// needs the same change in the other.
const char* VekomaMineTrainCoasterStyle::getBogieModel(int gearIndex, int) const {
    if (!locomotive) {
        // Gears repeat as front, rear, coupler, so indices 2, 5, 8 and so on are couplers.
        return gearIndex % 3 == 2 ? kCouplerModel : kBogeyModel;
    }
    // The locomotive's car: bogey, big, big, bogey; then coupler, bogey, bogey for each car.
    if (gearIndex < 4) {
        return (gearIndex == 1 || gearIndex == 2) ? "update17/vekminetrain/vekmine_big_bogey.vxpm" : kBogeyModel;
    }
    // Subtracting the locomotive's four gears restarts the cycle at a coupler: gear 4 is a
    // coupler, 5 and 6 are bogeys, 7 is a coupler again.
    return (gearIndex - 4) % 3 == 0 ? kCouplerModel : kBogeyModel;
}

const char* VekomaMineTrainCoasterStyle::getWheelTexture(int index) const {
    static const char* const kWheels[] = {
        "update17/vekminetrain/minetrainwheela.jpg", "update17/vekminetrain/minetrainwheelb.jpg",
        "update17/vekminetrain/minetrainwheelc.jpg", "update17/vekminetrain/minetrainwheeld.jpg"};
    return wheelTextureOf(kWheels, index);
}

void VekomaMineTrainCoasterStyle::getCarGeometry(CarGeometry& geometry) const {
    setStationGeometry(geometry, 1.46f, 0.5f, -0.7f, 2.8f);
}

void VekomaMineTrainCoasterStyle::getCarSpacing(TunnelParameters& tunnel) const {
    setWoodenTunnel(tunnel, 4.2f, 0.0f, 0.87f);
}

Train* VekomaMineTrainCoasterStyle::createTrain(int, int carCount, bool improvedFriction) const {
    auto train = std::make_unique<SteelTrain>();
    // Couplers carry no share of the rolling resistance; the locomotive's two bogies do.
    const int gearCount = 2 * carCount + (locomotive ? 2 : 0);
    // Used for wheel gears alone, so that the count they receive matches those made: 5 cars give
    // 10, or 12 with the locomotive. Couplers come from makeCoupler.
    auto makeGear = [&](bool leading) {
        return makeWheelGear<VekomaMineTrainGear>(improvedFriction, leading, gearCount);
    };
    for (int i = 0; i < carCount; ++i) {
        // Just the very first gear of the train is marked as leading.
        VekomaMineTrainGear* front = makeGear(i == 0);
        train->addGear(front, 0.8f, 0.3f);
        VekomaMineTrainGear* rear = nullptr;
        // The two middle gears belong to the train but to no car: the car refers to the first and
        // the fourth, so its span is 1.68 like that of the other cars.
        if (i == 0 && locomotive) {
            // Four gears at 0.56 intervals over the car's 1.68 span; the last interval is
            // 1.68 - 1.12 in single precision, just below 0.56.
            train->addGear(makeGear(false), 0.56f, 0.3f);
            train->addGear(makeGear(false), 0.56f, 0.3f);
            rear = makeGear(false);
            train->addGear(rear, 1.68f - 1.12f, 0.3f);
        } else {
            rear = makeGear(false);
            train->addGear(rear, 1.68f, 0.3f);
        }
        auto* car = new VekomaMineTrainCar();
        // The car needs both gears, which the train has already received in running order, front
        // before rear.
        car->frontGear = front;
        car->rearGear = rear;
        train->addCar(car);
        // A coupler goes between cars, not after the last one. It sits 0.8 behind the rear gear
        // and the next front gear 0.8 behind it, 1.6 in all.
        if (i + 1 < carCount) {
            train->addGear(makeCoupler(0.05f), 0.8f, 0.3f);
        }
    }
    // The caller takes ownership; until here the unique_ptr would free the train if building it
    // threw.
    return train.release();
}

void VekomaMineTrainCar::drawDebug(DebugLines& lines) const {
    addCarOutline(lines, {0.6f, 0.2f, -0.3f, 2.2f}, {0.6f, 0.7f, -0.2f, 2.2f});
}

void VekomaMineTrainGear::drawDebug(DebugLines& lines) const { addWheelTriangles(lines, 0.4f, 0.1f); }
