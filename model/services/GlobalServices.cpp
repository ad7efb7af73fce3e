/*
 * Keeps one process-wide set of service objects and lends plain pointers to two of them, the ride
 * sounds and the property store, to the catalogue's service table. Creation fills what is absent
 * and then publishes; destruction withdraws the pointers before it deletes. Loading defaults and
 * looking up texts go through the catalogue's pointer, not the set kept here, so they work on
 * whichever store is installed there.
 */
#include "model/services/GlobalServices.h"

#include <memory>

#include "engine/core/Properties.h"
#include "engine/files/DataFile.h"
#include "engine/sound/SoundLayer.h"
#include "model/catalogue/CatalogueServices.h"
#include "model/scenery/SceneObjectLibrary.h"
#include "model/sound/RCSoundLayer.h"

namespace {

struct GlobalServices {
    std::unique_ptr<RCSoundLayer> rideSounds;
    std::unique_ptr<Properties> properties;
    std::unique_ptr<SceneObjectLibrary> sceneObjects;
};

// Built on the first call, so no other static object's initialisation order matters.
GlobalServices& globals() {
    static GlobalServices services;
    return services;
}

// Key and value, stored in this order.
constexpr const char* kDefaultProperties[][2] = {
    {"sim.chain.loopsound.path", "update16/newchain.wav"},
    {"sim.chain.loopsound.db", "0"},
    {"sim.ground.texture.path", "data/ground.tex"},
    {"sim.ground.visible", "true"},
    {"sim.tree1.texture.path", "data/tree1.tex"},
    {"sim.tree1.sizex", "8.0"},
    {"sim.tree1.sizey", "11.0"},
    {"sim.tree2.texture.path", "data/tree0.tex"},
    {"sim.tree2.sizex", "8.0"},
    {"sim.tree2.sizey", "11.0"},
    {"sim.tree3.texture.path", "data/tree2.tex"},
    {"sim.tree3.sizex", "8.0"},
    {"sim.tree3.sizey", "11.0"},
};

constexpr const char* kTreeSettingsFile = "update15/trees/trees.env";

} // namespace

void createGlobalServices() {
    GlobalServices& services = globals();
    if (!services.rideSounds) {
        services.rideSounds = std::make_unique<RCSoundLayer>();
    }
    if (!services.properties) {
        services.properties = std::make_unique<Properties>();
    }
    if (!services.sceneObjects) {
        services.sceneObjects = std::make_unique<SceneObjectLibrary>();
    }
    CatalogueServices& catalogue = catalogueServices();
    // Written on every call, even when nothing was created, so a repeated call puts these pointers
    // back if others had been installed.
    catalogue.rideSounds = services.rideSounds.get();
    catalogue.globalProperties = services.properties.get();
}

void destroyGlobalServices() {
    GlobalServices& services = globals();
    CatalogueServices& catalogue = catalogueServices();
    // Only a pointer that is still ours is cleared; one installed by someone else stays. This must
    // come before the resets below, or the catalogue would keep pointing at deleted objects.
    if (catalogue.rideSounds == services.rideSounds.get()) {
        catalogue.rideSounds = nullptr;
    }
    if (catalogue.globalProperties == services.properties.get()) {
        catalogue.globalProperties = nullptr;
    }
    services.rideSounds.reset();
    services.properties.reset();
    services.sceneObjects.reset();
}

Properties* getGlobalProperties() { return globals().properties.get(); }

RCSoundLayer* getRideSoundLayer() { return globals().rideSounds.get(); }

SceneObjectLibrary* getSceneObjectLibrary() { return globals().sceneObjects.get(); }

void loadDefaultProperties() {
    Properties* properties = catalogueServices().globalProperties;
    if (properties == nullptr) {
        return;
    }
    for (const auto& [key, value] : kDefaultProperties) {
        properties->set(key, value);
    }
    // Read after the defaults because later values win: "sim.tree1.sizex" starts as "8.0" and
    // becomes whatever the file gives.
    if (std::unique_ptr<vx3d::File> file = vx3d::openDataFile(kTreeSettingsFile)) {
        properties->loadFromFile(*file);
    }
}

const char* getLocalizedText(const char* key) {
    if (const Properties* properties = catalogueServices().globalProperties) {
        // Only a null result falls back to the key; an empty text is returned as it is.
        if (const char* text = properties->getString(key)) {
            return text;
        }
    }
    return key;
}
