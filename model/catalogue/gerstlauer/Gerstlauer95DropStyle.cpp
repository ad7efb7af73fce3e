/*
 * Describes two coaster styles to the rest of the program through overridden getters and builds
 * their trains. Each car is modelled as two halves that share one pair of gears, so createTrain
 * adds two car objects per car, and getCarModel picks a front or back model from the parity of the
 * index. The second style inherits the train, gears, rails and station sizes and replaces only its
 * id, name, pictures and models.
 */
#include "model/catalogue/gerstlauer/Gerstlauer95DropStyle.h"

#include <memory>

#include "model/services/GlobalServices.h"
#include "model/catalogue/TrainParts.h"
#include "model/catalogue/gerstlauer/GerstlauerCar.h"
#include "model/train/SteelTrain.h"

int Gerstlauer95DropStyle::getStyleId() const { return 36; }

// The pointer leads to a member of this style, so it is valid only while the style object lives.
const TrackType* Gerstlauer95DropStyle::getTrackType() const { return &gerstlauerTrackType; }

int Gerstlauer95DropStyle::getDefaultCarCount() const { return 1; }

const char* Gerstlauer95DropStyle::getDisplayName() const { return "Gerstlauer Euro-Fighter"; }

std::string Gerstlauer95DropStyle::getComment() const {
    return getLocalizedText("tarvelon.styles.95drop.comment");
}

const char* Gerstlauer95DropStyle::getPreviewImage() const { return "update16/editor/eurofighter.jpg"; }

const char* Gerstlauer95DropStyle::getCarTexturePattern() const { return "95dropcartexture.png"; }

uint32_t Gerstlauer95DropStyle::getMinFileVersion() const { return 0x01050000u; }

const char* Gerstlauer95DropStyle::getCarModel(int carIndex, int) const {
    // Parity works because createTrain adds the front half before the back half: indexes 0 and 1
    // are the first car, 2 and 3 the second.
    return carIndex % 2 != 0 ? "update16/95dropback.vxpm" : "update16/95dropfront.vxpm";
}

const char* Gerstlauer95DropStyle::getBogieModel(int, int) const { return "update16/95wheels.vxpm"; }

const char* Gerstlauer95DropStyle::getWheelTexture(int index) const {
    static const char* const kWheels[] = {"update16/95wheela.jpg", "update16/95wheelb.jpg", "update16/95wheelc.jpg",
                                          "update16/95wheeld.jpg"};
    return wheelTextureOf(kWheels, index);
}

void Gerstlauer95DropStyle::getCarGeometry(CarGeometry& geometry) const {
    setStationGeometry(geometry, 2.4f, 0.45f, -0.4f, 2.8f);
}

void Gerstlauer95DropStyle::getBrakePlatform(PlatformParameters& platform) const { setWalkway(platform, 0.8f, -0.3f); }

bool Gerstlauer95DropStyle::canChangeCarCount() const { return false; }

Train* Gerstlauer95DropStyle::createTrain(int, int carCount, bool improvedFriction) const {
    auto train = std::make_unique<SteelTrain>();
    for (int i = 0; i < carCount; ++i) {
        auto* frontHalf = new Gerstlauer95DropFrontCar();
        auto* backHalf = new Gerstlauer95DropBackCar();
        Gerstlauer95DropGear* front = makeWheelGear<Gerstlauer95DropGear>(improvedFriction, i == 0, 2 * carCount);
        // The first front gear gets 1.13 and later ones 2.13, while rear gears get 1.13; two cars
        // would pass 1.13, 1.13, 2.13, 1.13.
        train->addGear(front, i == 0 ? 1.13f : 2.13f, 1.3f);
        Gerstlauer95DropGear* rear = makeWheelGear<Gerstlauer95DropGear>(improvedFriction, false, 2 * carCount);
        train->addGear(rear, 1.13f, 1.3f);
        // Both halves get the same two gear pointers, and the order of this list decides which
        // model each half is given.
        for (DoubleSuspendedCar* half : {static_cast<DoubleSuspendedCar*>(frontHalf), static_cast<DoubleSuspendedCar*>(backHalf)}) {
            half->frontGear = front;
            half->rearGear = rear;
            train->addCar(half);
        }
    }
    return train.release();
}

int Gerstlauer95Drop2Style::getStyleId() const { return 47; }

const char* Gerstlauer95Drop2Style::getDisplayName() const { return "Gerstlauer Euro-Fighter 2"; }

const char* Gerstlauer95Drop2Style::getPreviewImage() const { return "update16/gerst_95drop2/95drop2_editor.jpg"; }

// Unlike the first style's fixed name, this one has a number field; read as a printf format, 3
// gives 95drop2cartexture_03.png.
const char* Gerstlauer95Drop2Style::getCarTexturePattern() const { return "95drop2cartexture_%02d.png"; }

const char* Gerstlauer95Drop2Style::getCarModel(int carIndex, int) const {
    return carIndex % 2 != 0 ? "update16/gerst_95drop2/95dropback.vxpm" : "update16/gerst_95drop2/95dropfront.vxpm";
}
