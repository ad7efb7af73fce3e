#pragma once

namespace terraformer {

// The shell's view switches that the drawing and the camera read, with their start values.
// (Auto smoothing, which also changes the marker colours, is a tool setting.)
struct ViewSwitches {
    bool markers = true;
    bool detailUnderlay = true;
    bool water = true;
    bool track = true;
    bool areaBoundary = false;
    bool stayAboveGround = true;
};

} // namespace terraformer
