#include "model/support/TubeTypes.h"

#include <cmath>

#include "engine/core/Properties.h"
#include "model/catalogue/CatalogueServices.h"

namespace {

struct TubeTypeInfo {
    const char* label;
    const char* radiusKey;  // null for beams, which have no radius
    float radius;           // metres, used when the global store has no usable value
};

constexpr TubeTypeInfo kTubeTypes[] = {
    {"Medium Tube", "sim.supports.tube2.radius", 0.2f},
    {"Large Tube", "sim.supports.tube3.radius", 0.35f},
    {"Thin Tube", "sim.supports.tube1.radius", 0.13f},
    {"L-Beam", nullptr, 0.0f},
    {"H-Beam", nullptr, 0.0f},
    {"XL-Tube", "sim.supports.tube4.radius", 0.48f},
    {"XXL-Tube", "sim.supports.tube5.radius", 0.6f},
    {"Large Wooden Beam", nullptr, 0.0f},
    {"Flat Wooden Beam", nullptr, 0.0f},
    {"Small Wooden Beam", nullptr, 0.0f},
};

constexpr int32_t kTubeTypeCount = static_cast<int32_t>(sizeof(kTubeTypes) / sizeof(kTubeTypes[0]));

} // namespace

float getTubeRadius(int32_t type) {
    if (type < 0 || type >= kTubeTypeCount) {
        return 0.0f;
    }
    const TubeTypeInfo& info = kTubeTypes[type];
    float radius = info.radius;
    const Properties* global = catalogueServices().globalProperties;
    float stored = 0.0f;
    // Environment files can set these keys: a value that is no usable radius keeps the default.
    if (info.radiusKey != nullptr && global != nullptr && global->getFloat(info.radiusKey, stored) &&
        std::isfinite(stored) && stored >= 0.0f) {
        radius = stored;
    }
    return radius;
}

const char* getTubeTypeLabel(int32_t type) {
    return type >= 0 && type < kTubeTypeCount ? kTubeTypes[type].label : nullptr;
}
