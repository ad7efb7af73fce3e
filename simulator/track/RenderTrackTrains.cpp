/*
 * Turns the trains of a track document into objects the scene can draw, in a plain form and an
 * advanced form. A hook installed in the scene builders picks the form, a container function walks
 * the document's trains, and a build function asks the coaster style for car and bogie models and
 * applies the track colours. The plain form loads textures itself and hands them to car objects.
 * The advanced form packs colours and texture names into a colour scheme and draws its parts from
 * models shared through the object cache. Both forms tag their result with the train's index in
 * the document.
 */
#include <memory>

#include "engine/core/TypedObjectCache.h"
#include "engine/files/DataFile.h"
#include "engine/files/DataName.h"
#include "engine/files/ModelLoader.h"
#include "engine/platform/Log.h"
#include "engine/platform/PathHelpers.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLoading.h"
#include "engine/render/VX3DProgMeshInstance.h"
#include "engine/render/VX3DProgMeshObject.h"
#include "engine/render/VX3DRenderMovingObject.h"
#include "engine/scene/VX3DScene.h"
#include "engine/util/TextHelpers.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/document/TrackDocument.h"
#include "model/train/Train.h"
#include "simulator/scenery/AdvancedRenderTrain.h"
#include "simulator/scenery/RenderCarObject.h"
#include "simulator/scenery/RenderTrain.h"
#include "simulator/scenery/SceneMembers.h"
#include "simulator/track/CarTexture.h"
#include "simulator/track/ColorSchemeKey.h"
#include "simulator/geometry/ModelHelpers.h"
#include "simulator/track/CachedProgMesh.h"
#include "simulator/track/RenderTrack.h"
#include "simulator/track/TrainBuilding.h"
#include "simulator/track/TrainContainers.h"

namespace {

constexpr const char* kCarTextureFolder = "cartextures";

// Colour indices of the document's track colours.
constexpr size_t kCar = 4, kGear = 5, kSeat = 6, kHarness = 7;

// The result keeps its leading dot and is lower-cased, so ".VXPM" and ".vxpm" compare alike.
std::string lowerExtension(const std::string& path) {
    std::string extension;
    vx3d::system::getExtension(path, extension);
    vx3d::system::toLowerCaseAscii(extension);
    return extension;
}

void releaseTexture(vx3d::Texture* texture) {
    if (texture != nullptr) {
        texture->release();
    }
}

// The load callback of car models: the model's own folder stays out of the texture search
// (the empty folder is searched), then colours, scheme textures and wheel keys.
void colourCarScene(VX3DScene* scene, void* data) {
    scene->addSearchPath("", false);
    applyColorScheme(*scene, *static_cast<const ColorScheme*>(data), true);
    setupWheelRotationKeys(scene);
}

// A moving-object instance of a car or bogie model other than a progressive mesh, the
// coloured model shared through the cache; null when the model does not load.
VX3DMovingObject* createMovingCarInstance(const std::string& path, const ColorScheme& scheme) {
    // Path and colour scheme both go into the key, because the cached model already carries its
    // colours: one model in two schemes makes two entries.
    std::string key = ">>VX3DRenderMovingObject>RenderTrack::createAdvancedTrain>>" + path + ">>";
    appendColorSchemeKey(scheme, key);
    auto* shared = vx3d::findCachedObjectOf<VX3DRenderMovingObject>(key);
    if (shared == nullptr) {
        VX3DScene* scene = vx3d::loadModel(path, false, false, 1.0f, false);
        if (scene == nullptr) {
            // Nothing has been cached at this point, so a later call for the same path tries the
            // load again.
            return nullptr;
        }
        mergeStaticMeshes(scene);
        // The cast only fits the callback's void pointer; colourCarScene reads the scheme as
        // const.
        colourCarScene(scene, const_cast<ColorScheme*>(&scheme));
        shared = new VX3DRenderMovingObject(1, scene);
        scene->release();
        vx3d::addCachedObject(key, shared);
    }
    VX3DMovingObject* instance = shared->createInstance();
    // Gives up the local reference on both paths, whether it came from the cache lookup or from
    // new.
    shared->release();
    return instance;
}

// The extension decides the kind of instance. The two kinds use different key prefixes, so one
// path cannot find a cached object of the other type.
VX3DMovingObject* createCarInstance(const std::string& path, const ColorScheme& scheme) {
    if (lowerExtension(path) == ".vxpm") {
        return RenderTrack::createProgMeshInstance(path, scheme);
    }
    return createMovingCarInstance(path, scheme);
}

// The train's texture entries under the car texture folder, ";"-separated; an entry whose file
// does not open stays empty, so the positions still match the cars' texture numbers.
std::string trainTextureList(const std::string& names) {
    std::string text = names;
    vx3d::trimString(text);
    std::string list;
    if (text.empty()) {
        return list;
    }
    const int count = vx3d::countFields(';', text);
    for (int i = 0; i < count; ++i) {
        std::string entry;
        vx3d::getField(';', text, i, entry);
        vx3d::trimString(entry);
        // The separator is written before the entry is checked, so a skipped entry still holds its
        // place: "a;;b" with both files present gives a's path, two semicolons and b's path.
        if (i > 0) {
            list += ';';
        }
        if (entry.empty() || !vx3d::acceptDataName(entry)) {
            continue;
        }
        std::string path = kCarTextureFolder;
        vx3d::system::appendPath(path, entry);
        if (vx3d::openDataFile(path) != nullptr) {
            list += path;
        }
    }
    return list;
}

} // namespace

