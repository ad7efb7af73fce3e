// Arbitrary bytes as a track's environment (.env) file, its values used the way the ride uses
// them: the sun's direction and colours go into the lights, the global modulation colour into
// bytes, and the sky is built from them (its gradient and top colours made into textures, the
// clouds' wind speeds) on the engine's recording GL backend, then its clouds advanced. None of
// it may crash or convert out of range (the undefined-behaviour checks stop a float that does
// not fit its byte). Seed with testdata/properties.
// Seeds: testdata/properties
#include <cstddef>
#include <cstdint>

#include "engine/core/Properties.h"
#include "engine/files/MemCopiedFile.h"
#include "engine/platform/Log.h"
#include "engine/render/RecordingBackend.h"
#include "model/services/GlobalServices.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/RenderSky.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) {
        return 0;
    }
    static const bool started = (vx3d::setLogEnabled(false), createSimLights(), true);
    (void)started;
    createGlobalServices();
    Properties& properties = *getGlobalProperties();
    auto file = vx3d::intern::MemCopiedFile::MemCopiedFileFromMemory(data, static_cast<uint32_t>(size), "fuzz.env",
                                                                      "environments\\fuzz.env");
    properties.loadFromFile(*file);

    applySunSettings(properties);
    getGlobalModulateColor();
    {
        vx3d::gl::RecordingBackend recording(vx3d::gl::RecordingBackend::Mode::Count);
        RenderSky sky;
        sky.advanceClouds(1.0f);
    }
    destroyGlobalServices();
    return 0;
}
