#pragma once
#include "engine/render/LightRegistry.h"
#include "engine/render/RecordingBackend.h"
#include "engine/scene/VX3DLight.h"
#include "simulator/lighting/SimLights.h"

// The ride's sun and tunnel lights, registered for one test and taken down after it; the
// renderers switch them with useSunLight and useTunnelLight, and the test reads which one is
// on (a recording backend keeps the set-up's GL calls out of the test's own recording).
class RideLightsFixture {
public:
    RideLightsFixture() {
        vx3d::gl::RecordingBackend quiet;
        createSimLights();
        registerSimLights();
    }
    ~RideLightsFixture() {
        vx3d::gl::RecordingBackend quiet;
        unregisterSimLights();
        vx3d::clearLights();
        destroySimLights();
    }
    RideLightsFixture(const RideLightsFixture&) = delete;
    RideLightsFixture& operator=(const RideLightsFixture&) = delete;

    // "sun", "tunnel", or "none" when neither or both are on.
    static const char* activeLight() {
        const bool sun = sunLight != nullptr && sunLight->isOn;
        const bool tunnel = tunnelLight != nullptr && tunnelLight->isOn;
        return sun == tunnel ? "none" : sun ? "sun" : "tunnel";
    }
};