// A train without any loaded model is left out, so positions can shift: if the second of three
// trains fails, the container holds two and the last one sits at position 1 with document index 2.
RenderOldTrainContainer* RenderTrack::createTrainContainer(TrackDocument* document) {
    auto* container = new RenderOldTrainContainer(document);
    for (int i = 0; i < document->trains().getTrainCount(); ++i) {
        if (RenderTrain* train = createTrain(document, document->trains().getTrain(i))) {
            container->trains.push_back(train);
        }
    }
    return container;
}

RenderNewTrainContainer* RenderTrack::createAdvancedTrainContainer(TrackDocument* document) {
    auto* container = new RenderNewTrainContainer(document);
    for (int i = 0; i < document->trains().getTrainCount(); ++i) {
        // buildAdvancedRenderTrain returns an object even when no model loads, so here the
        // position in the container equals the index in the document.
        container->trains.push_back(createAdvancedTrain(document, document->trains().getTrain(i)));
    }
    return container;
}

RenderTrain* RenderTrack::createTrain(TrackDocument* document, Train* train) {
    std::array<uint32_t, kTrackColorCount> colours{};
    document->properties().getTrackColors(colours);
    RenderTrain* result = buildRenderTrain(*document->getStyle(), colours, train);
    if (result != nullptr) {
        // The container pairs its trains with the document's by this index, not by position.
        for (int i = 0; i < document->trains().getTrainCount(); ++i) {
            // Trains are matched by pointer, so the argument has to be the document's own object
            // and not a copy; otherwise the index stays as constructed.
            if (document->trains().getTrain(i) == train) {
                result->documentTrainIndex = i;
            }
        }
    }
    return result;
}

AdvancedRenderTrain* RenderTrack::createAdvancedTrain(TrackDocument* document, Train* train) {
    std::array<uint32_t, kTrackColorCount> colours{};
    document->properties().getTrackColors(colours);
    AdvancedRenderTrain* result = buildAdvancedRenderTrain(*document->getStyle(), colours, train);
    // Seat queries and the ride name trains by their place in the document.
    for (int i = 0; i < document->trains().getTrainCount(); ++i) {
        if (document->trains().getTrain(i) == train) {
            result->documentIndex = i;
        }
    }
    return result;
}

// Builds one car object per car and per bogie, with a null entry where the style names no model or
// loading fails, so that list position j still means car j. Returns null when not a single model
// loaded.
RenderTrain* buildRenderTrain(const CoasterStyle& styleRef, const std::array<uint32_t, kTrackColorCount>& colours,
                              Train* train) {
    const CoasterStyle* style = &styleRef;
    // The train's own colour replaces the car colour alone; gear, seat and harness keep the
    // track's colours.
    const uint32_t carColour = train->individualColor ? train->carColor : colours[kCar];
    const uint32_t partColours[4] = {carColour, colours[kGear], colours[kSeat], colours[kHarness]};

    // The whole texture text names one file here; a name that would leave the data folders
    // counts as missing (checked once, so it is logged once).
    std::string name = train->name;
    if (!name.empty() && !vx3d::acceptDataName(name)) {
        name.clear();
    }
    const std::string fallback = style->getWoodTexture();
    vx3d::Texture* textures[4];  // car, gear, seat, harness
    for (int i = 0; i < 4; ++i) {
        // The four loads share name and fallback and differ only in the colour passed.
        textures[i] = loadCarTexture(kCarTextureFolder, name, fallback, partColours[i], 1);
    }
    vx3d::Texture* wheels[4];
    for (int i = 0; i < 4; ++i) {
        const char* file = style->getWheelTexture(i);
        if (file != nullptr && file[0] != '\0') {
            wheels[i] = vx3d::loadTexture(std::string("RenderTrack::createTrain(") + file, 1, 1, file);
        } else {
            // A missing wheel file reuses the slot before it, and slot 0 falls back to the car
            // texture. With files for 0 and 1 only, slots 2 and 3 both end up with the texture of
            // slot 1.
            wheels[i] = i == 0 ? textures[0] : wheels[i - 1];
            if (wheels[i] != nullptr) {
                // The shared texture needs one more reference because the loop at the end releases
                // every slot separately.
                ++wheels[i]->refCount;
            }
        }
    }

    auto* result = new RenderTrain;
    bool anyLoaded = false;
    auto buildCars = [&](int count, auto modelOf, std::vector<RenderCarObject*>& list) {
        for (int j = 0; j < count; ++j) {
            const char* path = modelOf(j);
            RenderCarObject* car = nullptr;
            if (path != nullptr && path[0] != '\0') {
                // Mind the argument order: colours go in as car, harness, seat, gear, but textures
                // as car, gear, seat, harness.
                car = new RenderCarObject(partColours[0], partColours[3], partColours[2], partColours[1], textures[0],
                                          textures[1], textures[2], textures[3], wheels);
                if (car->loadModel(path)) {
                    anyLoaded = true;
                } else {
                    car->release();
                    car = nullptr;
                }
            }
            list.push_back(car);
        }
    };
    const int carCount = train->getCarCount();
    buildCars(carCount, [&](int j) { return style->getCarModel(j, carCount); }, result->cars);
    const int gearCount = train->getGearCount();
    buildCars(gearCount, [&](int k) { return style->getBogieModel(k, gearCount); }, result->bogies);

    // The local references are dropped whether or not a model loaded, so this has to stay ahead of
    // the early return and after the last car is built.
    for (int i = 0; i < 4; ++i) {
        releaseTexture(textures[i]);
        releaseTexture(wheels[i]);
    }
    if (!anyLoaded) {
        // With no model loaded every list entry is null, so there are no car objects to release
        // first.
        delete result;
        return nullptr;
    }
    return result;
}

