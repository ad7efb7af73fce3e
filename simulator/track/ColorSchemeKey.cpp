#include "simulator/track/ColorSchemeKey.h"

#include "engine/scene/VX3DScene.h"
#include "simulator/geometry/ModelHelpers.h"

void appendColorSchemeKey(const ColorScheme& scheme, std::string& key) {
    // main, rail, tie, support, car, seat, harness, then gear (entries of the track colours).
    static constexpr int kOrder[] = {0, 1, 2, 3, 4, 6, 7, 5};
    for (int index : kOrder) {
        key += std::to_string(scheme.colors[static_cast<size_t>(index)]);
        key += '>';
    }
    key += scheme.carTexturePattern;
    key += '>';
    key += scheme.carTextureList;
    key += '>';
    key += scheme.wheelTextures;
}

void colourDeviceScene(VX3DScene* scene, void* data) {
    applyColorScheme(*scene, *static_cast<const ColorScheme*>(data), false);
    setupWheelRotationKeys(scene);
}
