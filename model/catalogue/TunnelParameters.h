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

// Tunnels built from model pieces of this size at these offsets from the track; the wooden
// tunnel's sizes are the caller's.
inline void setModelTunnel(TunnelParameters& tunnel, float modelSize, float lateralOffset, float verticalOffset) {
    tunnel.kind = 0;
    tunnel.modelSize = modelSize;
    tunnel.lateralOffset = lateralOffset;
    tunnel.verticalOffset = verticalOffset;
}

// Wooden tunnels of these sizes at these offsets; the model tunnel's size is the caller's.
inline void setWoodenTunnel(TunnelParameters& tunnel, float size, float lateralOffset, float verticalOffset) {
    tunnel.kind = 1;
    tunnel.woodenSizeA = size;
    tunnel.woodenSizeB = size;
    tunnel.lateralOffset = lateralOffset;
    tunnel.verticalOffset = verticalOffset;
}