AdvancedRenderTrain* buildAdvancedRenderTrain(const CoasterStyle& styleRef,
                                              const std::array<uint32_t, kTrackColorCount>& colours, Train* train) {
    const CoasterStyle* style = &styleRef;
    ColorScheme scheme;
    for (int i = 0; i < 4; ++i) {
        const char* file = style->getWheelTexture(i);
        if (file == nullptr || file[0] == '\0') {
            // The list ends at the first gap, unlike in buildRenderTrain: with files for 0, 1 and
            // 3, only the first two are listed, separated by a newline.
            break;
        }
        if (i > 0) {
            scheme.wheelTextures += '\n';
        }
        scheme.wheelTextures += file;
    }
    scheme.colors = colours;
    if (train->individualColor) {
        // Only the scheme's copy changes, yet it enters the cache key, so a train with its own
        // colour gets its own cached models.
        scheme.colors[kCar] = train->carColor;
    }
    auto* result = new AdvancedRenderTrain(train);
    scheme.carTexturePattern = kCarTextureFolder;
    vx3d::system::appendPath(scheme.carTexturePattern, style->getCarTexturePattern());
    scheme.carTextureList = trainTextureList(train->name);

    const int carCount = train->getCarCount();
    // Parts without a model are skipped with no placeholder. Each instance is added together with
    // its document car or gear, so the pairing does not depend on list positions.
    auto addParts = [&](int count, auto modelOf, auto partOf, int isCar) {
        for (int j = 0; j < count; ++j) {
            const char* path = modelOf(j);
            if (path == nullptr || path[0] == '\0') {
                continue;
            }
            if (VX3DMovingObject* instance = createCarInstance(path, scheme)) {
                result->addCar(instance, partOf(j), isCar);
                // addCar has the instance by now; this drops the reference that creation returned.
                instance->release();
            }
        }
    };
    addParts(
        carCount, [&](int j) { return style->getCarModel(j, carCount); }, [&](int j) { return train->getCar(j); }, 1);
    const int gearCount = train->getGearCount();
    addParts(
        gearCount, [&](int k) { return style->getBogieModel(k, gearCount); }, [&](int k) { return train->getGear(k); },
        0);
    return result;
}

VX3DProgMeshInstance* RenderTrack::createProgMeshInstance(const std::string& path, const ColorScheme& scheme) {
    std::string key = ">>VX3DProgMeshObject>RenderTrack::createProgMeshInstance>>" + path + ">>";
    appendColorSchemeKey(scheme, key);
    // The scheme is passed by address as callback data, the same callback that colours the other
    // car models.
    return createCachedProgMeshInstance(key, path, colourCarScene, const_cast<ColorScheme*>(&scheme));
}

void installTrainContainerBuilder() {
    // The lambda captures nothing and works from its arguments alone. The advanced flag selects
    // the container type, and both are returned through their common base.
    simSceneBuilders().createTrains = [](TrackDocument* document, bool advanced) -> RenderTrainContainer* {
        if (advanced) {
            return RenderTrack::createAdvancedTrainContainer(document);
        }
        return RenderTrack::createTrainContainer(document);
    };
}
