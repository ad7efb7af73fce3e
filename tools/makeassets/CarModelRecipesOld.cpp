// The trains of the styles that ride in the older train container (the wooden styles): their
// car and bogie models as enciphered 3DS files whose meshes and lights the display-list car
// reads by name, the four frames of their turning wheel and their wood-trimmed car textures.
#include <cmath>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/VX3DRef.h"
#include "engine/import/SceneTo3DS.h"
#include "engine/import/Writer3DS.h"
#include "engine/math/MathConstants.h"
#include "engine/platform/PathHelpers.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/CoasterStyleFactory.h"
#include "model/catalogue/DebugLines.h"
#include "model/catalogue/StyleTable.h"
#include "model/train/Train.h"
#include "tools/makeassets/AssetNames.h"
#include "tools/makeassets/CarModelBuilder.h"
#include "tools/makeassets/RecipeGroups.h"
#include "tools/makeassets/TexturePainters.h"

namespace makeassets {

namespace {

using vx3d::Vector3;

// Styles up to this minimum file version ride in the older container.
constexpr uint32_t kOldContainerVersion = 0x01000000u;
// Cars per train when the models are listed: enough for a front, middles and a rear.
constexpr int kListedCars = 5;

const Colour kTimber{0.55f, 0.38f, 0.22f, 1.0f};
const Colour kTyre{0.12f, 0.1f, 0.09f, 1.0f};
const Colour kSteel{0.62f, 0.64f, 0.66f, 1.0f};



bool names(const std::string& path, const char* word) { return path.find(word) != std::string::npos; }

// Where a model of the older trains comes from: the style and car that size it, its kind, and
// whether it carries a wheel set under its own frame (cars whose gear no truck or bogie shows).
struct OldCarSource {
    int styleId = 0;
    int carIndex = 0;
    CarPartKind kind = CarPartKind::MiddleCar;
    bool wheels = false;
};

// The builder's dims for the style, sized from the very car the model is for.
CarDimensions dimensionsFor(const CoasterStyle& style, const OldCarSource& source) {
    if (source.kind == CarPartKind::Bogie) {
        return carDimensionsFor(style, CarPartKind::Bogie);
    }
    CarDimensions dims = carDimensionsOfCar(style, kListedCars, source.carIndex);
    dims.kind = source.kind;
    return dims;
}

void addLight(VX3DScene& scene, const std::string& name, const Vector3& position, float intensity) {
    auto* light = new VX3DLight;
    light->setName(name);
    light->VX3DNode::setName(name);
    light->setPoint(position, 1.0f, 0);
    light->intensity = intensity;
    scene.addLight(light);
    light->release();
}

void addMesh(VX3DScene& scene, const CarMeshPart& part, VX3DMaterial* material, const Vector3& origin,
             const std::string& name) {
    VX3DMesh* mesh = makeCarMesh(part, material, origin, name);
    scene.addMesh(mesh);
    mesh->release();
}

// The older container's scene: the body as CARA, its side panels as TEXCARA, the seats as
// SEATA, one restraint as HARNESSA about its own hinge (drawn at every HARNESS light), the
// gear frame as GEARA and every wheel as a mesh of its own (MNWHEELAn, USWHEELAn: each turns
// about its own centre); lights mark the hinges, wheel centres and riders' heads. Only level A:
// the coarser levels fall back to it.
VX3DScene* buildOldContainerScene(const CarModel& model) {
    auto* scene = new VX3DScene;
    auto* material = new VX3DMaterial;
    material->setDefaults();
    material->setName("CAR");
    scene->addMaterial(material);
    material->release();
    int mainWheels = 0;
    int upstopWheels = 0;
    bool harness = false;
    for (const CarMeshPart& part : model.parts) {
        switch (part.role) {
        case CarPartRole::Body:
            addMesh(*scene, part, material, Vector3(), "CARA");
            break;
        case CarPartRole::TexturedBody:
            addMesh(*scene, part, material, Vector3(), "TEXCARA");
            break;
        case CarPartRole::Seats:
            addMesh(*scene, part, material, Vector3(), "SEATA");
            break;
        case CarPartRole::Harness:
            if (!harness) {
                addMesh(*scene, part, material, part.pivot, "HARNESSA");
                harness = true;
            }
            break;
        case CarPartRole::Gear:
            addMesh(*scene, part, material, Vector3(), "GEARA");
            break;
        case CarPartRole::MainWheel:
            addMesh(*scene, part, material, Vector3(), "MNWHEELA" + std::to_string(++mainWheels));
            break;
        case CarPartRole::UpstopWheel:
            addMesh(*scene, part, material, Vector3(), "USWHEELA" + std::to_string(++upstopWheels));
            break;
        }
    }
    std::map<std::string, int> counts;
    for (const CarMark& mark : model.marks) {
        addLight(*scene, mark.name + std::to_string(++counts[mark.name]), mark.position, mark.intensity);
    }
    return scene;
}

// A car of the older trains: the builder's car, with the wheel set of a bogie of the style
// under its frame when it has no truck of its own.
CarModel buildOldCarModel(const CoasterStyle& style, const OldCarSource& source) {
    CarModel model = buildCarModel(dimensionsFor(style, source));
    if (source.wheels) {
        CarModel wheels = buildCarModel(carDimensionsFor(style, CarPartKind::Bogie));
        for (CarMeshPart& part : wheels.parts) {
            model.parts.push_back(std::move(part));
        }
        model.marks.insert(model.marks.end(), wheels.marks.begin(), wheels.marks.end());
    }
    return model;
}

Recipe oldCarModelRecipe(const std::string& path, const OldCarSource& source) {
    Recipe recipe;
    recipe.outputs = {path};
    recipe.make = [=] {
        const std::unique_ptr<CoasterStyle> style = createCoasterStyle(static_cast<unsigned>(source.styleId), false);
        const vx3d::VX3DRef<VX3DScene> scene(buildOldContainerScene(buildOldCarModel(*style, source)));
        scene->release();
        const std::vector<uint8_t> bytes = vx3d::write3DSBytes(*vx3d::sceneTo3DS(*scene.get(), 1.0f));
        if (bytes.empty()) {
            throw std::runtime_error("the car model does not fit the 3DS format");
        }
        return AssetFiles{{path, std::string(bytes.begin(), bytes.end())}};
    };
    return recipe;
}

// A wooden coaster's wheel face: a dark tyre round a steel hub with six bolts, turned by a
// quarter of the bolt spacing per frame, so the four frames played in turn make it spin.
void paintWoodenWheelFrame(ImageCanvas& canvas, int frame) {
    const float turn = static_cast<float>(frame) * static_cast<float>(vx3d::kTwoPi) / 24.0f;
    paintWheelFace(canvas, turn, [](float r, float angle) {
        Colour colour = kTyre;
        if (r < 0.62f) {
            colour = r < 0.18f ? scaled(kSteel, 0.6f) : kSteel;
            const float bolt = std::cos(angle * 6.0f);
            if (r > 0.35f && r < 0.47f && bolt > 0.92f) {
                colour = scaled(kSteel, 0.35f);
            }
        } else if (std::cos(angle * 24.0f) > 0.6f) {
            colour = scaled(kTyre, 1.8f);  // a mark on the tyre shows the turn
        }
        return colour;
    });
}

// A car side: wooden trim along the top and bottom and a thin pin stripe; clear in between,
// so the train's car colour shows through.
void paintWoodTrim(ImageCanvas& canvas) {
    paintPlanks(canvas, kTimber, 4, 0.05f);
    for (int y = 0; y < canvas.height(); ++y) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(canvas.height());
        for (int x = 0; x < canvas.width(); ++x) {
            Colour& colour = canvas.at(x, y);
            if (v > 0.2f && v < 0.8f) {
                colour = v > 0.6f && v < 0.63f ? Colour{0.95f, 0.85f, 0.3f, 1.0f} : Colour{1.0f, 1.0f, 1.0f, 0.0f};
            }
        }
    }
}

} // namespace

