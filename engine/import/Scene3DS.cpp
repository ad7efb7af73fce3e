/*
 * Works out a material's ambient colour.
 */
#include "engine/import/Scene3DS.h"

namespace vx3d {

RGB_3DS Material_3DS::getAmbient() const {
    if (hasAmbient) return ambient;
    // A channel of 255 gives 89.25, stored as 89.
    auto darken = [](uint8_t c) { return static_cast<uint8_t>(c * 0.35); };
    return {darken(diffuse.r), darken(diffuse.g), darken(diffuse.b)};
}

} // namespace vx3d
