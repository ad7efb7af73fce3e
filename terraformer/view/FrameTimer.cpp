#include "terraformer/view/FrameTimer.h"

namespace terraformer {

void frameTimerElapsed(FrameTimer& timer) {
    const uint32_t now = timer.clock.now();
    // The difference in 32-bit arithmetic stays right across the clock's wrap.
    const float elapsed = static_cast<float>(static_cast<uint32_t>(now - timer.lastMilliseconds)) * 0.001f;
    timer.frameTime = (elapsed > 0.1f || elapsed == 0.0f) ? FrameTimer::kFallbackFrameTime : elapsed;
    timer.frameRate = 1.0f / timer.frameTime;
    timer.lastMilliseconds = now;
}

} // namespace terraformer
