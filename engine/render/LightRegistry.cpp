/*
 * Keeps the scene's lights in one process-wide list and maps the ones a mask picks onto
 * consecutive GL light slots. Registering gives a light the index its mask bit refers to;
 * applyLights or useSingleLight then sends the chosen lights to GL and records how many slots are
 * enabled, which the next call relies on to switch only what differs. Software lighting bypasses
 * both the mask and GL and works from copies of the registered lights.
 */
#include "engine/render/LightRegistry.h"

#include <algorithm>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/LitColor.h"
#include "engine/render/RenderQueueState.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/VX3DColourMaterial.h"
#include "engine/scene/VX3DLight.h"

namespace vx3d {
namespace {

constexpr int kMaxActiveLights = 16;

struct Lights {
    std::vector<VX3DLight*> registered;
    cpplib::BitArray mask;
    // GL_LIGHT0 up to but not including this count are the slots switched on here; enabling or
    // disabling a GL light elsewhere would make it wrong.
    int enabledCount = 0;
};

Lights& lights() {
    static Lights state;
    return state;
}

int glLightLimit() {
    return std::clamp(getRendererCapabilities().maxLights, 0, kMaxActiveLights);
}

VX3DLight* findByIndex(int index) {
    for (VX3DLight* light : lights().registered) {
        if (light->lightIndex == index) {
            return light;
        }
    }
    return nullptr;
}

// GL transforms a position by the modelview matrix current at this call, so the caller must have
// the fitting matrix loaded when setPosition is true; the colours do not depend on it.
void sendLight(GLenum glLight, const VX3DLight& light, bool setPosition) {
    if (setPosition) {
        glLightfv(glLight, GL_POSITION, light.position);
    }
    glLightfv(glLight, GL_AMBIENT, light.ambient);
    glLightfv(glLight, GL_DIFFUSE, light.diffuse);
    glLightfv(glLight, GL_SPECULAR, light.specular);
}

} // namespace

namespace renderqueue {
FrameState& frameState() {
    static FrameState state;
    return state;
}
} // namespace renderqueue

void registerLight(VX3DLight* light) {
    std::vector<VX3DLight*>& registered = lights().registered;
    if (light == nullptr || std::find(registered.begin(), registered.end(), light) != registered.end()) {
        return;
    }
    // Freed indices are filled before the range grows: with 0 and 2 in use the new light gets 1.
    int index = 0;
    while (findByIndex(index) != nullptr) {
        ++index;
    }
    light->lightIndex = index;
    ++light->refCount;
    registered.push_back(light);
}

void unregisterLight(VX3DLight* light) {
    std::vector<VX3DLight*>& registered = lights().registered;
    auto it = std::find(registered.begin(), registered.end(), light);
    if (it == registered.end()) {
        return;
    }
    // Removal and the index reset come before release, which may drop the last reference and
    // destroy the light.
    registered.erase(it);
    light->lightIndex = -1;
    light->release();
}

void clearLights() {
    Lights& state = lights();
    std::vector<VX3DLight*> registered;
    // The shared list is emptied first, so nothing reached from a release can find a light that
    // was already let go.
    registered.swap(state.registered);
    for (VX3DLight* light : registered) {
        light->lightIndex = -1;
        light->release();
    }
    for (int i = 0; i < state.enabledCount; ++i) {
        glDisable(GL_LIGHT0 + i);
    }
    state.enabledCount = 0;
    state.mask.clearAll();
}

const std::vector<VX3DLight*>& getRegisteredLights() { return lights().registered; }

cpplib::BitArray& currentLightMask() { return lights().mask; }

int getEnabledLightCount() { return lights().enabledCount; }

void useSingleLight(bool setPosition, VX3DLight* light) {
    Lights& state = lights();
    state.mask.clearAll();
    for (int i = 1; i < state.enabledCount; ++i) {
        glDisable(GL_LIGHT0 + i);
    }
    if (light == nullptr || !light->isOn) {
        if (state.enabledCount > 0) {
            glDisable(GL_LIGHT0);
        }
        state.enabledCount = 0;
        return;
    }
    state.mask.setBit(light->lightIndex);
    if (state.enabledCount == 0) {
        glEnable(GL_LIGHT0);
    }
    state.enabledCount = 1;
    sendLight(GL_LIGHT0, *light, setPosition);
}

void applyLights() {
    if (renderqueue::frameState().flushMode != 0) {
        return;
    }
    Lights& state = lights();
    const int limit = glLightLimit();
    int count = 0;
    const int bits = state.mask.getBitCount();
    for (int j = 0; j < bits && count < limit; ++j) {
        if (!state.mask.testBit(j)) {
            continue;
        }
        // A bit can outlast its light, since unregisterLight leaves the mask alone; such a bit
        // takes up no GL slot.
        const VX3DLight* light = findByIndex(j);
        if (light == nullptr || !light->isOn) {
            continue;
        }
        // Slots follow count, not j: with bits 0, 2 and 5 set and light 2 off, lights 0 and 5 go
        // to GL_LIGHT0 and GL_LIGHT1.
        sendLight(GL_LIGHT0 + count, *light, true);
        ++count;
    }
    // Going from three lights to one disables slots 1 and 2 here; the loop below does work only
    // when the count grows.
    for (int i = count; i < state.enabledCount; ++i) {
        glDisable(GL_LIGHT0 + i);
    }
    for (int i = state.enabledCount; i < count; ++i) {
        glEnable(GL_LIGHT0 + i);
    }
    state.enabledCount = count;
}

std::vector<SoftwareLight> getRegisteredSoftwareLights() {
    const std::vector<VX3DLight*>& registered = lights().registered;
    std::vector<SoftwareLight> software(registered.size());
    for (size_t i = 0; i < registered.size(); ++i) {
        const VX3DLight& light = *registered[i];
        std::copy(light.position, light.position + 4, software[i].position);
        std::copy(light.ambient, light.ambient + 4, software[i].ambient);
        std::copy(light.diffuse, light.diffuse + 4, software[i].diffuse);
        software[i].on = light.isOn;
    }
    return software;
}

void computeLitColor(ColorRGBA8& out, const Vector3& normal, const float (&ambient)[4], const float (&diffuse)[4]) {
    // The registry is copied afresh on each call; for many normals, fetch the list once and use
    // the overload that takes it.
    const std::vector<SoftwareLight> software = getRegisteredSoftwareLights();
    computeLitColor(out, normal, ambient, diffuse, software);
}

void computeMaterialLitColor(ColorRGBA8& out, const Vector3& normal, const VX3DColourMaterial& material) {
    computeLitColor(out, normal, material.ambient, material.diffuse);
}

} // namespace vx3d
