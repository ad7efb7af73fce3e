#include "engine/render/LitColor.h"

namespace vx3d {

namespace {

uint8_t channelByte(double sum) {
    if (!(sum > 0.0)) {
        return 0;  // also NaN: never converted
    }
    if (sum >= 1.0) {
        return 255;
    }
    return static_cast<uint8_t>(sum * 255.0);
}

} // namespace

void computeLitColor(uint8_t (&out)[4], const Vector3& normal, const float (&ambient)[4],
                     const float (&diffuse)[4], std::span<const SoftwareLight> lights) {
    double sums[4] = {0.0, 0.0, 0.0, 0.0};
    for (const SoftwareLight& light : lights) {
        if (!light.on) {
            continue;
        }
        const double facing = static_cast<double>(normal.x) * light.position[0] +
                              static_cast<double>(normal.y) * light.position[1] +
                              static_cast<double>(normal.z) * light.position[2];
        for (int j = 0; j < 4; ++j) {
            sums[j] += static_cast<double>(light.ambient[j]) * ambient[j];
            if (facing > 0.0) {
                sums[j] += facing * diffuse[j] * light.diffuse[j];
            }
        }
    }
    for (int j = 0; j < 4; ++j) {
        out[j] = channelByte(sums[j]);
    }
}

} // namespace vx3d
