/*
 * Hands every caller the same clock, built on first use.
 */
#include "editor/scene/FrameClock.h"

vx3d::system::FrameClock& previewFrameClock() {
    static vx3d::system::FrameClock clock;
    return clock;
}
