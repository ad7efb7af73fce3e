#pragma once

namespace vx3d {

// One display mode: size in pixels and colour depth in bits per pixel (colour stored in 32
// bits counts as 32).
struct DisplayMode {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;

    bool operator==(const DisplayMode&) const = default;
};

// What the application asks of the window: its mode, fullscreen or not, the stencil depth the
// pixel format must offer, and the multisample level (0 none, n the n-th entry of the
// multisample list, counted from 1).
struct DisplayModeRequest {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    bool fullscreen = false;
    int stencilBits = 0;
    int multisampleLevel = 0;
};

} // namespace vx3d
