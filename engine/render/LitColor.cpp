/*
 * Sums the light on one surface normal in double precision, channel by channel, and converts to
 * bytes only at the end.
 */
#include "engine/render/LitColor.h"

namespace vx3d {

void computeLitColor(ColorRGBA8& out, const Vector3& normal, const float (&ambient)[4],
                     const float (&diffuse)[4], std::span<const SoftwareLight> lights) {
    double sums[4] = {0.0, 0.0, 0.0, 0.0};
    for (const SoftwareLight& light : lights) {
        if (!light.on) {
            continue;
        }
        // Nothing is normalised here, so both vectors need unit length for a true cosine. Facing
        // 0.8 with ambients 0.2 and 0.5 and diffuses 1.0 and 0.5 gives 0.1 + 0.4 = 0.5, byte 127.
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
    out.setRed(static_cast<float>(sums[0]));
    out.setGreen(static_cast<float>(sums[1]));
    out.setBlue(static_cast<float>(sums[2]));
    out.setAlpha(static_cast<float>(sums[3]));
}

} // namespace vx3d