void addOldCarRecipes(std::vector<Recipe>& recipes) {
    std::map<std::string, OldCarSource> models;  // by path: the first place that names it
    std::set<std::string> wheels;
    std::set<std::string> trims;
    int count = 0;
    const StyleRecord* records = getStyleRecords(count);
    for (int i = 0; i < count; ++i) {
        if (records[i].minFileVersion > kOldContainerVersion) {
            continue;
        }
        const std::unique_ptr<CoasterStyle> style = createCoasterStyle(static_cast<unsigned>(records[i].id), false);
        if (!style) {
            continue;
        }
        const std::unique_ptr<Train> train(style->buildTrain(0, kListedCars, false));
        if (!train) {
            continue;
        }
        const int n = train->getCarCount();
        const auto isTruck = [&](int j) {
            const char* path = j < n ? style->getCarModel(j, n) : nullptr;
            return path != nullptr && names(path, "gear");
        };
        for (int j = 0; j < n; ++j) {
            const char* path = style->getCarModel(j, n);
            if (path == nullptr || lowerExtension(path) != ".msx") {
                continue;
            }
            OldCarSource source{records[i].id, j, CarPartKind::MiddleCar, false};
            if (isTruck(j)) {
                source.kind = CarPartKind::Bogie;
            } else {
                source.kind = kindOfCar(*train, j);
                source.wheels = !isTruck(j + 1);
            }
            models.emplace(slashed(path), source);
        }
        for (int k = 0; k < train->getGearCount(); ++k) {
            const char* path = style->getBogieModel(k, n);
            if (path != nullptr && lowerExtension(path) == ".msx") {
                models.emplace(slashed(path), OldCarSource{records[i].id, 0, CarPartKind::Bogie, false});
            }
        }
        for (int w = 0; w < 4; ++w) {
            const char* file = style->getWheelTexture(w);
            if (file != nullptr && file[0] != '\0' && wheels.insert(slashed(file)).second) {
                recipes.push_back(imageRecipe(slashed(file), 128, 128, false,
                                              [w](ImageCanvas& canvas) { paintWoodenWheelFrame(canvas, w); }));
            }
        }
        const std::string trim = style->getWoodTexture();
        if (!trim.empty() && trims.insert(trim).second) {
            recipes.push_back(imageRecipe("cartextures/" + slashed(trim), 256, 128, true, paintWoodTrim));
        }
    }
    for (const auto& [path, source] : models) {
        recipes.push_back(oldCarModelRecipe(path, source));
    }
}

} // namespace makeassets
