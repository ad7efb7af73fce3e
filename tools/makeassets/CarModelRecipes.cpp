// The trains of every style that rides in the newer train container: its car and bogie models
// as progressive meshes or 3DS files as the style names them, the four frames of its turning wheel and its numbered car textures.
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/math/MathConstants.h"
#include "engine/platform/PathHelpers.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/CoasterStyleFactory.h"
#include "model/catalogue/StyleTable.h"
#include "model/services/ColorScheme.h"
#include "model/train/Train.h"
#include "tools/makeassets/AssetNames.h"
#include "tools/makeassets/CarModelBuilder.h"
#include "tools/makeassets/RecipeGroups.h"
#include "tools/makeassets/TexturePainters.h"

namespace makeassets {

namespace {

// Styles up to this minimum file version ride in the older container.
constexpr uint32_t kOldContainerVersion = 0x01000000u;

const Colour kTyre{0.1f, 0.1f, 0.11f, 1.0f};
const Colour kHub{0.7f, 0.72f, 0.75f, 1.0f};


// A wheel face: a tyre round a hub with five spokes, turned by a quarter spoke per frame, so
// the four frames played in turn make the wheel spin.
void paintWheelFrame(ImageCanvas& canvas, int frame) {
    const float turn = static_cast<float>(frame) * static_cast<float>(vx3d::kTwoPi) / 20.0f;
    paintWheelFace(canvas, turn, [](float r, float angle) {
        Colour colour = kTyre;
        if (r < 0.7f) {
            const bool spoke = std::cos(angle * 5.0f) > 0.75f;
            colour = spoke || r < 0.22f ? kHub : scaled(kHub, 0.45f);
        }
        if (r > 0.8f && std::cos(angle * 30.0f) > 0.5f) {
            colour = scaled(kTyre, 2.2f);  // tread marks
        }
        return colour;
    });
}

// A livery over the car colour: a white band with a dark pin stripe and a number field; clear
// elsewhere, so the train's colour shows through.
void paintLivery(ImageCanvas& canvas, int number) {
    const int h = canvas.height();
    const int w = canvas.width();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(h);
            const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(w);
            Colour colour{1.0f, 1.0f, 1.0f, 0.0f};
            if (v > 0.55f && v < 0.75f) {
                colour = Colour{0.95f, 0.95f, 0.92f, 1.0f};
            }
            if (v > 0.5f && v < 0.53f) {
                colour = Colour{0.1f, 0.1f, 0.12f, 1.0f};
            }
            // Stripes in the band, one per texture number, so the numbered textures differ.
            if (v > 0.58f && v < 0.72f && u > 0.1f && u < 0.1f + 0.06f * static_cast<float>(number) &&
                static_cast<int>(u * 50.0f) % 3 == 0) {
                colour = Colour{0.85f, 0.1f, 0.08f, 1.0f};
            }
            canvas.at(x, y) = colour;
        }
    }
}

// Where a model comes from: the style, and the car of a train of carCount cars that sizes it
// (bogies and couplers: the style's first gear).
struct CarSource {
    int styleId = 0;
    int carCount = 0;
    int carIndex = 0;
    CarPartKind kind = CarPartKind::MiddleCar;
};

Recipe carModelRecipe(const std::string& path, const CarSource& source) {
    Recipe recipe;
    recipe.outputs = {path};
    recipe.make = [=] {
        const std::unique_ptr<CoasterStyle> style = createCoasterStyle(static_cast<unsigned>(source.styleId), false);
        const bool gear = source.kind == CarPartKind::Bogie || source.kind == CarPartKind::Coupler;
        CarDimensions dims = gear ? carDimensionsFor(*style, source.kind)
                                  : carDimensionsOfCar(*style, source.carCount, source.carIndex);
        dims.kind = source.kind;
        const CarModel model = buildCarModel(dims);
        return AssetFiles{{path, lowerExtension(path) == ".3ds" ? writeCar3DS(model) : writeCarProgMesh(model)}};
    };
    return recipe;
}

// A model one train names at several places of its seat cars is a plain seat car.
void addCarSource(std::map<std::string, CarSource>& models, const std::string& path, const CarSource& source) {
    const auto [place, added] = models.emplace(path, source);
    const auto seatCar = [](CarPartKind kind) {
        return kind == CarPartKind::FrontCar || kind == CarPartKind::MiddleCar || kind == CarPartKind::RearCar;
    };
    if (!added && place->second.styleId == source.styleId && place->second.kind != source.kind &&
        seatCar(place->second.kind) && seatCar(source.kind)) {
        place->second.kind = CarPartKind::MiddleCar;
    }
}

} // namespace

void addCarRecipes(std::vector<Recipe>& recipes) {
    std::map<std::string, CarSource> models;  // by path: the first style and car that name it
    std::set<std::string> wheels;
    std::set<std::string> liveries;
    int count = 0;
    const StyleRecord* records = getStyleRecords(count);
    for (int i = 0; i < count; ++i) {
        if (records[i].minFileVersion <= kOldContainerVersion) {
            continue;
        }
        const std::unique_ptr<CoasterStyle> style = createCoasterStyle(static_cast<unsigned>(records[i].id), false);
        if (!style) {
            continue;
        }
        // Trains of four down to one car name every front, middle and rear model and every bogie;
        // the longest train decides what kind of car a model is.
        for (int cars = 4; cars >= 1; --cars) {
            const std::unique_ptr<Train> train(style->buildTrain(0, cars, false));
            if (!train) {
                continue;
            }
            const int n = train->getCarCount();
            for (int j = 0; j < n; ++j) {
                const char* path = style->getCarModel(j, n);
                if (path != nullptr && lowerExtension(path) == ".vxpm") {
                    addCarSource(models, slashed(path), {records[i].id, cars, j, kindOfCar(*train, j)});
                }
            }
            for (int k = 0; k < train->getGearCount(); ++k) {
                const char* path = style->getBogieModel(k, n);
                const std::string extension = path != nullptr ? lowerExtension(path) : "";
                if (extension == ".vxpm" || extension == ".3ds") {
                    // Couplers between the cars: no wheels, nothing that moves, whatever the file kind.
                    const CarPartKind kind = isCoupler(*train->getGear(k)) ? CarPartKind::Coupler : CarPartKind::Bogie;
                    models.emplace(slashed(path), CarSource{records[i].id, cars, 0, kind});
                }
            }
        }
        for (int w = 0; w < 4; ++w) {
            const char* file = style->getWheelTexture(w);
            if (file != nullptr && file[0] != '\0' && wheels.insert(slashed(file)).second) {
                recipes.push_back(imageRecipe(slashed(file), 128, 128, false,
                                              [w](ImageCanvas& canvas) { paintWheelFrame(canvas, w); }));
            }
        }
        ColorScheme scheme;
        scheme.carTexturePattern = style->getCarTexturePattern();
        if (!scheme.carTexturePattern.empty()) {
            for (int number = 1; number <= 2; ++number) {
                const std::string name = "cartextures/" + getSchemeTexture(scheme, number);
                if (liveries.insert(name).second) {
                    recipes.push_back(imageRecipe(name, 256, 128, true,
                                                  [number](ImageCanvas& canvas) { paintLivery(canvas, number); }));
                }
            }
        }
    }
    for (const auto& [path, source] : models) {
        recipes.push_back(carModelRecipe(path, source));
    }
}

} // namespace makeassets
