#pragma once
#include <cstdint>

// How the renderer builds the tunnels of a style, filled by CoasterStyle::getCarSpacing.
struct TunnelParameters {
    uint8_t kind = 0;  // 0: model pieces; otherwise wooden tunnels
    float woodenSizeA = 1.0f;
    float woodenSizeB = 1.0f;
    float modelSize = 1.43f;
    float lateralOffset = 0.0f;
    float verticalOffset = 0.9f;  // negative for hanging styles
};
