#pragma once
#include <span>

#include "engine/core/ColorRGBA8.h"
#include "engine/math/Vector3.h"

namespace vx3d {

// What software lighting reads of a scene light: the direction towards the light in
// position x, y, z, its ambient and diffuse colours (red, green, blue, alpha in 0..1) and
// whether it is on. The renderer's light registry hands its lights over in this form.
struct SoftwareLight {
    float position[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float ambient[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    float diffuse[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    bool on = true;
};

// The colour a surface with this normal gets from the lights, computed on the CPU for
// geometry that is lit once (terrain, static meshes). Per channel: every light that is on
// adds its ambient times ambient, and, when the surface faces it (normal . direction > 0),
// that cosine times its diffuse times diffuse. Each sum becomes a byte: 255 from 1 up, else
// the sum times 255 truncated (0 for a sum that is not positive). No lights give 0, 0, 0, 0.
void computeLitColor(ColorRGBA8& out, const Vector3& normal, const float (&ambient)[4],
                     const float (&diffuse)[4], std::span<const SoftwareLight> lights);

} // namespace vx3d
